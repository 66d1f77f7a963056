// The main window on a real X server: shown, grabbed from the screen and
// checked for content. Skipped without DISPLAY (run it under xvfb-run).
// With DRAVINA_SCREENSHOT_DIR set, the pictures are kept there.
#include "gui/editor_page.h"
#include "gui/main_window.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <unordered_map>

using dravina::MainWindow;

namespace {

bool HaveDisplay() { return !qEnvironmentVariable("DISPLAY").isEmpty(); }

struct ColourCount {
  int distinct = 0;
  double commonestShare = 1.0;
};

ColourCount CountColours(const QImage& image) {
  std::unordered_map<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y) & 0xFFFFFFu];
  int commonest = 0;
  for (const auto& [colour, count] : counts) commonest = std::max(commonest, count);
  return {static_cast<int>(counts.size()),
          static_cast<double>(commonest) / (image.width() * image.height())};
}

}  // namespace

class MainWindowX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void screenshotShowsContent_data();
  void screenshotShowsContent();

 private:
  QString directory_;
  std::unique_ptr<QTemporaryDir> temporary_;
};

void MainWindowX11Test::initTestCase() {
  if (!HaveDisplay()) QSKIP("no DISPLAY: run under xvfb-run to show the window on an X server");
  QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
  directory_ = qEnvironmentVariable("DRAVINA_SCREENSHOT_DIR");
  if (directory_.isEmpty()) {
    temporary_ = std::make_unique<QTemporaryDir>();
    QVERIFY(temporary_->isValid());
    directory_ = temporary_->path();
  }
  QVERIFY(QDir().mkpath(directory_));
}

void MainWindowX11Test::screenshotShowsContent_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<bool>("withText");  // a new document in the editor
  QTest::newRow("about") << "About" << false;
  QTest::newRow("edit") << "Edit" << true;
  QTest::newRow("edit-closed") << "Edit" << false;
  QTest::newRow("util") << "Util" << false;
  QTest::newRow("form") << "Form" << false;
}

void MainWindowX11Test::screenshotShowsContent() {
  QFETCH(QString, page);
  QFETCH(bool, withText);
  MainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  if (withText) {
    window.editor()->EditorNewToolButtonClick();
    window.editor()->textArea()->insertPlainText("OUTPUT FOR ESTIMATION PROCEDURE:\n");
  }
  window.showPage(page);
  QTest::qWait(300);

  const QRect screen = window.screen()->geometry();
  QVERIFY(std::abs(window.geometry().center().x() - screen.center().x()) <= 1);
  QVERIFY(std::abs(window.geometry().center().y() - screen.center().y()) <= 1);

  const QPixmap shot = window.screen()->grabWindow(window.winId());
  const QImage image = shot.toImage();
  QCOMPARE(image.size(), QSize(863, 648));
  const QString file = QDir(directory_).filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".png"));
  QVERIFY(image.save(file));
  QVERIFY(QImage(file).size() == image.size());

  const ColourCount colours = CountColours(image);
  QVERIFY2(colours.distinct >= 8, qPrintable(QString::number(colours.distinct)));
  QVERIFY2(colours.commonestShare < 0.95, qPrintable(QString::number(colours.commonestShare)));
}

int main(int argc, char** argv) {
  // The test runs on the X server named by DISPLAY, whatever platform the
  // environment asks for; without one it starts offscreen only to report the skip.
  qputenv("QT_QPA_PLATFORM", HaveDisplay() ? "xcb" : "offscreen");
  QApplication app(argc, argv);
  MainWindowX11Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_x11_test.moc"
