#include <clocale>
#include <exception>
#include <iostream>

#include "cli/command_line.h"
#include "cli/desktop_hook.h"

int main(int argc, char** argv) {
  // The user's locale for the date and time of report headers; numbers are
  // always written and read with a decimal point.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  try {
    dravina::CommandLine command_line;
    dravina::AddPageCommands(command_line);
    dravina::Console console = dravina::Console::Standard();
#ifdef DRAVINA_WITH_GUI
    return command_line.Run(argc, argv, console, &dravina::RunDesktop);
#else
    return command_line.Run(argc, argv, console);
#endif
  } catch (const std::exception& e) {
    std::cerr << "error: " << e.what() << '\n';
    return dravina::kExitFailed;
  }
}
