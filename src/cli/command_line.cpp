/*
 * Builds the top-level CLI11 app, keeps the registered sub-commands and maps page outcomes to exit
 * statuses. Run parses the arguments once, then runs the sub-command whose app was parsed;
 * require_subcommand(0, 1) allows at most one. An exception from that command becomes status 1.
 * With no sub-command, the desktop entry runs if one is given, and otherwise the help is printed.
 */
#include "cli/command_line.h"

#include <exception>

namespace dravina {

namespace {

std::string UsageFailure(const CLI::App*, const CLI::Error& e) {
  return std::string("error: ") + e.what() + "\nRun with --help for more information.\n";
}

}  // namespace

// Failed and Unavailable both fall through to 1, as does any value not listed in the switch.
int ExitStatus(StepResult result) {
  switch (result) {
    case StepResult::Done:
      return kExitSuccess;
    case StepResult::Refused:
      return kExitUsage;
    case StepResult::Failed:
    case StepResult::Unavailable:
      break;
  }
  return kExitFailed;
}

// ---------------------------------------------------------------- CommandLine

CommandLine::CommandLine(ReportClock clock)
    : app_(
          "Euclidean Distance Matrix Analysis (EDMA) of landmark data.\n"
          "Each page of the desktop window is a sub-command; see dravina COMMAND --help.",
          "dravina"),
      clock_(clock) {
  app_.set_version_flag("--version", std::string("dravina ") + DRAVINA_VERSION);
  // Zero sub-commands is allowed, so a bare `dravina` reaches the desktop branch of Run instead of
  // a parse error.
  app_.require_subcommand(0, 1);
  app_.failure_message(UsageFailure);
  app_.footer(
      "Exit status: 0 success; 1 a reader or the analysis stopped with an error;\n"
      "2 usage errors and refusals (missing names, declined overwrite, inaccessible files).");
}

Command& CommandLine::Add(std::unique_ptr<Command> command) {
  commands_.push_back(std::move(command));
  return *commands_.back();
}

int CommandLine::Run(int argc, char** argv, Console& console, const DesktopEntry& desktop) {
  try {
    app_.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11's exit prints the help, the version or the error and returns 0 for --help and
    // --version, so every other parse error is folded into 2.
    const int code = app_.exit(e, console.Out, console.Err);
    return code == 0 ? kExitSuccess : kExitUsage;
  }
  for (auto& command : commands_) {
    // Commands are checked in the order they were added, and only the parsed one runs.
    if (command->app().parsed()) {
      try {
        return command->Execute(console);
      } catch (const std::exception& e) {
        console.Err << "error: " << e.what() << std::endl;
        return kExitFailed;
      }
    }
  }
  // The desktop entry receives the arguments as given.
  if (desktop) return desktop(argc, argv);
  console.Out << app_.help();
  return kExitSuccess;
}

}  // namespace dravina
