// Starting the desktop application.
#pragma once

#include <QIcon>

#include "basic/report_clock.h"

namespace dravina {

// The desktop entry: creates the application and the main window with every
// built page, whose reports are dated by `clock`, and runs the event loop;
// returns the loop's exit code. Without a graphical session it prints a note
// to stderr and returns 2.
int RunDesktop(int argc, char** argv, const ReportClock& clock);

// The note printed when no display is available.
inline constexpr const char* kNoDisplayMessage =
    "dravina: no display available; the desktop window needs a graphical session. "
    "See 'dravina --help' for the command line.";

// The program's name for the desktop: its window class, the name of its
// desktop entry and of its icon.
inline constexpr const char* kDesktopName = "dravina";

// Names the running application for the desktop (kDesktopName, the version)
// and gives its windows the program's icon.
void ConfigureApplication();

// The program's icon.
QIcon ApplicationIcon();

// Whether a window can be shown: DISPLAY or WAYLAND_DISPLAY is set, or
// QT_QPA_PLATFORM names a platform explicitly.
bool DisplayAvailable();

}  // namespace dravina
