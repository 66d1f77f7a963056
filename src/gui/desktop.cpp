#include "gui/desktop.h"

#include "gui/main_window.h"
#include "gui/page_layouts.h"

#include <QApplication>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace dravina {

namespace {

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayAvailable() {
  return EnvironmentSet("DISPLAY") || EnvironmentSet("WAYLAND_DISPLAY") ||
         EnvironmentSet("QT_QPA_PLATFORM");
}

QIcon ApplicationIcon() { return QIcon(QStringLiteral(":/dravina/dravina.svg")); }

void ConfigureApplication() {
  // On X11 the application name is the window class, which desktops match
  // with the desktop entry of the same name (StartupWMClass), as they match
  // the desktop file name with the application id on Wayland.
  QApplication::setApplicationName(QString::fromLatin1(kDesktopName));
  QApplication::setApplicationVersion(QStringLiteral(DRAVINA_VERSION));
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopName));
  QApplication::setWindowIcon(ApplicationIcon());
}

int RunDesktop(int argc, char** argv, const ReportClock& clock) {
  if (!DisplayAvailable()) {
    std::fprintf(stderr, "%s\n", kNoDisplayMessage);
    return 2;
  }
  // QApplication keeps a reference to argc: it lives as long as this frame.
  QApplication app(argc, argv);
  // The application object takes the user's locale for everything; numbers
  // stay with the decimal point, as the program's files and reports use it.
  std::setlocale(LC_NUMERIC, "C");
  ConfigureApplication();
  MainWindow window;
  PagePorts ports;
  ports.Clock = clock;
  InstallAnalysisPages(window, ports);
  window.show();
  return QApplication::exec();
}

}  // namespace dravina
