// The main window on a real X server: shown, grabbed from the screen and
// checked for content, with the analysis pages installed; and the histogram
// window of a form run. Skipped without DISPLAY (run it under xvfb-run).
// With DRAVINA_SCREENSHOT_DIR set, the pictures are kept there.
#include "gui/desktop.h"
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
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTabWidget>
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

// Shows a plot window and grabs each of its pages from the screen.
QList<QImage> GrabPages(dravina::GraphWindow& graph) {
  QList<QImage> pages;
  graph.show();
  if (!QTest::qWaitForWindowExposed(&graph)) return pages;
  auto* tabs = graph.findChild<QTabWidget*>(QStringLiteral("GraphicsPageControl"));
  for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) {
    tabs->setCurrentIndex(i);
    QTest::qWait(300);
    pages << graph.screen()->grabWindow(graph.winId()).toImage();
  }
  graph.close();
  return pages;
}

// Pixels of a strong red (the estimate points).
int CountRed(const QImage& image) {
  int red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
    }
  return red;
}

}  // namespace

class MainWindowX11Test : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void screenshotShowsContent_data();
  void screenshotShowsContent();
  void formRunAndItsHistogramWindow();
  void growthRunAndItsIntervalWindow();
  void windowClassIconAndTaskBarName();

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
  QImage histogram, intervals;
  QString caption;
  auto display = [&](dravina::GraphWindow& graph) {
    caption = graph.windowTitle();
    const QList<QImage> pages = GrabPages(graph);
    if (pages.size() == 2) {
      histogram = pages[0];
      intervals = pages[1];
    }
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
  // Just read: the status line says what, the options wait for their switches.
  QTest::qWait(300);
  QVERIFY(!save(window.screen()->grabWindow(window.winId()).toImage(), QStringLiteral("form-read"))
               .isEmpty());
  QCOMPARE(Control<QLabel>(window, "FormStatusLabel")->text(),
           QStringLiteral("gorm.xyz: 8 landmarks, 2 dimensions, 29 observations\n"
                          "gorf.xyz: 8 landmarks, 2 dimensions, 30 observations"));
  Control<QCheckBox>(window, "FormDoBootstrapCheck")->setChecked(true);
  SetText(window, "FormNumberBootstrapsEdit", QStringLiteral("1000"));
  Control<QCheckBox>(window, "FormDoConfidenceIntervalCheck")->setChecked(true);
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
  QCOMPARE(counter->text(), QStringLiteral("1000"));  // the final count stays in view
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
  // The interval page: red estimates on the picture.
  QVERIFY(!intervals.isNull());
  QVERIFY(!save(intervals, QStringLiteral("form-intervals")).isEmpty());
  QVERIFY2(CountRed(intervals) > 300, qPrintable(QString::number(CountRed(intervals))));
}

// A growth run with intervals: the interval page of its window.
void MainWindowX11Test::growthRunAndItsIntervalWindow() {
  MainWindow window;
  RecordingDialogs dialogs;
  QImage intervals;
  auto display = [&](dravina::GraphWindow& graph) {
    const QList<QImage> pages = GrabPages(graph);
    if (pages.size() == 1) intervals = pages[0];
  };
  dravina::InstallAnalysisPages(window, {&dialogs, display, {}});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.showPage(QStringLiteral("Grow"));
  SetText(window, "GrowthOlderNumeratorEdit", Example("mice_l.xyz"));
  SetText(window, "GrowthYoungerNumeratorEdit", Example("mice_s.xyz"));
  SetText(window, "GrowthOlderDenominatorEdit", Example("mice_c.xyz"));
  SetText(window, "GrowthYoungerDenominatorEdit", Example("mice_s.xyz"));
  const QString report = QDir(directory_).filePath(QStringLiteral("growth-report.txt"));
  QFile::remove(report);
  SetText(window, "GrowthOutputEdit", report);
  QTest::mouseClick(Control<QPushButton>(window, "GrowthReadDataButton"), Qt::LeftButton);
  QCOMPARE(dialogs.Log, QStringList());
  Control<QCheckBox>(window, "GrowthDoConfidenceIntervalsCheck")->setChecked(true);
  SetText(window, "GrowthSeedEdit", QStringLiteral("3"));
  QTest::mouseClick(Control<QPushButton>(window, "GrowthRunButton"), Qt::LeftButton);
  QCOMPARE(dialogs.Log, QStringList{QStringLiteral("information: Analysis complete!")});
  QVERIFY(!intervals.isNull());
  QVERIFY(!save(intervals, QStringLiteral("growth-intervals")).isEmpty());
  QVERIFY2(CountRed(intervals) > 300, qPrintable(QString::number(CountRed(intervals))));
}

// What the desktop sees of the main window: the window class "dravina" (the
// desktop entry's StartupWMClass), the program's icon and its name for the
// task bar.
void MainWindowX11Test::windowClassIconAndTaskBarName() {
  if (QStandardPaths::findExecutable(QStringLiteral("xprop")).isEmpty())
    QSKIP("xprop (x11-utils) is not installed");
  MainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-id"), QString::number(window.winId()), QStringLiteral("WM_CLASS"),
               QStringLiteral("_NET_WM_ICON_NAME"), QStringLiteral("_NET_WM_ICON")});
  QVERIFY(xprop.waitForFinished(10000));
  const QString out = QString::fromUtf8(xprop.readAllStandardOutput());
  QVERIFY2(out.contains(QStringLiteral(", \"dravina\"\n")), qPrintable(out.left(300)));
  QVERIFY2(out.contains(QStringLiteral(
               "_NET_WM_ICON_NAME(UTF8_STRING) = \"Dravina 1.0.1 beta (5/31/2001)\"")),
           qPrintable(out.left(300)));
  QVERIFY2(out.contains(QStringLiteral("_NET_WM_ICON(CARDINAL) = ")), qPrintable(out.left(300)));
}

int main(int argc, char** argv) {
  // The test runs on the X server named by DISPLAY, whatever platform the
  // environment asks for; without one it starts offscreen only to report the skip.
  qputenv("QT_QPA_PLATFORM", HaveDisplay() ? "xcb" : "offscreen");
  QApplication app(argc, argv);
  dravina::ConfigureApplication();
  MainWindowX11Test test;
  return QTest::qExec(&test, argc, argv);
}

#include "main_window_x11_test.moc"
