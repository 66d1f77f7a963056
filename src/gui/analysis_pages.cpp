/*
 * Lays out the estimation, form and growth pages as PageWidgets. Each builder makes a PageWidget
 * with its page factory, asks it for the controls of named fields and options, places them in Qt
 * layouts and names them by the page prefix plus a role. copyFromModel() comes last, after every
 * control exists. The form and growth pages share DifferenceOptions and AddProgressAndButtons.
 * InstallAnalysisPages builds all three, hands them the ports that are set and registers them with
 * the main window under short names.
 */
#include "gui/analysis_pages.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/pages.h"
#include "gui/main_window.h"

namespace dravina {

namespace {

// Example: prefix "Form" and role "SeedEdit" give "FormSeedEdit".
QString Name(const QString& prefix, const char* role) { return prefix + QLatin1String(role); }

QGridLayout* FileGrid(QVBoxLayout* page) {
  auto* grid = new QGridLayout;
  // Column 1 holds the edits and takes the spare width.
  grid->setColumnStretch(1, 1);
  grid->setVerticalSpacing(4);
  page->addLayout(grid);
  return grid;
}

QGroupBox* GroupBox(PageWidget& page, const QString& title, const QString& name) {
  auto* box = new QGroupBox(title, &page);
  box->setObjectName(name);
  page.addOptionWidget(box);
  return box;
}

// A caption and its edit in a row of a grid.
void AddLabelled(PageWidget& page, QGridLayout* grid, int row, const QString& text, QLineEdit* edit,
                 const QString& label_name) {
  QLabel* label = page.caption(text, label_name);
  // The buddy lets the label's mnemonic move focus to the edit.
  label->setBuddy(edit);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
}

// The page's buttons, on the right at the foot of the page.
void AddButtons(PageWidget& page, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  // The stretch before the buttons pushes them to the right edge.
  row->addStretch(1);
  row->addWidget(page.buttonRow());
  layout->addLayout(row);
}

// The object names that differ between the form and growth pages.
struct DifferenceNames {
  // The only object name whose spelling differs between the two pages; it is appended to the
  // prefix as it stands.
  const char* DoIntervals;  // "DoConfidenceIntervalCheck" or "DoConfidenceIntervalsCheck"
};

// The option groups shared by the form and growth pages, side by side:
// matrix output with the run settings, the bootstrap test, the confidence
// intervals; the page adds its save group after them.
QHBoxLayout* DifferenceOptions(PageWidget& page, const QString& p, const DifferenceNames& names) {
  auto* row = new QHBoxLayout;

  // Matrix output and the run settings.
  auto* first = new QVBoxLayout;
  QGroupBox* output =
      GroupBox(page, QStringLiteral("FDM/GDM Output:"), Name(p, "MatrixOutputGroupBox"));
  auto* output_layout = new QVBoxLayout(output);
  // Each switch box is found by its option name ("square", "sorted", "unsorted").
  output_layout->addWidget(page.switchBox("square", Name(p, "MatrixOutputSquareCheck")));
  output_layout->addWidget(page.switchBox("sorted", Name(p, "MatrixOutputSortedCheck")));
  output_layout->addWidget(page.switchBox("unsorted", Name(p, "MatrixOutputUnsortedCheck")));
  first->addWidget(output);
  QGroupBox* settings =
      GroupBox(page, QStringLiteral("Run Settings:"), Name(p, "RunSettingsGroupBox"));
  auto* settings_layout = new QGridLayout(settings);
  // The seed and thread edits come from the page, not from an option name, since they are run
  // settings.
  AddLabelled(page, settings_layout, 0, QStringLiteral("Seed:"), page.seedEdit(Name(p, "SeedEdit")),
              Name(p, "SeedLabel"));
  AddLabelled(page, settings_layout, 1, QStringLiteral("Threads:"),
              page.threadsEdit(Name(p, "ThreadsEdit")), Name(p, "ThreadsLabel"));
  first->addWidget(settings);
  first->addStretch(1);
  // Stretch 3 here, 4 for the test and interval groups, and 4 for the save group the caller adds.
  row->addLayout(first, 3);

  // The bootstrap test.
  QGroupBox* test = GroupBox(page, QString(), Name(p, "BootstrapGroupBox"));
  auto* test_layout = new QVBoxLayout(test);
  test_layout->addWidget(page.switchBox("do-bootstrap", Name(p, "DoBootstrapCheck")));
  test_layout->addWidget(page.choiceGroup("reference", Name(p, "BootstrapReferenceRadioGroup")));
  auto* test_grid = new QGridLayout;
  // The caption comes from the option's description, so the label and the command-line help use
  // the same text.
  AddLabelled(page, test_grid, 0, page.optionCaption("bootstrap"),
              page.textEdit("bootstrap", Name(p, "NumberBootstrapsEdit")),
              Name(p, "NumberBootstrapsLabel"));
  test_layout->addLayout(test_grid);
  test_layout->addStretch(1);
  row->addWidget(test, 4);

  // The confidence intervals.
  QGroupBox* intervals = GroupBox(page, QString(), Name(p, "ConfidenceIntervalGroupBox"));
  auto* interval_layout = new QVBoxLayout(intervals);
  // names.DoIntervals is appended to the prefix directly, without going through Name().
  interval_layout->addWidget(page.switchBox("do-ci", p + QLatin1String(names.DoIntervals)));
  interval_layout->addWidget(
      page.choiceGroup("ci-method", Name(p, "ConfidenceIntervalMethodRadioGroup")));
  auto* interval_grid = new QGridLayout;
  AddLabelled(page, interval_grid, 0, page.optionCaption("ci"),
              page.textEdit("ci", Name(p, "NumberConfidenceIntervalsEdit")),
              Name(p, "NumberConfidenceIntervalsLabel"));
  AddLabelled(page, interval_grid, 1, page.optionCaption("alpha"),
              page.textEdit("alpha", Name(p, "AlphaLevelEdit")), Name(p, "AlphaLevelLabel"));
  interval_layout->addLayout(interval_grid);
  interval_layout->addStretch(1);
  row->addWidget(intervals, 4);
  return row;
}

// The progress bars with their counters under the options, and the page's
// buttons at the foot of the page.
void AddProgressAndButtons(PageWidget& page, const QString& p, QVBoxLayout* layout) {
  auto* grid = new QGridLayout;
  auto add = [&](int line, int bar, const char* text, const char* bar_role,
                 const char* counter_role, const char* label_role) {
    // Each row sets up the bar for one bar id, then places its caption, the bar and the counter
    // that counter() returns for the same id.
    QProgressBar* progress = page.progressBar(bar, Name(p, bar_role), Name(p, counter_role));
    QLabel* label = page.caption(QString::fromLatin1(text), Name(p, label_role));
    grid->addWidget(label, line, 0);
    grid->addWidget(progress, line, 1);
    grid->addWidget(page.counter(bar), line, 2);
  };
  add(0, kBootstrapBar, "Bootstrap Progress:", "BootProgressBar", "BootCounter",
      "BootProgressLabel");
  // kBootstrapBar and kIntervalBar are the ids TerminalProgress also tells apart on the command
  // line.
  add(1, kIntervalBar, "CI Progress:", "CIProgressBar", "CICounter", "CIProgressLabel");
  grid->setColumnStretch(1, 1);
  layout->addSpacing(8);
  layout->addLayout(grid);
  // The stretch keeps the buttons at the foot when the page is taller than its content.
  layout->addStretch(1);
  AddButtons(page, layout);
}
}  // namespace

PageWidget* MakeEstimationPageWidget(QWidget* parent) {
  const QString p = QStringLiteral("Estimation");
  auto* page = new PageWidget(
      p, [](PlotSink) { return MakeEstimationPage(); }, parent);
  auto* layout = new QVBoxLayout(page);

  QGridLayout* files = FileGrid(layout);
  page->addFileRow(files, 0, "input", Name(p, "InputEdit"));
  page->addFileRow(files, 1, "subset", Name(p, "SubsetEdit"));
  page->addFileRow(files, 2, "output", Name(p, "OutputEdit"));
  layout->addSpacing(12);

  QGroupBox* save =
      GroupBox(*page, QStringLiteral("Save Estimates to Files:"), Name(p, "SaveGroupBox"));
  auto* grid = new QGridLayout(save);
  grid->setColumnStretch(2, 1);
  // Each row puts a check box named after the field plus "-check" (for example "save-mean-check")
  // in column 0 and the file caption, edit and browse button in columns 1 to 3.
  auto add_save = [&](int row, const char* check, const std::string& field, const char* edit) {
    grid->addWidget(page->switchBox(field + "-check", Name(p, check)), row, 0);
    const PageWidget::FileControls c =
        page->fileControls(field, Name(p, edit), QStringLiteral("File:"));
    grid->addWidget(c.Caption, row, 1);
    grid->addWidget(c.Edit, row, 2);
    grid->addWidget(c.Browse, row, 3);
  };
  add_save(0, "XYZSaveCheck", "save-mean", "XYZEdit");
  add_save(1, "FormMatrixSaveCheck", "save-form-matrix", "FormMatrixEdit");
  add_save(2, "VCVSaveCheck", "save-sigma", "VCVEdit");
  layout->addWidget(save);
  layout->addStretch(1);
  AddButtons(*page, layout);
  // Called after every control exists, so each of them shows the model's current value.
  page->copyFromModel();
  return page;
}

PageWidget* MakeFormPageWidget(QWidget* parent) {
  const QString p = QStringLiteral("Form");
  auto* page = new PageWidget(p, &MakeFormPage, parent);
  auto* layout = new QVBoxLayout(page);

  QGridLayout* files = FileGrid(layout);
  page->addFileRow(files, 0, "numerator", Name(p, "NumeratorEdit"));
  page->addFileRow(files, 1, "denominator", Name(p, "DenominatorEdit"));
  page->addFileRow(files, 2, "subset", Name(p, "SubsetEdit"));
  page->addFileRow(files, 3, "output", Name(p, "OutputEdit"));
  layout->addSpacing(8);

  QHBoxLayout* options = DifferenceOptions(*page, p, {"DoConfidenceIntervalCheck"});
  QGroupBox* save = GroupBox(*page, QString(), Name(p, "SaveFDMGroupBox"));
  auto* save_layout = new QGridLayout(save);
  // The check box spans all three columns above its file row.
  save_layout->addWidget(page->switchBox("save-fdm-check", Name(p, "SaveFDMCheck")), 0, 0, 1, 3);
  page->addFileRow(save_layout, 1, "save-fdm", Name(p, "SaveFDMEdit"));
  save_layout->setColumnStretch(1, 1);
  // The empty row 2 takes the spare height, keeping both rows at the top of the box.
  save_layout->setRowStretch(2, 1);
  options->addWidget(save, 4);
  layout->addLayout(options);
  AddProgressAndButtons(*page, p, layout);
  page->copyFromModel();
  return page;
}

PageWidget* MakeGrowthPageWidget(QWidget* parent) {
  const QString p = QStringLiteral("Growth");
  auto* page = new PageWidget(p, &MakeGrowthPage, parent);
  auto* layout = new QVBoxLayout(page);

  QGridLayout* files = FileGrid(layout);
  page->addFileRow(files, 0, "older-numerator", Name(p, "OlderNumeratorEdit"));
  page->addFileRow(files, 1, "younger-numerator", Name(p, "YoungerNumeratorEdit"));
  page->addFileRow(files, 2, "older-denominator", Name(p, "OlderDenominatorEdit"));
  page->addFileRow(files, 3, "younger-denominator", Name(p, "YoungerDenominatorEdit"));
  page->addFileRow(files, 4, "subset", Name(p, "SubsetEdit"));
  page->addFileRow(files, 5, "output", Name(p, "OutputEdit"));
  layout->addSpacing(8);

  QHBoxLayout* options = DifferenceOptions(*page, p, {"DoConfidenceIntervalsCheck"});
  QGroupBox* save =
      GroupBox(*page, QStringLiteral("Save GMs/GDM to Files:"), Name(p, "SaveGroupBox"));
  auto* grid = new QGridLayout(save);
  grid->setVerticalSpacing(2);
  int row = 0;
  // Each file caption on its own line above its edit, to fit the column.
  auto add_file = [&](const std::string& field, const char* edit) {
    const PageWidget::FileControls c = page->fileControls(field, Name(p, edit));
    grid->addWidget(c.Caption, row++, 0, 1, 2);
    grid->addWidget(c.Edit, row, 0);
    grid->addWidget(c.Browse, row++, 1);
  };
  // Rows: check 0, save-gdm 1 and 2, check 3, numerator 4 and 5, denominator 6 and 7, so the
  // stretch lands on row 8.
  grid->addWidget(page->switchBox("save-gdm-check", Name(p, "SaveGDMCheck")), row++, 0, 1, 2);
  add_file("save-gdm", "SaveGDMEdit");
  grid->addWidget(page->switchBox("save-gm-check", Name(p, "SaveGMCheck")), row++, 0, 1, 2);
  add_file("save-gm-numerator", "SaveNumGMEdit");
  add_file("save-gm-denominator", "SaveDenGMEdit");
  grid->setRowStretch(row, 1);
  options->addWidget(save, 4);
  layout->addLayout(options);
  AddProgressAndButtons(*page, p, layout);
  page->copyFromModel();
  return page;
}

void InstallAnalysisPages(MainWindow& window, const PagePorts& ports) {
  // These short names are the keys the pages are registered under with setPageWidget.
  const std::pair<const char*, PageWidget* (*)(QWidget*)> pages[] = {
      {"Est", &MakeEstimationPageWidget},
      {"Form", &MakeFormPageWidget},
      {"Grow", &MakeGrowthPageWidget},
  };
  for (const auto& [name, make] : pages) {
    // Built without a parent; setPageWidget receives it.
    PageWidget* page = make(nullptr);
    // A null dialogs port or an empty display or chooser leaves the page as it was built.
    if (ports.UserDialogs != nullptr) page->setDialogs(ports.UserDialogs);
    if (ports.Display) page->setGraphWindowDisplay(ports.Display);
    if (ports.Chooser) page->setFileChooser(ports.Chooser);
    window.setPageWidget(QString::fromLatin1(name), page);
  }
}

}  // namespace dravina
