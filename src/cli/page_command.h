// The sub-command of a page, made from the page's description: its fields
// and options as long options, --seed and --threads where the page takes
// them, and the page cycle run with the console's Dialogs and Progress.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "analysis/picture_size.h"
#include "cli/command_line.h"

namespace dravina {

// Where and how large the plots of a run are written (--plots DIR,
// --plot-width MM, --plot-height MM, --dpi N), and whether writing them
// failed (the page's plot sink sets it).
struct PlotExportOptions {
  std::string Dir;  // empty: no pictures
  PictureSize Size;
  bool Failed = false;
};

class PageCommand : public Command {
 public:
  PageCommand(CLI::App& parent, PageModel page);
  PageCommand(const PageCommand&) = delete;
  PageCommand& operator=(const PageCommand&) = delete;

  // Adds --plots DIR with --plot-width, --plot-height and --dpi; the values
  // given are written into `plots`, which the page's plot sink reads when a
  // run completes. A size the pictures cannot have is refused before Read
  // Data; a run whose plots could not be written ends with exit status 1.
  PageCommand& WithPlots(std::shared_ptr<PlotExportOptions> plots);

  PageModel& page() { return page_; }
  CLI::App& app() override { return *app_; }

  // Puts the parsed values into the page model and runs its cycle.
  int Execute(Console& console) override;

 private:
  void AddFileOption(const std::string& name, const std::string& caption);
  void AddPageOption(const OptionSpec& option);
  // Copies the options given into the page; a refusal of the run settings.
  Status Apply();

  PageModel page_;
  CLI::App* app_;
  std::map<std::string, std::string> texts_;  // file fields, text, file and choice options
  std::map<std::string, bool> switches_;
  std::string seed_;
  std::string threads_;
  std::shared_ptr<PlotExportOptions> plots_;
  bool check_ = false;
  bool force_ = false;
  bool quiet_ = false;
};

}  // namespace dravina
