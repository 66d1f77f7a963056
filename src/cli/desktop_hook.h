// The desktop window, started when the program is called without a
// sub-command in a build with the window (DRAVINA_WITH_GUI). Returns the exit
// status.
#pragma once

namespace dravina {

int RunDesktop(int argc, char** argv);

}  // namespace dravina
