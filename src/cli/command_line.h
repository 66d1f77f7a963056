// The `dravina` command line: one sub-command per page, each running the
// page's Read Data and Run through the same page model as the window.
//
// Conventions every sub-command follows:
//   - the page's file fields are long options named after the fields
//     (--input, --subset, --output, ...), its options likewise: a switch is
//     --name / --no-name, a choice --name ITEM, a text field --name TEXT;
//     options not given keep the page's defaults;
//   - --check performs Read Data only; otherwise Read Data and then Run;
//   - messages go to stderr: "warning: " or "error: " before warnings and
//     errors, information unprefixed (none with --quiet); the question before
//     overwriting is asked on a terminal and refused otherwise, unless --force;
//   - exit status 0 on success, 2 for usage errors and refusals of the page
//     (missing names, a declined overwrite, files that cannot be opened), 1
//     when a reader or the analysis stopped with an error;
//   - a progress bar on stderr when it is a terminal and --quiet is not given;
//   - --seed N and --threads N where the page takes them (read as the window
//     reads its Seed and Threads fields, app/run_settings.h), --plots DIR
//     with --plot-width MM, --plot-height MM and --dpi N where a run draws
//     plots (a run whose plots could not be written ends with status 1).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include <CLI/CLI.hpp>

#include "analysis/picture_size.h"
#include "analysis/plot_data.h"
#include "app/page_model.h"
#include "basic/report_clock.h"
#include "basic/status.h"
#include "cli/console.h"

namespace dravina {

inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailed = 1;  // a reader or the analysis stopped with an error
inline constexpr int kExitUsage = 2;   // usage errors and refusals of the page

// Exit status of a page operation.
int ExitStatus(StepResult result);

// A sub-command.
class Command {
 public:
  virtual ~Command() = default;
  virtual CLI::App& app() = 0;
  // Runs the parsed sub-command; returns the exit status.
  virtual int Execute(Console& console) = 0;
};

class PageCommand;

// The program started without a sub-command: the desktop window, when the
// program's main has one to give (returns the exit status).
using DesktopEntry = std::function<int(int argc, char** argv)>;

// Writes the plots of a run as pictures of `size`, with the data of each as
// CSV, into a folder (the charts of the plots layer, handed over by the
// program's main); the stem starts the file names. Empty in a build without
// the window.
using PictureExport = std::function<Status(const GraphWindowData& plots, const std::string& dir,
                                           const std::string& stem, const PictureSize& size)>;

class CommandLine {
 public:
  // Reports of every page are dated by `clock`.
  explicit CommandLine(ReportClock clock = ReportClock::System());
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  // Adds the sub-command of a page, named after the page (cli/page_command.h).
  PageCommand& AddPage(PageModel page);
  // Adds any other sub-command; returns it.
  Command& Add(std::unique_ptr<Command> command);

  // Parses and runs; returns the exit status. Without a sub-command the
  // desktop entry runs when there is one; otherwise the help is printed.
  int Run(int argc, char** argv, Console& console, const DesktopEntry& desktop = {});

  CLI::App& app() { return app_; }

 private:
  CLI::App app_;
  ReportClock clock_;
  std::deque<std::unique_ptr<Command>> commands_;
};

// Registers the sub-command of every built page of the page table, in its
// order (cli/pages.cpp); `pictures` serves their --plots.
void AddPageCommands(CommandLine& command_line, const PictureExport& pictures);

}  // namespace dravina
