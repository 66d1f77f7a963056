// Stands in for the desktop window until it is built.
#include <iostream>

#include "cli/desktop_hook.h"

namespace dravina {

int RunDesktop(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::cerr << "dravina: the desktop window is not built yet; "
               "see dravina --help for the command-line use.\n";
  return 2;
}

}  // namespace dravina
