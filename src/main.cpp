// The program: the command line, and the window when the build has one.
//
// Everything the layers below take from the environment is read here, once:
// the locale, and SOURCE_DATE_EPOCH, which fixes the date of every report
// (the clock handed to both faces).
#include <clocale>
#include <cstdlib>
#include <exception>
#include <iostream>

#include "basic/report_clock.h"
#include "cli/command_line.h"

#ifdef DRAVINA_WITH_GUI
#include "gui/desktop.h"
#include "plots/chart_output.h"
#endif

int main(int argc, char** argv) {
  // The user's locale for the date and time of report headers; numbers are
  // always written and read with a decimal point.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  try {
    const dravina::ReportClock clock =
        dravina::ReportClock::FromSourceDateEpoch(std::getenv("SOURCE_DATE_EPOCH"));
    dravina::CommandLine command_line(clock);
    dravina::Console console = dravina::Console::Standard();
#ifdef DRAVINA_WITH_GUI
    dravina::AddPageCommands(command_line,
                             [](const dravina::GraphWindowData& plots, const std::string& dir,
                                const std::string& stem, const dravina::PictureSize& size) {
                               dravina::OffscreenApplication application;
                               return dravina::ExportGraphWindow(plots, dir, stem, size);
                             });
    return command_line.Run(argc, argv, console, [clock](int window_argc, char** window_argv) {
      return dravina::RunDesktop(window_argc, window_argv, clock);
    });
#else
    dravina::AddPageCommands(command_line, {});
    return command_line.Run(argc, argv, console);
#endif
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    return dravina::kExitFailed;
  }
}
