// Starting the desktop without a graphical session.
#include "gui/desktop.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QTemporaryFile>
#include <QtTest>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>

class DesktopTest : public QObject {
  Q_OBJECT

 private slots:
  void noDisplay();
  void displayDetection_data();
  void displayDetection();
  void applicationNamedForTheDesktop();
};

namespace {

// Sets or clears the three variables that tell whether a window can be shown,
// and puts back the previous values when it goes out of scope.
class DisplayEnvironment {
 public:
  // Records each variable's value and whether it is set before changing any, so the destructor can
  // tell an unset variable from one set empty.
  DisplayEnvironment(const char* display, const char* wayland, const char* platform) {
    for (const char* name : kNames) saved_ << qgetenv(name);
    // qgetenv gives empty bytes for both unset and empty variables, hence the separate set flags.
    for (const char* name : kNames) saved_set_ << qEnvironmentVariableIsSet(name);
    Set("DISPLAY", display);
    Set("WAYLAND_DISPLAY", wayland);
    Set("QT_QPA_PLATFORM", platform);
  }
  // Index i of saved_ and saved_set_ lines up with kNames[i], the order both lists were filled in.
  ~DisplayEnvironment() {
    for (int i = 0; i < 3; ++i) {
      if (saved_set_[i])
        qputenv(kNames[i], saved_[i]);
      else
        qunsetenv(kNames[i]);
    }
  }

 private:
  // A null pointer unsets the variable; any other pointer, even to an empty string, sets it.
  static void Set(const char* name, const char* value) {
    if (value == nullptr)
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  static constexpr const char* kNames[3] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  QList<QByteArray> saved_;
  QList<bool> saved_set_;
};

}  // namespace

void DesktopTest::noDisplay() {
  QTemporaryFile capture;
  QVERIFY(capture.open());
  int rc = -1;
  {
    // All three variables unset, so RunDesktop finds no display.
    DisplayEnvironment none(nullptr, nullptr, nullptr);
    // Flushing before and after the redirection keeps buffered output from landing in the wrong
    // file.
    std::fflush(stderr);
    // dup keeps the real stderr so it can be put back after the run.
    const int saved = dup(2);
    QVERIFY(saved >= 0);
    // From here stderr writes go to the temporary file, so RunDesktop's message can be read back.
    dup2(capture.handle(), 2);
    char name[] = "dravina";
    char* argv[] = {name, nullptr};
    rc = dravina::RunDesktop(1, argv, dravina::ReportClock::System());
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
  }
  // Exit code 2 marks a missing display, and the captured text must match exactly, final newline
  // included.
  QCOMPARE(rc, 2);
  capture.seek(0);
  QCOMPARE(QString::fromUtf8(capture.readAll()),
           QStringLiteral("dravina: no display available; the desktop window needs a graphical "
                          "session. See 'dravina --help' for the command line.\n"));
}

// The rows check that empty variables count as unset and that any one non-empty variable is
// enough.
void DesktopTest::displayDetection_data() {
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("wayland");
  QTest::addColumn<QString>("platform");
  QTest::addColumn<bool>("available");
  // A null string leaves the variable unset; "" sets it empty.
  QTest::newRow("none") << QString() << QString() << QString() << false;
  QTest::newRow("all empty") << ""
                             << ""
                             << "" << false;
  QTest::newRow("X11") << ":0" << QString() << QString() << true;
  QTest::newRow("Wayland") << QString() << "wayland-0" << QString() << true;
  QTest::newRow("platform named") << QString() << QString() << "offscreen" << true;
}

void DesktopTest::displayDetection() {
  QFETCH(QString, display);
  QFETCH(QString, wayland);
  QFETCH(QString, platform);
  QFETCH(bool, available);
  // The byte arrays stay alive for the whole test, so the pointers handed to DisplayEnvironment
  // remain valid.
  const QByteArray d = display.toUtf8(), w = wayland.toUtf8(), p = platform.toUtf8();
  DisplayEnvironment environment(display.isNull() ? nullptr : d.constData(),
                                 wayland.isNull() ? nullptr : w.constData(),
                                 platform.isNull() ? nullptr : p.constData());
  QCOMPARE(dravina::DisplayAvailable(), available);
}

// The window class is the application name: "dravina", as the desktop entry
// says; the icon is compiled in and draws.
void DesktopTest::applicationNamedForTheDesktop() {
  dravina::ConfigureApplication();
  QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("dravina"));
  QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("dravina"));
  const QIcon icon = QApplication::windowIcon();
  QVERIFY(!icon.isNull());
  // Asking for 64 by 64 fixes the pixel positions checked below.
  const QImage image = icon.pixmap(QSize(64, 64)).toImage();
  QCOMPARE(image.size(), QSize(64, 64));
  QCOMPARE(image.pixelColor(32, 6), QColor(0x1f, 0x5f, 0x73));  // the background
  QCOMPARE(image.pixelColor(0, 0).alpha(), 0);                  // the rounded corner
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
