// The sub-command of a page: the page's fields and options as long options,
// and the page cycle run with the console's Dialogs and Progress.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cli/command_line.h"

namespace dravina {

// The sub-command of one page.
class PageCommand : public Command {
 public:
  PageCommand(CLI::App& parent, PageModel page, const std::string& description);
  PageCommand(const PageCommand&) = delete;
  PageCommand& operator=(const PageCommand&) = delete;

  // Adds --seed N: the random generators start from N instead of the clock.
  PageCommand& WithSeed();
  // Adds --threads N: the number of threads of parallel loops.
  PageCommand& WithThreads();

  PageModel& page() { return page_; }
  CLI::App& app() override { return *app_; }

  // Puts the parsed values into the page model and runs its cycle.
  int Execute(Console& console) override;

 private:
  void AddFileOption(const std::string& name, const std::string& caption);
  void AddPageOption(const OptionSpec& option);
  void Apply();

  PageModel page_;
  CLI::App* app_;
  std::map<std::string, std::string> texts_;  // file fields, text, file and choice options
  std::map<std::string, bool> switches_;
  std::uint64_t seed_ = 0;
  int threads_ = 0;
  CLI::Option* seed_option_ = nullptr;
  CLI::Option* threads_option_ = nullptr;
  bool check_ = false;
  bool force_ = false;
  bool quiet_ = false;
};

}  // namespace dravina
