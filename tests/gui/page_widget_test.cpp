// The window page over its page model, on the Est page: the read/run/reset
// cycle with real data, the messages with their texts and focus, the
// overwrite question, file browsing, and the message boxes and progress
// controls of the window's ports.
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "gui/page_layouts.h"
#include "gui/page_ports.h"
#include "page_test_support.h"

using namespace dravina;
using dravina::testing::Control;
using dravina::testing::Example;
using dravina::testing::RecordingDialogs;
using dravina::testing::SetText;

namespace {

// Returns an empty string when the file can't be opened, so a missing report fails the later
// contains checks instead of stopping the test.
QString ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// True only if the file opened and every byte was written.
bool WriteAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The focus has gone to the named edit with its whole text selected.
bool FocusedAndSelected(QWidget& page, const char* name) {
  // The focus is read from the top-level window, not from the page itself. An empty edit counts as
  // wholly selected, because both texts are then empty.
  auto* edit = Control<QLineEdit>(page, name);
  return page.window()->focusWidget() == edit && edit->selectedText() == edit->text();
}

// Answers the next modal message box with `button` and keeps its icon and text.
struct MessageBoxAnswer {
  // Filled in by answer from the box it clicks. Buttons holds each button's StandardButton value
  // as a number string, in the box's order. Seen stays false until a message box has been found.
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  QString Title;
  QString Text;
  QStringList Buttons;
  bool Seen = false;

  // The zero timer fires only once an event loop runs, so arm must be called before the code that
  // opens the box; the box's own modal loop then delivers it.
  void arm(QMessageBox::StandardButton button) {
    QTimer::singleShot(0, [this, button] { answer(button); });
  }
  void answer(QMessageBox::StandardButton button) {
    // The box may not be modal yet when the timer fires, so answer reschedules itself every 10 ms
    // until a QMessageBox is the active modal widget.
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      QTimer::singleShot(10, [this, button] { answer(button); });
      return;
    }
    // Icon, title, text and buttons are read before the click, because the click closes the box
    // and returns from its modal loop.
    Seen = true;
    Icon = box->icon();
    Title = box->windowTitle();
    Text = box->text();
    for (QAbstractButton* b : box->buttons()) Buttons << QString::number(box->standardButton(b));
    // Clicking the standard button ends the box with that button's result, which is what Question
    // then returns.
    box->button(button)->click();
  }
};

}  // namespace

// Every test runs on a fresh Est page widget and a fresh temporary directory, both made by init
// and destroyed by cleanup.
class PageWidgetTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void readRunCycleWithRealData();
  void messagesAndFocus_data();
  void messagesAndFocus();
  void cancelledOverwriteLeavesTheFileAlone();
  void resetClearsThePage();
  void browseButtonsFillTheirFields();
  void messageBoxesShowTheExactTexts();
  void progressControlsFollowTheLoop();

 private:
  // Resolves a bare name inside this test's temporary directory, so reports and saved files never
  // outlive the test.
  QString path(const char* name) const { return dir_->filePath(QString::fromLatin1(name)); }
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<PageWidget> page_;
  // A single object whose address the page keeps; init resets its contents rather than replacing
  // the object.
  RecordingDialogs dialogs_;
};

// The page is shown and exposed before any test starts, because the focus checks need a real
// top-level window.
void PageWidgetTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  page_.reset(MakeEstimationPageWidget());
  // Assigning a fresh value clears Log, Answer and OnInformation left by the previous test, while
  // the address passed to setDialogs stays the same.
  dialogs_ = RecordingDialogs();
  page_->setDialogs(&dialogs_);
  page_->show();
  QVERIFY(QTest::qWaitForWindowExposed(page_.get()));
}

// The page goes first, so it no longer exists when the directory holding its files is removed.
void PageWidgetTest::cleanup() {
  page_.reset();
  dir_.reset();
}

void PageWidgetTest::readRunCycleWithRealData() {
  PageWidget& page = *page_;
  // The group box of save options; whether it is enabled follows the page's Ready state.
  auto* save = Control<QGroupBox>(page, "EstimationSaveGroupBox");
  QCOMPARE(save->title(), QStringLiteral("Save Estimates to Files:"));
  QVERIFY(page.unboundNames().empty());

  // Idle: names and Read Data, no options, no Run.
  QVERIFY(!page.runButton()->isEnabled());
  QVERIFY(!save->isEnabled());
  QVERIFY(page.readDataButton()->isEnabled());
  QVERIFY(page.resetButton()->isEnabled());

  // The names are used without outer blanks.
  SetText(page, "EstimationInputEdit",
          QStringLiteral("  ") + Example("gorf.xyz") + QStringLiteral(" "));
  SetText(page, "EstimationOutputEdit", path("gorf.out"));
  // With the padded input name, Read Data must succeed with no message at all, which shows the
  // outer blanks are trimmed.
  QTest::mouseClick(page.readDataButton(), Qt::LeftButton);
  QCOMPARE(dialogs_.Log, QStringList());
  QCOMPARE(page.model().state(), PageState::Ready);
  QVERIFY(page.runButton()->isEnabled());
  QVERIFY(save->isEnabled());

  // Ready: the options take effect in Run.
  Control<QCheckBox>(page, "EstimationXYZSaveCheck")->setChecked(true);
  SetText(page, "EstimationXYZEdit", path("gorf.mxyz"));
  // Run writes the report, plus the mean form because its switch is on and its name is set.
  QTest::mouseClick(page.runButton(), Qt::LeftButton);
  QCOMPARE(dialogs_.Log, QStringList{QStringLiteral("information: Analysis completed!")});
  const QString report = ReadAll(path("gorf.out"));
  QVERIFY(report.contains(QStringLiteral("OUTPUT FOR ESTIMATION PROCEDURE: ")));
  QVERIFY(report.contains(QStringLiteral("Number of observations: 30")));
  QVERIFY(report.contains(QStringLiteral("Further-improved estimate of Sigma K*:")));
  // The size check guards the indexed reads of the second and third lines.
  const QStringList mean = ReadAll(path("gorf.mxyz")).split(QLatin1Char('\n'));
  QVERIFY(mean.size() > 3);
  QCOMPARE(mean[1], QStringLiteral("MXYZ"));
  QCOMPARE(mean[2], QStringLiteral("8L 2"));
  // The form-matrix switch is off, so no such file is written.
  QVERIFY(!QFile::exists(path("gorf.fm")));

  // Idle again: Run needs a new Read Data; the fields keep their contents.
  QCOMPARE(page.model().state(), PageState::Idle);
  QVERIFY(!page.runButton()->isEnabled());
  QVERIFY(!save->isEnabled());
  QVERIFY(Control<QCheckBox>(page, "EstimationXYZSaveCheck")->isChecked());
  // No busy cursor is left on the application after Run.
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  // Read Data again answers the overwrite question with OK and becomes Ready.
  dialogs_.Log.clear();
  QTest::mouseClick(page.readDataButton(), Qt::LeftButton);
  QCOMPARE(dialogs_.Log,
           QStringList{QStringLiteral("question: Output file already exists! Overwrite?")});
  QVERIFY(page.runButton()->isEnabled());
}

// Each row gives three field texts and whether a good Read Data comes first, then the expected
// first message, the edit given focus, and the field name logged with it.
void PageWidgetTest::messagesAndFocus_data() {
  QTest::addColumn<QString>("input");
  QTest::addColumn<QString>("subset");
  QTest::addColumn<QString>("output");
  QTest::addColumn<bool>("readFirst");  // the message comes from Run after a good Read Data
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("focus");  // the edit that gets the focus, if any
  QTest::addColumn<QString>("field");  // the field the page model names for it

  const QString gorf = Example("gorf.xyz");
  // A name in the examples directory that the rows expect to be absent, so opening it fails.
  const QString missing = QStringLiteral(DRAVINA_EXAMPLES "/no-such-file.xyz");
  // With every name empty only the input warning appears, so the input is checked first; warnings
  // about missing names log no focus.
  QTest::newRow("both names empty") << ""
                                    << ""
                                    << "" << false << "warning: Input file name not specified"
                                    << ""
                                    << "";
  // A name of blanks only counts as empty once it is trimmed.
  QTest::newRow("blank input name") << "   "
                                    << ""
                                    << "out" << false << "warning: Input file name not specified"
                                    << ""
                                    << "";
  QTest::newRow("output name empty") << gorf << ""
                                     << "" << false << "warning: Output file name not specified"
                                     << ""
                                     << "";
  // Access errors also log a focus entry carrying the model's field name, here "input".
  QTest::newRow("input missing") << missing << ""
                                 << "out" << false << "warning: Input file access error"
                                 << "EstimationInputEdit"
                                 << "input";
  QTest::newRow("subset missing") << gorf << missing << "out" << false
                                  << "warning: Subset file access error"
                                  << "EstimationSubsetEdit"
                                  << "subset";
  // Read Data succeeds here; then Run, with the mean-form switch on and a blanks-only name, is
  // refused.
  QTest::newRow("mean form file not named")
      << gorf << ""
      << "out" << true << "warning: XYZ file name must be specified"
      << "EstimationXYZEdit"
      << "save-mean";
}

void PageWidgetTest::messagesAndFocus() {
  QFETCH(QString, input);
  QFETCH(QString, subset);
  QFETCH(QString, output);
  QFETCH(bool, readFirst);
  QFETCH(QString, message);
  QFETCH(QString, focus);
  QFETCH(QString, field);
  PageWidget& page = *page_;
  // Focus is moved to the window first, so any focus on an edit afterwards comes from the message
  // path.
  page.window()->setFocus();
  SetText(page, "EstimationInputEdit", input);
  SetText(page, "EstimationSubsetEdit", subset);
  // An empty output stays empty; otherwise the row's name, for example "out", becomes a file in
  // the temporary directory.
  SetText(page, "EstimationOutputEdit", output.isEmpty() ? output : path(qPrintable(output)));
  if (readFirst) {
    page.readData();
    QCOMPARE(dialogs_.Log, QStringList());
    Control<QCheckBox>(page, "EstimationXYZSaveCheck")->setChecked(true);
    SetText(page, "EstimationXYZEdit", QStringLiteral("  "));
    page.run();
  } else {
    page.readData();
  }
  // value(0) yields an empty string when Log is empty, giving a compare failure rather than an
  // out-of-range read.
  QCOMPARE(dialogs_.Log.value(0), message);
  // A warning without focus logs one entry; one with focus logs two.
  QCOMPARE(dialogs_.Log.size(), focus.isEmpty() ? 1 : 2);
  if (!focus.isEmpty()) {
    QCOMPARE(dialogs_.Log.value(1), QStringLiteral("focus: ") + field);
    QVERIFY2(FocusedAndSelected(page, qPrintable(focus)), qPrintable(focus));
  }
  // A refused step leaves the page as it was: Idle after a refused Read Data,
  // still Ready after a Run refused before the report was created.
  QCOMPARE(page.model().state(), readFirst ? PageState::Ready : PageState::Idle);
  QCOMPARE(page.runButton()->isEnabled(), readFirst);
}

// Answering No to the overwrite question must leave the old bytes in place, move the focus to the
// output field and keep the page Idle.
void PageWidgetTest::cancelledOverwriteLeavesTheFileAlone() {
  PageWidget& page = *page_;
  const QByteArray old = "an earlier report\n";
  QVERIFY(WriteAll(path("old.out"), old));
  SetText(page, "EstimationInputEdit", Example("gorf.xyz"));
  SetText(page, "EstimationOutputEdit", path("old.out"));
  // From here on every Question returns false.
  dialogs_.Answer = false;
  QTest::mouseClick(page.readDataButton(), Qt::LeftButton);
  QCOMPARE(dialogs_.Log,
           (QStringList{QStringLiteral("question: Output file already exists! Overwrite?"),
                        QStringLiteral("focus: output")}));
  QVERIFY(FocusedAndSelected(page, "EstimationOutputEdit"));
  QCOMPARE(page.model().state(), PageState::Idle);
  QVERIFY(!page.runButton()->isEnabled());
  QFile file(path("old.out"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(file.readAll(), old);
}

// After a good Read Data, with every save switch and name set, Reset must clear every field and
// switch, go back to Idle and put the focus on the input field.
void PageWidgetTest::resetClearsThePage() {
  PageWidget& page = *page_;
  SetText(page, "EstimationInputEdit", Example("gorf.xyz"));
  SetText(page, "EstimationSubsetEdit", QStringLiteral("   "));  // blanks only: no subset
  SetText(page, "EstimationOutputEdit", path("r.out"));
  page.readData();
  QCOMPARE(dialogs_.Log, QStringList());
  QVERIFY(page.runButton()->isEnabled());
  const char* checks[] = {"EstimationXYZSaveCheck", "EstimationFormMatrixSaveCheck",
                          "EstimationVCVSaveCheck"};
  const char* edits[] = {"EstimationXYZEdit", "EstimationFormMatrixEdit", "EstimationVCVEdit"};
  for (const char* name : checks) Control<QCheckBox>(page, name)->setChecked(true);
  for (const char* name : edits) SetText(page, name, QStringLiteral("x"));

  QTest::mouseClick(page.resetButton(), Qt::LeftButton);
  for (const char* name : checks) QVERIFY2(!Control<QCheckBox>(page, name)->isChecked(), name);
  for (const char* name : {"EstimationInputEdit", "EstimationSubsetEdit", "EstimationOutputEdit",
                           "EstimationXYZEdit", "EstimationFormMatrixEdit", "EstimationVCVEdit"})
    QVERIFY2(Control<QLineEdit>(page, name)->text().isEmpty(), name);
  QCOMPARE(page.model().state(), PageState::Idle);
  QVERIFY(!page.runButton()->isEnabled());
  QVERIFY(!Control<QGroupBox>(page, "EstimationSaveGroupBox")->isEnabled());
  QCOMPARE(page.window()->focusWidget(), Control<QLineEdit>(page, "EstimationInputEdit"));
  QCOMPARE(dialogs_.Log, QStringList{QStringLiteral("focus: input")});
}

// The chooser stub records caption, current text and mode joined by '|', plus the first filter
// offered. It returns an empty string for the SUBSET dialog to act as a cancel.
void PageWidgetTest::browseButtonsFillTheirFields() {
  PageWidget& page = *page_;
  QStringList asked;
  QStringList filters;  // the entry each dialog lists first
  page.setFileChooser([&](const QString& caption, const QString& current, bool writing,
                          const QStringList& offered) {
    asked << caption + QLatin1Char('|') + current + QLatin1Char('|') + (writing ? "write" : "read");
    filters << offered.front();
    return caption.contains(QLatin1String("SUBSET")) ? QString() : QStringLiteral("/data/chosen");
  });
  // The subset dialog receives "kept.sub" as its current text, and the cancel must leave it
  // unchanged.
  SetText(page, "EstimationSubsetEdit", QStringLiteral("kept.sub"));
  for (const char* button : {"EstimationInputSelectButton", "EstimationSubsetSelectButton",
                             "EstimationOutputSelectButton"})
    Control<QPushButton>(page, button)->click();
  const QStringList chosen = {Control<QLineEdit>(page, "EstimationInputEdit")->text(),
                              Control<QLineEdit>(page, "EstimationSubsetEdit")->text(),
                              Control<QLineEdit>(page, "EstimationOutputEdit")->text()};
  // The fields of the saved results, available after Read Data with their switch.
  SetText(page, "EstimationInputEdit", Example("gorf.xyz"));
  SetText(page, "EstimationSubsetEdit", QString());
  SetText(page, "EstimationOutputEdit", path("est.txt"));
  // The select buttons of the save fields are used only after Read Data has made the page Ready
  // and their switches are on.
  page.readData();
  QCOMPARE(page.model().state(), PageState::Ready);
  for (const char* check : {"EstimationXYZSaveCheck", "EstimationVCVSaveCheck"})
    Control<QCheckBox>(page, check)->setChecked(true);
  for (const char* button : {"EstimationXYZSelectButton", "EstimationVCVSelectButton"})
    Control<QPushButton>(page, button)->click();
  // One entry for each button clicked, in click order; the input and output dialogs get empty
  // current texts because those edits were empty.
  QCOMPARE(asked, (QStringList{QStringLiteral("Name of INPUT File||read"),
                               QStringLiteral("Name of SUBSET File|kept.sub|read"),
                               QStringLiteral("Name of OUTPUT File||write"),
                               QStringLiteral("File for the mean form (MXYZ)||write"),
                               QStringLiteral("File for Sigma K (SVCV)||write")}));
  const QString landmarks = QStringLiteral("Landmark files (*.xyz *.mxyz *.txt)");
  const QString matrices = QStringLiteral(
      "Matrix files (*.dist *.ddm *.fdm *.gdm *.sdm *.fm *.gm *.trans *.svcv *.fvcv *.txt)");
  const QString reports = QStringLiteral("Reports (*.txt *.out)");
  QCOMPARE(filters, (QStringList{landmarks, QStringLiteral("Subset files (*.sub *.txt)"), reports,
                                 landmarks, matrices}));
  // Each kind first, then the others, then every file.
  QCOMPARE(FileFilters(FileKind::Report),
           (QStringList{reports, landmarks, matrices, QStringLiteral("All files (*)")}));
  // For the subset kind only the number of entries and the trailing all-files entry are checked.
  QCOMPARE(FileFilters(FileKind::Subset).size(), 5);
  QCOMPARE(FileFilters(FileKind::Subset).last(), QStringLiteral("All files (*)"));
  QCOMPARE(chosen, (QStringList{QStringLiteral("/data/chosen"), QStringLiteral("kept.sub"),
                                QStringLiteral("/data/chosen")}));  // the subset's was cancelled
}

// MessageBoxDialogs opens real modal boxes parented to the page. Each one is answered by a
// MessageBoxAnswer armed just before it is shown.
void PageWidgetTest::messageBoxesShowTheExactTexts() {
  MessageBoxDialogs boxes(page_.get());
  struct Case {
    std::function<void()> Show;
    QMessageBox::Icon Icon;
    const char* Title;
  };
  const Case cases[] = {
      {[&] { boxes.Warning("Input file name not specified"); }, QMessageBox::Warning, "Warning"},
      {[&] { boxes.Error("Error in input file format"); }, QMessageBox::Critical, "Error"},
      {[&] { boxes.Information("Analysis completed!"); }, QMessageBox::Information, "Information"},
  };
  const char* texts[] = {"Input file name not specified", "Error in input file format",
                         "Analysis completed!"};
  // cases and texts are matched by index, so the two arrays must keep the same order.
  for (int i = 0; i < 3; ++i) {
    MessageBoxAnswer answer;
    answer.arm(QMessageBox::Ok);
    cases[i].Show();
    QVERIFY(answer.Seen);
    QCOMPARE(answer.Icon, cases[i].Icon);
    QCOMPARE(answer.Title, QString::fromLatin1(cases[i].Title));
    QCOMPARE(answer.Text, QString::fromLatin1(texts[i]));
  }
  // Question returns true for Ok and false for Cancel, and the box offers exactly those two
  // buttons, Ok first.
  for (auto [button, expected] :
       {std::pair{QMessageBox::Ok, true}, std::pair{QMessageBox::Cancel, false}}) {
    MessageBoxAnswer answer;
    answer.arm(button);
    QCOMPARE(boxes.Question("Output file already exists! Overwrite?"), expected);
    QCOMPARE(answer.Text, QStringLiteral("Output file already exists! Overwrite?"));
    QCOMPARE(answer.Buttons,
             (QStringList{QString::number(QMessageBox::Ok), QString::number(QMessageBox::Cancel)}));
  }
}

void PageWidgetTest::progressControlsFollowTheLoop() {
  QWidget holder;
  auto* bar = new QProgressBar(&holder);
  auto* counter = new QLabel(QStringLiteral("0"), &holder);
  holder.show();
  QVERIFY(QTest::qWaitForWindowExposed(&holder));
  // Every repaint of the counter shows the number it was just given.
  QStringList painted;
  // Records the label's text at each paint event and returns false, so the label still paints
  // normally.
  struct PaintSpy : QObject {
    QStringList* Painted;
    QLabel* Label;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) *Painted << Label->text();
      return false;
    }
  } spy;
  spy.Painted = &painted;
  spy.Label = counter;
  counter->installEventFilter(&spy);

  // Controls are attached for the interval bar only, so calls for the bootstrap bar reach no
  // widget.
  QtProgress progress;
  progress.attach(kIntervalBar, bar, counter);
  progress.start(kBootstrapBar, 10);  // no controls for this bar: ignored
  progress.start(kIntervalBar, 250);
  QCOMPARE(bar->maximum(), 250);
  QCOMPARE(bar->value(), 0);
  progress.step(kIntervalBar, 16);
  QCOMPARE(bar->value(), 16);
  QCOMPARE(counter->text(), QStringLiteral("16"));
  progress.step(kIntervalBar, 250);
  QCOMPARE(bar->value(), 250);
  // mid returns the last painted text as a one-item list, or an empty list if the label never
  // painted, so the compare fails cleanly.
  QCOMPARE(painted.mid(painted.size() - 1), QStringList{QStringLiteral("250")});
  // The intermediate count was painted too, not only the final one.
  QVERIFY(painted.contains(QStringLiteral("16")));
  // The end of the loops leaves the final count in view; clear() (a new run,
  // Reset) puts the controls back.
  progress.reset();
  QCOMPARE(bar->value(), 250);
  QCOMPARE(counter->text(), QStringLiteral("250"));
  progress.clear();
  QCOMPARE(bar->maximum(), 100);
  QCOMPARE(bar->value(), 0);
  QCOMPARE(counter->text(), QStringLiteral("0"));
  QCOMPARE(painted.last(), QStringLiteral("0"));
}

QTEST_MAIN(PageWidgetTest)
#include "page_widget_test.moc"
