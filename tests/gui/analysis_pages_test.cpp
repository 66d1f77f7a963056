// The Est, Form and Grow pages of the window: their controls with names,
// captions and defaults, Reset, the option checks of Run, full runs with the
// plot window and the progress controls, and their place in the main window.
#include <QAbstractButton>
#include <QAreaSeries>
#include <QChart>
#include <QCheckBox>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QValueAxis>
#include <QtTest>

#include <optional>

#include "app/pages/difference_options.h"
#include "gui/graph_window.h"
#include "gui/main_window.h"
#include "gui/page_layouts.h"
#include "page_test_support.h"
#include "plots/charts.h"

using namespace dravina;
using dravina::testing::Control;
using dravina::testing::Example;
using dravina::testing::RecordingDialogs;
using dravina::testing::SetText;

namespace {

// Any name other than "Est" or "Form" yields the Growth page, so the "Grow" rows rely on this
// fallthrough. Each caller takes ownership of the returned page by wrapping it in a unique_ptr.
PageWidget* MakePage(const QString& name) {
  if (name == QLatin1String("Est")) return MakeEstimationPageWidget();
  if (name == QLatin1String("Form")) return MakeFormPageWidget();
  return MakeGrowthPageWidget();
}

// The text a control shows: a button's or check box's caption, a group's
// title, a label's or an edit's text.
QString ShownText(const QWidget* w) {
  // Buttons are tried first, so check boxes and radio buttons report their caption. A group box
  // reports its title.
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
  // A control with no text of its own gives its class name in angle brackets. For example, a
  // progress bar gives "<QProgressBar>", which is the text the data rows expect for the progress
  // bars.
  return QStringLiteral("<%1>").arg(QString::fromLatin1(w->metaObject()->className()));
}

// What a plot display saw of the window it was given.
struct ShownWindow {
  QString Caption;
  QStringList Tabs;
  // Bars counts the area series on the histogram page, and CountSum adds the height of each one.
  // When every resample lands in some bar, a 40-resample run sums to 40.0.
  int Bars = 0;
  double CountSum = 0.0;
  // Observed holds the points of every scatter series on the histogram page; a form run is
  // expected to plot exactly one.
  QList<QPointF> Observed;
  QString BottomTitle, LeftTitle;
  QString ObservedLabel;
  // The interval page: its left axis title, its bars and its legend.
  QString IntervalTitle;
  int IntervalBars = 0;
  QStringList Legend;
  // BlankCursor stays when no override cursor was set at display time, so any other shape proves
  // an override was active.
  Qt::CursorShape Cursor = Qt::BlankCursor;
  bool Modal = false;
};

// Each part of the window is read only if present. A missing tab widget, chart or label leaves the
// matching field at its default, so the comparisons fail with a value instead of crashing on a
// null pointer.
ShownWindow Inspect(GraphWindow& window) {
  ShownWindow seen;
  seen.Caption = window.windowTitle();
  seen.Modal = window.isModal();
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("GraphicsPageControl"));
  for (int i = 0; tabs != nullptr && i < tabs->count(); ++i) seen.Tabs << tabs->tabText(i);
  // The override cursor is read once to test it for null and once more for its shape; both reads
  // happen at the moment the display callback runs.
  if (QGuiApplication::overrideCursor() != nullptr)
    seen.Cursor = QGuiApplication::overrideCursor()->shape();
  if (QChart* chart = window.chart(GraphWindow::Page::Histogram)) {
    for (QAbstractSeries* s : chart->series()) {
      if (auto* area = qobject_cast<QAreaSeries*>(s)) {
        ++seen.Bars;
        double top = 0.0;
        // A bar's height is the largest y among its upper points. For example, upper points with y
        // values 0, 7, 7, 0 give 7, and that 7 is added to CountSum.
        for (const QPointF& p : area->upperSeries()->points()) top = std::max(top, p.y());
        seen.CountSum += top;
      } else if (auto* point = qobject_cast<QScatterSeries*>(s)) {
        seen.Observed << point->points();
      }
    }
    for (QAbstractAxis* axis : chart->axes()) {
      // The bottom and left axes are told apart by alignment, so their order in the chart's axis
      // list does not matter.
      if (axis->alignment() == Qt::AlignBottom) seen.BottomTitle = axis->titleText();
      if (axis->alignment() == Qt::AlignLeft) seen.LeftTitle = axis->titleText();
    }
    // When the chart has no label for the observed point, ObservedLabel stays empty.
    if (QGraphicsSimpleTextItem* label = ObservedLabelItem(*chart))
      seen.ObservedLabel = label->text();
  }
  if (QChart* chart = window.chart(GraphWindow::Page::Intervals)) {
    seen.IntervalBars = static_cast<int>(IntervalBarItems(*chart).size());
    // If the interval chart had several vertical axes, the last one's title would win.
    for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) seen.IntervalTitle = axis->titleText();
    // Only visible legend markers are kept, so a hidden series does not appear in Legend.
    for (QLegendMarker* marker : chart->legend()->markers())
      if (marker->isVisible()) seen.Legend << marker->label();
  }
  return seen;
}

// If the file cannot be opened, this returns an empty string. The regular expressions then fail to
// match and report that, rather than the test reading a stale value.
QString ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// Records the text of a label every time it is painted.
class PaintSpy : public QObject {
 public:
  // The spy filters the label's events from construction on. It records the text on each paint, so
  // it proves a value was actually drawn and not just set between paints.
  explicit PaintSpy(QLabel* label) : label_(label) { label->installEventFilter(this); }
  QStringList Painted;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) Painted << label_->text();
    // Returning false lets the paint go on to the label, so watching never changes what is shown.
    return false;
  }

 private:
  QLabel* label_;
};

}  // namespace

// QtTest runs each private slot as one test. A slot with a _data twin runs once per row that the
// twin adds, with the row's columns fetched by QFETCH.
class AnalysisPagesTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void controlsOfThePages_data();
  void controlsOfThePages();
  void defaultsAndReset_data();
  void defaultsAndReset();
  void runRefusesBadOptions_data();
  void runRefusesBadOptions();
  void subFieldsFollowTheirSwitch_data();
  void subFieldsFollowTheirSwitch();
  void statusLineSaysWhatWasRead();
  void formRunFillsTheHistogramWindow();
  void growthRunShowsItsIntervals();
  void pagesInTheMainWindow();
  void windowStaysOpenDuringARun();

 private:
  // Every output path points into the temporary directory created by init, so results never land
  // beside the example files.
  QString path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }
  std::unique_ptr<QTemporaryDir> dir_;
};

// QtTest calls init before every run of a test function, and for data-driven tests before every
// row. Each row therefore starts with a new, empty directory, and a check such as "form.out does
// not exist" cannot see a file from an earlier row.
void AnalysisPagesTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void AnalysisPagesTest::controlsOfThePages_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  // The row tag joins page and name, for example "Form FormAlphaLevelEdit", so a failing row names
  // the control at fault.
  auto row = [](const char* page, const char* name, const char* text) {
    QTest::addRow("%s %s", page, name)
        << QString::fromLatin1(page) << QString::fromLatin1(name) << QString::fromLatin1(text);
  };
  const std::pair<const char*, const char*> prefixes[] = {
      {"Est", "Estimation"}, {"Form", "Form"}, {"Grow", "Growth"}};
  // The three shared buttons get one row each per page, with names built from the page's prefix.
  // For example, Grow gives GrowthReadDataButton, GrowthRunButton and GrowthCancelButton, and the
  // last one is expected to read "Reset".
  for (const auto& [page, prefix] : prefixes) {
    const QString p = QString::fromLatin1(prefix);
    QTest::addRow("%s read", page) << QString::fromLatin1(page) << p + "ReadDataButton"
                                   << "Read Data ...";
    QTest::addRow("%s run", page) << QString::fromLatin1(page) << p + "RunButton"
                                  << "Run";
    QTest::addRow("%s reset", page) << QString::fromLatin1(page) << p + "CancelButton"
                                    << "Reset";
  }
  row("Est", "EstimationInputEdit", "");
  row("Est", "EstimationSubsetLabel", "Name of SUBSET File:");
  row("Est", "EstimationOutputLabel", "Name of OUTPUT File:");
  row("Est", "EstimationSaveGroupBox", "Save Estimates to Files:");
  row("Est", "EstimationXYZSaveCheck", "XY(Z) Coordinates of Mean Form");
  row("Est", "EstimationFormMatrixSaveCheck", "Form Matrix");
  row("Est", "EstimationVCVSaveCheck", "Variance-Covariance Matrix");
  row("Est", "EstimationXYZEdit", "");
  row("Est", "EstimationFormMatrixEdit", "");
  row("Est", "EstimationVCVEdit", "");

  row("Form", "FormNumeratorLabel", "Name of NUMERATOR Input File:");
  row("Form", "FormDenominatorLabel", "Name of DENOMINATOR Input File:");
  row("Form", "FormSubsetLabel", "Name of SUBSET File:");
  row("Form", "FormOutputLabel", "Name of OUTPUT File:");
  row("Form", "FormNumeratorEdit", "");
  row("Form", "FormNumeratorSelectButton", "...");
  row("Form", "FormMatrixOutputGroupBox", "FDM/GDM Output:");
  row("Form", "FormMatrixOutputSquareCheck", "Square Matrix");
  row("Form", "FormMatrixOutputSortedCheck", "Sorted Vector");
  row("Form", "FormMatrixOutputUnsortedCheck", "Unsorted Vector");
  row("Form", "FormDoBootstrapCheck", "Form Difference Test");
  row("Form", "FormBootstrapReferenceRadioGroup", "Bootstrap Reference Sample:");
  row("Form", "FormBootstrapReferenceRadioGroup0", "Numerator");
  row("Form", "FormBootstrapReferenceRadioGroup1", "Denominator");
  row("Form", "FormNumberBootstrapsLabel", "# Resamples:");
  row("Form", "FormNumberBootstrapsEdit", "1000");
  row("Form", "FormDoConfidenceIntervalCheck", "Compute Confidence Intervals");
  row("Form", "FormConfidenceIntervalMethodRadioGroup", "Resampling Method:");
  row("Form", "FormConfidenceIntervalMethodRadioGroup0", "Nonparametric Bootstrap");
  row("Form", "FormConfidenceIntervalMethodRadioGroup1", "Parametric (Monte Carlo)");
  row("Form", "FormNumberConfidenceIntervalsLabel", "# Resamples:");
  row("Form", "FormNumberConfidenceIntervalsEdit", "1000");
  row("Form", "FormAlphaLevelLabel", "Alpha Level:");
  row("Form", "FormAlphaLevelEdit", "0.1");
  row("Form", "FormSaveFDMCheck", "Save FDM");
  row("Form", "FormSaveFDMLabel", "File:");
  row("Form", "FormSaveFDMEdit", "");
  row("Form", "FormSaveFDMSelectButton", "...");
  row("Form", "FormBootProgressLabel", "Bootstrap Progress:");
  // The progress bars carry no text of their own, so ShownText's class-name fallback is what these
  // three rows compare against.
  row("Form", "FormBootProgressBar", "<QProgressBar>");
  row("Form", "FormBootCounter", "0");
  row("Form", "FormCIProgressLabel", "CI Progress:");
  row("Form", "FormCIProgressBar", "<QProgressBar>");
  row("Form", "FormCICounter", "0");
  row("Form", "FormSeedEdit", "");
  row("Form", "FormThreadsEdit", "");

  row("Grow", "GrowthOlderNumeratorLabel", "Name of OLDER NUMERATOR Input File:");
  row("Grow", "GrowthYoungerNumeratorLabel", "Name of YOUNGER NUMERATOR Input File:");
  row("Grow", "GrowthOlderDenominatorLabel", "Name of OLDER DENOMINATOR Input File:");
  row("Grow", "GrowthYoungerDenominatorLabel", "Name of YOUNGER DENOMINATOR Input File:");
  row("Grow", "GrowthOlderNumeratorEdit", "");
  row("Grow", "GrowthYoungerDenominatorEdit", "");
  row("Grow", "GrowthSubsetEdit", "");
  row("Grow", "GrowthOutputEdit", "");
  row("Grow", "GrowthMatrixOutputGroupBox", "FDM/GDM Output:");
  row("Grow", "GrowthMatrixOutputSquareCheck", "Square Matrix");
  row("Grow", "GrowthMatrixOutputSortedCheck", "Sorted Vector");
  row("Grow", "GrowthMatrixOutputUnsortedCheck", "Unsorted Vector");
  row("Grow", "GrowthDoBootstrapCheck", "Growth Difference Test");
  row("Grow", "GrowthBootstrapReferenceRadioGroup", "Bootstrap Reference Sample:");
  row("Grow", "GrowthNumberBootstrapsEdit", "1000");
  row("Grow", "GrowthDoConfidenceIntervalsCheck", "Compute Confidence Intervals");
  row("Grow", "GrowthConfidenceIntervalMethodRadioGroup0", "Nonparametric Bootstrap");
  row("Grow", "GrowthConfidenceIntervalMethodRadioGroup1", "Parametric (Monte Carlo)");
  row("Grow", "GrowthNumberConfidenceIntervalsEdit", " 1000");
  row("Grow", "GrowthAlphaLevelEdit", "0.1");
  row("Grow", "GrowthSaveGroupBox", "Save GMs/GDM to Files:");
  row("Grow", "GrowthSaveGDMCheck", "Save GDM");
  row("Grow", "GrowthSaveGMCheck", "Save GMs");
  row("Grow", "GrowthSaveGDMLabel", "GDM file:");
  row("Grow", "GrowthSaveNumGMLabel", "Numerator GM File:");
  row("Grow", "GrowthSaveDenGMLabel", "Denominator GM File:");
  row("Grow", "GrowthSaveGDMEdit", "");
  row("Grow", "GrowthSaveNumGMEdit", "");
  row("Grow", "GrowthSaveDenGMEdit", "");
  row("Grow", "GrowthBootProgressBar", "<QProgressBar>");
  row("Grow", "GrowthBootCounter", "0");
  row("Grow", "GrowthCIProgressBar", "<QProgressBar>");
  row("Grow", "GrowthCICounter", "0");
  row("Grow", "GrowthSeedEdit", "");
  row("Grow", "GrowthThreadsEdit", "");
}

// Each row builds a new page. It then asks for exactly one descendant with the name, searching
// recursively, and compares its shown text.
void AnalysisPagesTest::controlsOfThePages() {
  QFETCH(QString, page);
  QFETCH(QString, name);
  QFETCH(QString, text);
  std::unique_ptr<PageWidget> widget(MakePage(page));
  // The page must report no unbound names before any control is looked up.
  QVERIFY(widget->unboundNames().empty());
  const QList<QWidget*> found = widget->findChildren<QWidget*>(name);
  // A count of 1 catches both a missing control and two controls sharing one object name.
  QCOMPARE(found.size(), 1);
  QCOMPARE(ShownText(found.front()), text);
}

// prefix builds the shared control names. doIntervals is given whole because the two pages spell
// it differently ("Check" against "Checks"). fileEdits lists every line edit that Reset must
// empty, and its first entry is where focus must land after Reset.
void AnalysisPagesTest::defaultsAndReset_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("prefix");
  QTest::addColumn<QString>("doIntervals");
  QTest::addColumn<QString>("initialCI");
  QTest::addColumn<QStringList>("saveChecks");
  QTest::addColumn<QStringList>("fileEdits");
  QTest::newRow("Form") << "Form"
                        << "Form"
                        << "FormDoConfidenceIntervalCheck"
                        << "1000" << QStringList{"FormSaveFDMCheck"}
                        << QStringList{"FormNumeratorEdit", "FormDenominatorEdit", "FormSubsetEdit",
                                       "FormOutputEdit",    "FormSaveFDMEdit",     "FormSeedEdit",
                                       "FormThreadsEdit"};
  QTest::newRow("Grow") << "Grow"
                        << "Growth"
                        << "GrowthDoConfidenceIntervalsCheck"
                        << " 1000" << QStringList{"GrowthSaveGDMCheck", "GrowthSaveGMCheck"}
                        << QStringList{"GrowthOlderNumeratorEdit",   "GrowthYoungerNumeratorEdit",
                                       "GrowthOlderDenominatorEdit", "GrowthYoungerDenominatorEdit",
                                       "GrowthSubsetEdit",           "GrowthOutputEdit",
                                       "GrowthSaveGDMEdit",          "GrowthSaveNumGMEdit",
                                       "GrowthSaveDenGMEdit",        "GrowthSeedEdit",
                                       "GrowthThreadsEdit"};
}

void AnalysisPagesTest::defaultsAndReset() {
  QFETCH(QString, page);
  QFETCH(QString, prefix);
  QFETCH(QString, doIntervals);
  QFETCH(QString, initialCI);
  QFETCH(QStringList, saveChecks);
  QFETCH(QStringList, fileEdits);
  std::unique_ptr<PageWidget> widget(MakePage(page));
  RecordingDialogs dialogs;
  widget->setDialogs(&dialogs);
  widget->show();
  QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
  const QWidget& w = *widget;
  // Each lambda builds an object name from the page prefix. For example, with prefix "Growth",
  // radio("BootstrapReferenceRadioGroup", 1) looks up GrowthBootstrapReferenceRadioGroup1.
  auto edit = [&](const char* role) {
    return Control<QLineEdit>(w, qPrintable(prefix + QLatin1String(role)));
  };
  auto check = [&](const QString& name) { return Control<QCheckBox>(w, qPrintable(name)); };
  auto radio = [&](const char* group, int i) {
    return Control<QRadioButton>(w, qPrintable(prefix + QLatin1String(group) + QString::number(i)));
  };
  // The three matrix-output boxes start ticked. The test switch, the intervals switch and the
  // page's save switches start unticked.
  const QStringList on_checks{prefix + "MatrixOutputSquareCheck",
                              prefix + "MatrixOutputSortedCheck",
                              prefix + "MatrixOutputUnsortedCheck"};
  const QStringList off_checks = QStringList{prefix + "DoBootstrapCheck", doIntervals} + saveChecks;

  // The page as it first appears.
  QCOMPARE(edit("AlphaLevelEdit")->text(), QStringLiteral("0.1"));
  QCOMPARE(edit("NumberBootstrapsEdit")->text(), QStringLiteral("1000"));
  QCOMPARE(edit("NumberConfidenceIntervalsEdit")->text(), initialCI);
  for (const QString& name : on_checks) QVERIFY2(check(name)->isChecked(), qPrintable(name));
  for (const QString& name : off_checks) QVERIFY2(!check(name)->isChecked(), qPrintable(name));
  QVERIFY(radio("BootstrapReferenceRadioGroup", 0)->isChecked());
  QVERIFY(radio("ConfidenceIntervalMethodRadioGroup", 0)->isChecked());
  // Before Read Data, both Run and the matrix-output group are disabled.
  QVERIFY(!widget->runButton()->isEnabled());
  QVERIFY(!Control<QGroupBox>(w, qPrintable(prefix + "MatrixOutputGroupBox"))->isEnabled());

  // Everything changed, then Reset.
  for (const QString& name : fileEdits) SetText(w, qPrintable(name), QStringLiteral("7"));
  // Each check box is flipped to the opposite of its default, and each radio group to its second
  // button, so Reset has to restore every one.
  for (const QString& name : on_checks) check(name)->setChecked(false);
  for (const QString& name : off_checks) check(name)->setChecked(true);
  radio("BootstrapReferenceRadioGroup", 1)->setChecked(true);
  radio("ConfidenceIntervalMethodRadioGroup", 1)->setChecked(true);
  edit("AlphaLevelEdit")->setText(QStringLiteral("0.05"));
  edit("NumberBootstrapsEdit")->setText(QStringLiteral("20"));
  edit("NumberConfidenceIntervalsEdit")->setText(QStringLiteral("30"));
  // Reset is driven by a real mouse click on the page's reset button, not by calling reset
  // directly.
  QTest::mouseClick(widget->resetButton(), Qt::LeftButton);

  // After Reset, the alpha reads "0.10" rather than the initial "0.1". The resample count reads
  // "1000" on both pages, even though Growth started at " 1000".
  QCOMPARE(edit("AlphaLevelEdit")->text(), QStringLiteral("0.10"));
  QCOMPARE(edit("NumberBootstrapsEdit")->text(), QStringLiteral("1000"));
  QCOMPARE(edit("NumberConfidenceIntervalsEdit")->text(), QStringLiteral("1000"));
  for (const QString& name : fileEdits)
    QVERIFY2(Control<QLineEdit>(w, qPrintable(name))->text().isEmpty(), qPrintable(name));
  for (const QString& name : on_checks) QVERIFY2(check(name)->isChecked(), qPrintable(name));
  for (const QString& name : off_checks) QVERIFY2(!check(name)->isChecked(), qPrintable(name));
  QVERIFY(radio("BootstrapReferenceRadioGroup", 0)->isChecked());
  QVERIFY(radio("ConfidenceIntervalMethodRadioGroup", 0)->isChecked());
  // Reset leaves the page Idle and puts keyboard focus on the first file edit of the row.
  QCOMPARE(widget->model().state(), PageState::Idle);
  QCOMPARE(widget->focusWidget(), Control<QLineEdit>(w, qPrintable(fileEdits.front())));
  // The model holds what the page shows.
  QCOMPARE(widget->model().values().Get(difference_options::kAlpha), std::string("0.10"));
  // The model's bootstrap switch is false, matching the unticked test box on the page.
  QVERIFY(!widget->model().values().Get(difference_options::kDoBootstrap));
}

void AnalysisPagesTest::runRefusesBadOptions_data() {
  // edit is set to text after check has been ticked (an empty check means none). message is the
  // expected warning, and field is the key that both the dialog log and fieldWidget use for focus.
  QTest::addColumn<QString>("edit");  // set to `text`
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("check");  // ticked first
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("field");
  // A single space is expected to count as no resample count at all.
  QTest::newRow("empty bootstrap count") << "FormNumberBootstrapsEdit"
                                         << " "
                                         << "FormDoBootstrapCheck"
                                         << "warning: # resamples must be specified!"
                                         << "bootstrap";
  QTest::newRow("alpha not a number") << "FormAlphaLevelEdit"
                                      << "ten"
                                      << "FormDoConfidenceIntervalCheck"
                                      << "warning: Alpha level must be a decimal number"
                                      << "alpha";
  QTest::newRow("FDM file not named") << "FormSaveFDMEdit"
                                      << ""
                                      << "FormSaveFDMCheck"
                                      << "warning: FDM file name must be specified"
                                      << "save-fdm";
  QTest::newRow("seed not a number") << "FormSeedEdit"
                                     << "12a"
                                     << ""
                                     << "warning: Seed must be a whole number from 0 to 4294967295"
                                     << "seed";
  // 4294967296 is 2^32, one above the largest accepted seed of 4294967295, so it fails the same
  // range check as a non-numeric seed.
  QTest::newRow("seed too large") << "FormSeedEdit"
                                  << "4294967296"
                                  << ""
                                  << "warning: Seed must be a whole number from 0 to 4294967295"
                                  << "seed";
  // Zero threads falls below the range of 1 to 1024 named in the warning.
  QTest::newRow("no threads") << "FormThreadsEdit"
                              << "0"
                              << ""
                              << "warning: Threads must be a whole number from 1 to 1024"
                              << "threads";
}

void AnalysisPagesTest::runRefusesBadOptions() {
  QFETCH(QString, edit);
  QFETCH(QString, text);
  QFETCH(QString, check);
  QFETCH(QString, message);
  QFETCH(QString, field);
  // Every row uses the Form page with the two example files and an output path in the temporary
  // directory.
  std::unique_ptr<PageWidget> page(MakeFormPageWidget());
  RecordingDialogs dialogs;
  page->setDialogs(&dialogs);
  page->show();
  QVERIFY(QTest::qWaitForWindowExposed(page.get()));
  SetText(*page, "FormNumeratorEdit", Example("gorm.xyz"));
  SetText(*page, "FormDenominatorEdit", Example("gorf.xyz"));
  SetText(*page, "FormOutputEdit", path("form.out"));
  page->readData();
  // An empty log proves Read Data succeeded, so the warning that follows can only come from Run's
  // option checks.
  QCOMPARE(dialogs.Log, QStringList());
  if (!check.isEmpty()) Control<QCheckBox>(*page, qPrintable(check))->setChecked(true);
  SetText(*page, qPrintable(edit), text);
  QTest::mouseClick(page->runButton(), Qt::LeftButton);
  // Run must log exactly two entries: the warning, then a focus request naming the field.
  QCOMPARE(dialogs.Log, (QStringList{message, QStringLiteral("focus: ") + field}));
  // Focus must land both on the widget the page maps the field key to and on the edit that was
  // given bad text, which ties each key to its edit.
  QCOMPARE(page->focusWidget(), page->fieldWidget(field.toStdString()));
  QCOMPARE(page->focusWidget(), Control<QLineEdit>(*page, qPrintable(edit)));
  QVERIFY(!QFile::exists(path("form.out")));  // stopped before the report
  // The page stays Ready with Run enabled, so the user can correct the field and run again without
  // another Read Data.
  QCOMPARE(page->model().state(), PageState::Ready);
  QVERIFY(page->runButton()->isEnabled());
}

void AnalysisPagesTest::subFieldsFollowTheirSwitch_data() {
  QTest::addColumn<QString>("page");
  QTest::addColumn<QString>("check");
  QTest::addColumn<QStringList>("followers");
  QTest::newRow("form test") << "Form"
                             << "FormDoBootstrapCheck"
                             << QStringList{"FormBootstrapReferenceRadioGroup",
                                            "FormNumberBootstrapsEdit",
                                            "FormNumberBootstrapsLabel"};
  QTest::newRow("form intervals") << "Form"
                                  << "FormDoConfidenceIntervalCheck"
                                  << QStringList{"FormConfidenceIntervalMethodRadioGroup",
                                                 "FormNumberConfidenceIntervalsEdit",
                                                 "FormNumberConfidenceIntervalsLabel",
                                                 "FormAlphaLevelEdit", "FormAlphaLevelLabel"};
  QTest::newRow("save fdm") << "Form"
                            << "FormSaveFDMCheck"
                            << QStringList{"FormSaveFDMEdit", "FormSaveFDMSelectButton",
                                           "FormSaveFDMLabel"};
  // The Growth rows list only some of the controls that follow their switch.
  QTest::newRow("growth intervals")
      << "Grow"
      << "GrowthDoConfidenceIntervalsCheck"
      << QStringList{"GrowthConfidenceIntervalMethodRadioGroup", "GrowthAlphaLevelEdit"};
  QTest::newRow("save gms") << "Grow"
                            << "GrowthSaveGMCheck"
                            << QStringList{"GrowthSaveNumGMEdit", "GrowthSaveDenGMSelectButton",
                                           "GrowthSaveDenGMLabel"};
  QTest::newRow("save mean") << "Est"
                             << "EstimationXYZSaveCheck"
                             << QStringList{"EstimationXYZEdit", "EstimationXYZSelectButton"};
}

// The fields of a test, the intervals or a saved file can be used only while
// their check box is ticked; the check boxes themselves once the data are read.
void AnalysisPagesTest::subFieldsFollowTheirSwitch() {
  QFETCH(QString, page);
  QFETCH(QString, check);
  QFETCH(QStringList, followers);
  std::unique_ptr<PageWidget> widget(MakePage(page));
  RecordingDialogs dialogs;
  widget->setDialogs(&dialogs);
  auto* box = Control<QCheckBox>(*widget, qPrintable(check));
  // This returns the name of the first follower whose enabled state differs from expected, or an
  // empty string when all match. Comparing it with QString() makes a failure print the offending
  // control's name.
  auto available = [&](bool expected) {
    for (const QString& name : followers)
      if (Control<QWidget>(*widget, qPrintable(name))->isEnabled() != expected) return name;
    return QString();
  };
  QCOMPARE(available(false), QString());  // before Read Data
  // Read Data with the page's example files.
  for (const char* field :
       {"NumeratorEdit", "DenominatorEdit", "OlderNumeratorEdit", "YoungerNumeratorEdit",
        "OlderDenominatorEdit", "YoungerDenominatorEdit", "InputEdit"})
    if (auto* edit =
            widget->findChild<QLineEdit*>(widget->objectName().chopped(10) + QLatin1String(field)))
      edit->setText(Example("gorf.xyz"));
  // Unlike the input roles, the output edit is dereferenced without a null check, so every page is
  // expected to have one.
  widget->findChild<QLineEdit*>(widget->objectName().chopped(10) + QStringLiteral("OutputEdit"))
      ->setText(path("out.txt"));
  widget->readData();
  QCOMPARE(dialogs.Log, QStringList());
  // After a successful Read Data the switch can be used but is still unticked, so its followers
  // remain disabled until it is ticked.
  QVERIFY(box->isEnabled());
  QVERIFY(!box->isChecked());
  QCOMPARE(available(false), QString());
  box->setChecked(true);
  QCOMPARE(available(true), QString());
  box->setChecked(false);
  QCOMPARE(available(false), QString());
  box->setChecked(true);
  widget->reset();  // unticks the box and makes the page idle
  QVERIFY(!box->isChecked());
  QCOMPARE(available(false), QString());
}

// After Read Data the page says what it read, one line per file; Reset
// clears the line.
void AnalysisPagesTest::statusLineSaysWhatWasRead() {
  std::unique_ptr<PageWidget> page(MakeFormPageWidget());
  RecordingDialogs dialogs;
  page->setDialogs(&dialogs);
  // The status line starts empty before any Read Data.
  auto* status = Control<QLabel>(*page, "FormStatusLabel");
  QCOMPARE(status->text(), QString());
  SetText(*page, "FormNumeratorEdit", Example("gorm.xyz"));
  SetText(*page, "FormDenominatorEdit", Example("gorf.xyz"));
  SetText(*page, "FormOutputEdit", path("form.out"));
  page->readData();
  // The summary lists the numerator file first and then the denominator file, each with the
  // landmark, dimension and observation counts read from that example.
  QCOMPARE(status->text(), QStringLiteral("gorm.xyz: 8 landmarks, 2 dimensions, 29 observations\n"
                                          "gorf.xyz: 8 landmarks, 2 dimensions, 30 observations"));
  // A Read Data that fails says nothing of the files.
  SetText(*page, "FormDenominatorEdit", path("missing.xyz"));
  // The denominator now points at a file absent from the temporary directory, so Read Data fails.
  // The access warning is the first log entry, and the status line is cleared rather than kept
  // from the earlier read.
  page->readData();
  QCOMPARE(dialogs.Log.front(), QStringLiteral("warning: DENOMINATOR input file access error"));
  QCOMPARE(status->text(), QString());
  SetText(*page, "FormDenominatorEdit", Example("gorf.xyz"));
  // A successful read after the failure fills the line again, so Reset has something to clear.
  page->readData();
  QVERIFY(!status->text().isEmpty());
  page->reset();
  QCOMPARE(status->text(), QString());
}

void AnalysisPagesTest::formRunFillsTheHistogramWindow() {
  std::unique_ptr<PageWidget> page(MakeFormPageWidget());
  RecordingDialogs dialogs;
  page->setDialogs(&dialogs);
  std::optional<ShownWindow> shown;
  QStringList counters_when_shown;
  // The display callback runs while the plot window exists. It snapshots the window and both
  // counters at that moment, so the test can tell what had been shown before the window appeared.
  page->setGraphWindowDisplay([&](GraphWindow& window) {
    shown = Inspect(window);
    counters_when_shown << Control<QLabel>(*page, "FormBootCounter")->text()
                        << Control<QLabel>(*page, "FormCICounter")->text();
  });
  page->show();
  QVERIFY(QTest::qWaitForWindowExposed(page.get()));
  // The spy is attached after the page is exposed and before the run, so it sees every repaint of
  // the bootstrap counter during the run.
  PaintSpy boot_paints(Control<QLabel>(*page, "FormBootCounter"));

  SetText(*page, "FormNumeratorEdit", Example("gorm.xyz"));
  SetText(*page, "FormDenominatorEdit", Example("gorf.xyz"));
  SetText(*page, "FormOutputEdit", path("form.out"));
  // Read Data is clicked with the mouse here, so the button's connection is exercised as well as
  // readData.
  QTest::mouseClick(page->readDataButton(), Qt::LeftButton);
  QCOMPARE(dialogs.Log, QStringList());
  Control<QCheckBox>(*page, "FormDoBootstrapCheck")->setChecked(true);
  SetText(*page, "FormNumberBootstrapsEdit", QStringLiteral("40"));
  SetText(*page, "FormSeedEdit", QStringLiteral("20240"));
  SetText(*page, "FormThreadsEdit", QStringLiteral("2"));

  // The busy cursor is on while the analysis runs (seen at the first repaint
  // of the progress controls, which lets timers fire).
  std::optional<Qt::CursorShape> during;
  // A zero-delay timer fires only when events are processed. Its callback therefore records the
  // override cursor during the run, as the comment above explains, and leaves during empty if
  // events never ran.
  QTimer::singleShot(0, [&] {
    if (QGuiApplication::overrideCursor() != nullptr)
      during = QGuiApplication::overrideCursor()->shape();
  });
  QTest::mouseClick(page->runButton(), Qt::LeftButton);

  QCOMPARE(dialogs.Log, QStringList{QStringLiteral("information: Analysis complete!")});
  QCOMPARE(during, std::optional<Qt::CursorShape>(Qt::WaitCursor));
  // After the run no override cursor is left on the application stack.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(page->model().settings().Seed, std::optional<std::uint32_t>(20240));
  QCOMPARE(page->model().settings().Threads, 2);

  QVERIFY(shown.has_value());
  QCOMPARE(shown->Caption, QStringLiteral("Form"));
  // The window was modal when the callback saw it, and it held only the bootstrap tab because the
  // intervals were not requested.
  QVERIFY(shown->Modal);
  QCOMPARE(shown->Tabs, QStringList{QStringLiteral("Bootstrap Distribution of T")});
  // The bar heights sum to B = 40, so each of the 40 resamples was counted in exactly one bar.
  QCOMPARE(shown->CountSum, 40.0);
  QCOMPARE(shown->BottomTitle, QStringLiteral("T*"));
  QCOMPARE(shown->LeftTitle, QStringLiteral("Frequency (40 resamples)"));
  // At display time the override cursor had been switched to an arrow. The value is ArrowCursor,
  // not the BlankCursor default that means no override.
  QCOMPARE(shown->Cursor, Qt::ArrowCursor);
  // The observed point lies on the bottom axis at the T of the report.
  const QString report = ReadAll(path("form.out"));
  // T is read from the report's "T statistic (max/min):" line. The plotted point must sit at y = 0
  // and lie within 0.0005 of that printed value.
  const QRegularExpressionMatch t =
      QRegularExpression(QStringLiteral("T statistic \\(max/min\\): *([0-9.]+)")).match(report);
  QVERIFY(t.hasMatch());
  QCOMPARE(shown->Observed.size(), 1);
  QCOMPARE(shown->Observed.front().y(), 0.0);
  QVERIFY(std::abs(shown->Observed.front().x() - t.captured(1).toDouble()) <= 0.0005);
  // One bar per class of the report's text histogram that holds a value, and
  // the label of the observed point says what the report says.
  const QRegularExpressionMatch p =
      QRegularExpression(QStringLiteral("Probability: *([0-9.]+)\\n\\n((?:.*\\|.*\\n){20})"))
          .match(report);
  QVERIFY(p.hasMatch());
  int filled = 0;
  for (const QString& line : p.captured(2).split(QLatin1Char('\n')))
    if (line.contains(QLatin1Char('*'))) ++filled;
  QCOMPARE(shown->Bars, filled);
  // The label joins the two captured strings as printed. For example, T 1.5 and p 0.2 give "T =
  // 1.5, p = 0.2".
  QCOMPARE(shown->ObservedLabel,
           QStringLiteral("T = %1, p = %2").arg(t.captured(1), p.captured(1)));

  // The counter was repainted with the resample numbers up to B, and keeps
  // the final count in view (the intervals did not run).
  QVERIFY2(boot_paints.Painted.contains(QStringLiteral("40")),
           qPrintable(boot_paints.Painted.join(',')));
  // When the window appeared, the bootstrap counter already read 40 and the interval counter still
  // read 0.
  QCOMPARE(counters_when_shown, (QStringList{QStringLiteral("40"), QStringLiteral("0")}));
  QCOMPARE(Control<QLabel>(*page, "FormBootCounter")->text(), QStringLiteral("40"));
  // The bootstrap bar's maximum is B, and it ends full at 40 of 40; the interval bar stays at 0.
  QCOMPARE(Control<QProgressBar>(*page, "FormBootProgressBar")->value(), 40);
  QCOMPARE(Control<QProgressBar>(*page, "FormBootProgressBar")->maximum(), 40);
  QCOMPARE(Control<QProgressBar>(*page, "FormCIProgressBar")->value(), 0);
  QCOMPARE(page->model().state(), PageState::Idle);
  // The run leaves the page Idle with Run disabled, so the repeat below calls readData before run.
  QVERIFY(!page->runButton()->isEnabled());

  // The same seed gives the same report (the clock line aside).
  auto body = [](QString text) { return text.section(QLatin1Char('\n'), 4); };
  // The old report is removed and the log cleared, so the comparison below can only see output
  // from the second run.
  QFile::remove(path("form.out"));
  shown.reset();
  dialogs.Log.clear();
  // The box is ticked again before the repeat; the resample count of 40 and the seed of 20240
  // remain in their edits.
  Control<QCheckBox>(*page, "FormDoBootstrapCheck")->setChecked(true);
  page->readData();
  SetText(*page, "FormThreadsEdit", QString());  // every core
  page->run();
  QCOMPARE(dialogs.Log, QStringList{QStringLiteral("information: Analysis complete!")});
  QCOMPARE(body(ReadAll(path("form.out"))), body(report));
  // An empty threads edit is stored as 0 in the settings.
  QCOMPARE(page->model().settings().Threads, 0);
}

void AnalysisPagesTest::growthRunShowsItsIntervals() {
  std::unique_ptr<PageWidget> page(MakeGrowthPageWidget());
  RecordingDialogs dialogs;
  page->setDialogs(&dialogs);
  std::optional<ShownWindow> shown;
  page->setGraphWindowDisplay([&](GraphWindow& window) { shown = Inspect(window); });
  page->show();
  QVERIFY(QTest::qWaitForWindowExposed(page.get()));
  PaintSpy ci_paints(Control<QLabel>(*page, "GrowthCICounter"));

  // The growth inputs cross the two examples: the numerator pair is gorm older and gorf younger,
  // and the denominator pair the reverse.
  SetText(*page, "GrowthOlderNumeratorEdit", Example("gorm.xyz"));
  SetText(*page, "GrowthYoungerNumeratorEdit", Example("gorf.xyz"));
  SetText(*page, "GrowthOlderDenominatorEdit", Example("gorf.xyz"));
  SetText(*page, "GrowthYoungerDenominatorEdit", Example("gorm.xyz"));
  SetText(*page, "GrowthOutputEdit", path("growth.out"));
  page->readData();
  QCOMPARE(dialogs.Log, QStringList());
  Control<QCheckBox>(*page, "GrowthDoConfidenceIntervalsCheck")->setChecked(true);
  // A count given with a leading space, " 30", is accepted, and the report confirms 30 resamples.
  SetText(*page, "GrowthNumberConfidenceIntervalsEdit", QStringLiteral(" 30"));
  SetText(*page, "GrowthSeedEdit", QStringLiteral("5"));
  page->run();
  QCOMPARE(dialogs.Log, QStringList{QStringLiteral("information: Analysis complete!")});
  QVERIFY(shown.has_value());
  QCOMPARE(shown->Caption, QStringLiteral("Growth"));
  QCOMPARE(shown->Tabs, QStringList{QStringLiteral("GDM Confidence Intervals")});
  QCOMPARE(shown->IntervalTitle, QStringLiteral("Growth Difference"));
  // With 8 landmarks there are 8 × 7 / 2 = 28 inter-landmark distances, one interval bar each.
  QCOMPARE(shown->IntervalBars, 28);  // one per distance of 8 landmarks
  // The alpha edit is left at its default of 0.1, and the legend is expected to name a 90%
  // interval.
  QVERIFY2(shown->Legend.contains(QStringLiteral("90% interval")),
           qPrintable(shown->Legend.join('|')));
  QVERIFY(ReadAll(path("growth.out"))
              .contains(QStringLiteral("Confidence intervals are based on 30 resamples.")));
  // The spy must have seen the CI counter painted with 30, and the label must still read 30 after
  // the run.
  QVERIFY2(ci_paints.Painted.contains(QStringLiteral("30")),
           qPrintable(ci_paints.Painted.join(',')));
  QCOMPARE(Control<QLabel>(*page, "GrowthCICounter")->text(), QStringLiteral("30"));
  // Reset puts the counters back.
  page->reset();
  QCOMPARE(Control<QLabel>(*page, "GrowthCICounter")->text(), QStringLiteral("0"));
  QCOMPARE(Control<QProgressBar>(*page, "GrowthCIProgressBar")->value(), 0);
}

void AnalysisPagesTest::pagesInTheMainWindow() {
  MainWindow window;
  RecordingDialogs dialogs;
  int displays = 0;
  // The pages are installed with the recording dialogs and a display callback that only counts
  // calls; the third port is left default.
  InstallAnalysisPages(window, PagePorts{&dialogs, [&](GraphWindow&) { ++displays; }, {}});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  const std::pair<const char*, const char*> pages[] = {
      {"Est", "EstimationPageWidget"}, {"Form", "FormPageWidget"}, {"Grow", "GrowthPageWidget"}};
  for (const auto& [caption, widget_name] : pages) {
    QVERIFY2(window.isPageAvailable(QString::fromLatin1(caption)), caption);
    window.showPage(QString::fromLatin1(caption));
    // The short wait lets the newly shown page be laid out before its sizes are read.
    QTest::qWait(20);
    auto* page = window.page(QString::fromLatin1(caption))
                     ->findChild<PageWidget*>(QString::fromLatin1(widget_name));
    QVERIFY2(page != nullptr, caption);
    QVERIFY(page->isVisible());
    // The page fits the fixed window: its layout needs no more room than it has,
    // and every control lies inside the window.
    const QSize needed = page->layout()->minimumSize();
    // The layout's minimum size must fit inside the page as placed. On failure the message gives
    // both sizes, for example "Form: needs 700x560, has 680x540".
    QVERIFY2(needed.width() <= page->width() && needed.height() <= page->height(),
             qPrintable(QStringLiteral("%1: needs %2x%3, has %4x%5")
                            .arg(QString::fromLatin1(caption))
                            .arg(needed.width())
                            .arg(needed.height())
                            .arg(page->width())
                            .arg(page->height())));
    for (QWidget* control : page->findChildren<QWidget*>()) {
      // Hidden controls are skipped, since their geometry need not lie inside the window.
      if (!control->isVisible()) continue;
      const QRect in_window(control->mapTo(&window, QPoint(0, 0)), control->size());
      QVERIFY2(window.rect().contains(in_window), qPrintable(control->objectName()));
      // Only named buttons and line edits must carry a tooltip; labels, group boxes and unnamed
      // widgets are not checked.
      const bool is_control =
          qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control);
      if (is_control && !control->objectName().isEmpty())
        QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
    }
    // The installed page talks through the given Dialogs.
    dialogs.Log.clear();
    // With every field empty, Read Data must warn exactly once through the installed dialogs, with
    // a message ending in "name not specified".
    QTest::mouseClick(page->readDataButton(), Qt::LeftButton);
    QCOMPARE(dialogs.Log.size(), 1);
    QVERIFY(dialogs.Log.front().endsWith(QLatin1String("name not specified")));
  }
  // No run happened on any page, so the display callback was never called.
  QCOMPARE(displays, 0);
}

void AnalysisPagesTest::windowStaysOpenDuringARun() {
  MainWindow window;
  RecordingDialogs dialogs;
  InstallAnalysisPages(window, PagePorts{&dialogs, [](GraphWindow&) {}, {}});
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  window.showPage(QStringLiteral("Form"));
  auto* page =
      window.page(QStringLiteral("Form"))->findChild<PageWidget*>(QStringLiteral("FormPageWidget"));
  QVERIFY(page != nullptr);
  SetText(*page, "FormNumeratorEdit", Example("gorm.xyz"));
  SetText(*page, "FormDenominatorEdit", Example("gorf.xyz"));
  SetText(*page, "FormOutputEdit", path("form.out"));
  QTest::mouseClick(page->readDataButton(), Qt::LeftButton);
  Control<QCheckBox>(*page, "FormDoBootstrapCheck")->setChecked(true);
  // Two hundred resamples with seed 1 give a run that processes events, so the queued close
  // request fires while the analysis is still going.
  SetText(*page, "FormNumberBootstrapsEdit", QStringLiteral("200"));
  SetText(*page, "FormSeedEdit", QStringLiteral("1"));

  // A close request while the analysis runs is refused.
  std::optional<bool> closed_during_run;
  // Queued at zero delay, the close request runs inside the run's event processing, and its result
  // is kept for the check below.
  QTimer::singleShot(0, [&] { closed_during_run = window.close(); });
  QTest::mouseClick(page->runButton(), Qt::LeftButton);
  QCOMPARE(dialogs.Log, QStringList{QStringLiteral("information: Analysis complete!")});
  QCOMPARE(closed_during_run, std::optional<bool>(false));
  QVERIFY(window.isVisible());
  // Once the run has finished, the same window accepts a close, so only the close made during the
  // run was refused.
  QVERIFY(window.close());
}

QTEST_MAIN(AnalysisPagesTest)
#include "analysis_pages_test.moc"
