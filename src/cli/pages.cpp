#include "cli/page_command.h"

namespace dravina {

// One line per page: its sub-command and the settings that apply to it.
// The page's fields and options become long options by themselves, e.g.
//   command_line.AddPage(MakeFormPage(), "Form difference of two samples").WithSeed().WithThreads();
void AddPageCommands(CommandLine& command_line) { (void)command_line; }

}  // namespace dravina
