#include "cli/command_line.h"

namespace dravina {

// One line per page: its command and the options that apply to it, e.g.
//   AddFormCommand(command_line);
void AddPageCommands(CommandLine& command_line) { (void)command_line; }

}  // namespace dravina
