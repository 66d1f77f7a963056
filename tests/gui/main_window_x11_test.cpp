// The main window on a real X server: shown, grabbed from the screen and
// checked for content, with the analysis pages installed; and the histogram
// window of a form run. Skipped without DISPLAY (run it under xvfb-run).
// With DRAVINA_SCREENSHOT_DIR set, the pictures are kept there.
#include "gui/editor_page.h"
#include "gui/graph_window.h"
#include "gui/main_window.h"
#include "gui/page_layouts.h"
#include "page_test_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <unordered_map>

using dravina::MainWindow;
using dravina::testing::Control;
using dravina::testing::Example;
using dravina::testing::RecordingDialogs;
using dravina::testing::SetText;

namespace {

bool HaveDisplay() { return !qEnvironmentVariable("DISPLAY").isEmpty(); }

struct ColourCount {
  int Distinct = 0;
  double CommonestShare = 1.0;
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
  void formRunAndItsHistogramWindow();

 private:
  QString save(const QImage& image, const QString& name);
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
  QTest::newRow("est") << "Est" << false;
  QTest::newRow("form") << "Form" << false;
  QTest::newRow("grow") << "Grow" << false;
}

void MainWindowX11Test::screenshotShowsContent() {
  QFETCH(QString, page);
  QFETCH(bool, withText);
  MainWindow window;
  RecordingDialogs dialogs;
  dravina::InstallAnalysisPages(window, {&dialogs, {}, {}});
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
  save(image, QString::fromLatin1(QTest::currentDataTag()));

  const ColourCount colours = CountColours(image);
  QVERIFY2(colours.Distinct >= 8, qPrintable(QString::number(colours.Distinct)));
  QVERIFY2(colours.CommonestShare < 0.95, qPrintable(QString::number(colours.CommonestShare)));
  if (page == QLatin1String("Form")) {
    for (const char* name :
         {"FormNumeratorEdit", "FormDoBootstrapCheck", "FormBootstrapReferenceRadioGroup",
          "FormAlphaLevelEdit", "FormSaveFDMEdit", "FormBootProgressBar", "FormCICounter",
          "FormReadDataButton", "FormRunButton", "FormCancelButton", "FormExitButton"}) {
      QWidget* control = Control<QWidget>(window, name);
      QVERIFY2(control->isVisible(), name);
      const QRect in_window(control->mapTo(&window, QPoint(0, 0)), control->size());
      QVERIFY2(window.rect().contains(in_window), name);
    }
  }
}

QString MainWindowX11Test::save(const QImage& image, const QString& name) {
  const QString file = QDir(directory_).filePath(name + QStringLiteral(".png"));
  if (!image.save(file)) return {};
  return QImage(file).size() == image.size() ? file : QString();
}

// A form run with the bootstrap test on the gorilla skulls (males over
// females): the Form page ready to run, then the histogram window the run
// opens, each grabbed from the screen.
void MainWindowX11Test::formRunAndItsHistogramWindow() {
  MainWindow window;
  RecordingDialogs dialogs;
  QImage histogram;
  QString caption;
  auto display = [&](dravina::GraphWindow& graph) {
    caption = graph.windowTitle();
    graph.show();
    if (!QTest::qWaitForWindowExposed(&graph)) return;
    QTest::qWait(300);
    histogram = graph.screen()->grabWindow(graph.winId()).toImage();
    graph.close();
  };
  dravina::InstallAnalysisPages(window, {&dialogs, display, {}});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.showPage(QStringLiteral("Form"));

  SetText(window, "FormNumeratorEdit", Example("gorm.xyz"));
  SetText(window, "FormDenominatorEdit", Example("gorf.xyz"));
  SetText(window, "FormOutputEdit", QDir(directory_).filePath(QStringLiteral("form-report.txt")));
  QFile::remove(QDir(directory_).filePath(QStringLiteral("form-report.txt")));
  QTest::mouseClick(Control<QPushButton>(window, "FormReadDataButton"), Qt::LeftButton);
  QCOMPARE(dialogs.Log, QStringList());
  Control<QCheckBox>(window, "FormDoBootstrapCheck")->setChecked(true);
  SetText(window, "FormNumberBootstrapsEdit", QStringLiteral("1000"));
  SetText(window, "FormSeedEdit", QStringLiteral("20240"));
  QTest::qWait(300);
  const QImage ready = window.screen()->grabWindow(window.winId()).toImage();
  QCOMPARE(ready.size(), QSize(863, 648));
  QVERIFY(!save(ready, QStringLiteral("form-ready")).isEmpty());
  const ColourCount ready_colours = CountColours(ready);
  QVERIFY2(ready_colours.Distinct >= 8, qPrintable(QString::number(ready_colours.Distinct)));

  // Once during the run, when the counter has passed a third of the loop,
  // the window is grabbed as the X server shows it.
  QImage running;
  QString running_count;
  auto* counter = Control<QLabel>(window, "FormBootCounter");
  QTimer poll;
  poll.setInterval(0);
  connect(&poll, &QTimer::timeout, [&] {
    if (!running.isNull() || counter->text().toInt() < 334) return;
    running_count = counter->text();
    running = window.screen()->grabWindow(window.winId()).toImage();
  });
  poll.start();
  QTest::mouseClick(Control<QPushButton>(window, "FormRunButton"), Qt::LeftButton);
  poll.stop();
  QCOMPARE(dialogs.Log, QStringList{QStringLiteral("information: Analysis complete!")});
  QVERIFY(!running.isNull());
  QVERIFY(!save(running, QStringLiteral("form-running")).isEmpty());
  QVERIFY(running_count.toInt() >= 334 && running_count.toInt() <= 1000);
  // The progress bar's filled part (the style's blue highlight) is on the
  // picture: the bar was painted during the run.
  auto* bar = Control<QProgressBar>(window, "FormBootProgressBar");
  const QRect bar_rect(bar->mapTo(&window, QPoint(0, 0)), bar->size());
  int filled = 0;
  for (int y = bar_rect.top(); y <= bar_rect.bottom(); ++y)
    for (int x = bar_rect.left(); x <= bar_rect.right(); ++x) {
      const QColor c = running.pixelColor(x, y);
      if (c.blue() - c.red() > 60) ++filled;
    }
  const int expected = bar_rect.width() * bar_rect.height() * running_count.toInt() / 1000;
  QVERIFY2(filled > expected / 2, qPrintable(QStringLiteral("%1 of %2").arg(filled).arg(expected)));
  QCOMPARE(counter->text(), QStringLiteral("0"));
  QCOMPARE(caption, QStringLiteral("Form"));
  QVERIFY(!histogram.isNull());
  QVERIFY(!save(histogram, QStringLiteral("form-histogram")).isEmpty());
  const ColourCount colours = CountColours(histogram);
  QVERIFY2(colours.Distinct >= 8, qPrintable(QString::number(colours.Distinct)));
  QVERIFY2(colours.CommonestShare < 0.95, qPrintable(QString::number(colours.CommonestShare)));
  // The silver bars are on the picture.
  int silver = 0;
  for (int y = 0; y < histogram.height(); ++y)
    for (int x = 0; x < histogram.width(); ++x)
      if ((histogram.pixel(x, y) & 0xFFFFFFu) == 0xC0C0C0u) ++silver;
  QVERIFY2(silver > 500, qPrintable(QString::number(silver)));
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
