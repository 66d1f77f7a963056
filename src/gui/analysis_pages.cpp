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

QString Name(const QString& prefix, const char* role) { return prefix + QLatin1String(role); }

QGridLayout* FileGrid(QVBoxLayout* page) {
  auto* grid = new QGridLayout;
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
                 const QString& labelName) {
  QLabel* label = page.caption(text, labelName);
  label->setBuddy(edit);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
}

// The page's buttons, on the right at the foot of the page.
void AddButtons(PageWidget& page, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(page.buttonRow());
  layout->addLayout(row);
}

// The object names that differ between the form and growth pages.
struct DifferenceNames {
  const char* doIntervals;  // "DoConfidenceIntervalCheck" or "DoConfidenceIntervalsCheck"
};

// The option groups shared by the form and growth pages, side by side:
// matrix output with the run settings, the bootstrap test, the confidence
// intervals; the page adds its save group after them.
QHBoxLayout* DifferenceOptions(PageWidget& page, const QString& p, const DifferenceNames& names) {
  auto* row = new QHBoxLayout;

  // Matrix output and the run settings.
  auto* first = new QVBoxLayout;
  QGroupBox* output = GroupBox(page, QStringLiteral("FDM/GDM Output:"), Name(p, "MatrixOutputGroupBox"));
  auto* outputLayout = new QVBoxLayout(output);
  outputLayout->addWidget(page.switchBox("square", Name(p, "MatrixOutputSquareCheck")));
  outputLayout->addWidget(page.switchBox("sorted", Name(p, "MatrixOutputSortedCheck")));
  outputLayout->addWidget(page.switchBox("unsorted", Name(p, "MatrixOutputUnsortedCheck")));
  first->addWidget(output);
  QGroupBox* settings = GroupBox(page, QStringLiteral("Run Settings:"), Name(p, "RunSettingsGroupBox"));
  auto* settingsLayout = new QGridLayout(settings);
  AddLabelled(page, settingsLayout, 0, QStringLiteral("Seed:"), page.seedEdit(Name(p, "SeedEdit")),
              Name(p, "SeedLabel"));
  AddLabelled(page, settingsLayout, 1, QStringLiteral("Threads:"), page.threadsEdit(Name(p, "ThreadsEdit")),
              Name(p, "ThreadsLabel"));
  first->addWidget(settings);
  first->addStretch(1);
  row->addLayout(first, 3);

  // The bootstrap test.
  QGroupBox* test = GroupBox(page, QString(), Name(p, "BootstrapGroupBox"));
  auto* testLayout = new QVBoxLayout(test);
  testLayout->addWidget(page.switchBox("do-bootstrap", Name(p, "DoBootstrapCheck")));
  testLayout->addWidget(page.choiceGroup("reference", Name(p, "BootstrapReferenceRadioGroup")));
  auto* testGrid = new QGridLayout;
  AddLabelled(page, testGrid, 0, page.optionCaption("bootstrap"), page.textEdit("bootstrap", Name(p, "NumberBootstrapsEdit")),
              Name(p, "NumberBootstrapsLabel"));
  testLayout->addLayout(testGrid);
  testLayout->addStretch(1);
  row->addWidget(test, 4);

  // The confidence intervals.
  QGroupBox* intervals = GroupBox(page, QString(), Name(p, "ConfidenceIntervalGroupBox"));
  auto* intervalLayout = new QVBoxLayout(intervals);
  intervalLayout->addWidget(page.switchBox("do-ci", p + QLatin1String(names.doIntervals)));
  intervalLayout->addWidget(page.choiceGroup("ci-method", Name(p, "ConfidenceIntervalMethodRadioGroup")));
  auto* intervalGrid = new QGridLayout;
  AddLabelled(page, intervalGrid, 0, page.optionCaption("ci"), page.textEdit("ci", Name(p, "NumberConfidenceIntervalsEdit")),
              Name(p, "NumberConfidenceIntervalsLabel"));
  AddLabelled(page, intervalGrid, 1, page.optionCaption("alpha"), page.textEdit("alpha", Name(p, "AlphaLevelEdit")),
              Name(p, "AlphaLevelLabel"));
  intervalLayout->addLayout(intervalGrid);
  intervalLayout->addStretch(1);
  row->addWidget(intervals, 4);
  return row;
}

// The progress bars with their counters under the options, and the page's
// buttons at the foot of the page.
void AddProgressAndButtons(PageWidget& page, const QString& p, QVBoxLayout* layout) {
  auto* grid = new QGridLayout;
  auto add = [&](int line, int bar, const char* text, const char* barRole, const char* counterRole,
                 const char* labelRole) {
    QProgressBar* progress = page.progressBar(bar, Name(p, barRole), Name(p, counterRole));
    QLabel* label = page.caption(QString::fromLatin1(text), Name(p, labelRole));
    grid->addWidget(label, line, 0);
    grid->addWidget(progress, line, 1);
    grid->addWidget(page.counter(bar), line, 2);
  };
  add(0, kBootstrapBar, "Bootstrap Progress:", "BootProgressBar", "BootCounter", "BootProgressLabel");
  add(1, kIntervalBar, "CI Progress:", "CIProgressBar", "CICounter", "CIProgressLabel");
  grid->setColumnStretch(1, 1);
  layout->addSpacing(8);
  layout->addLayout(grid);
  layout->addStretch(1);
  AddButtons(page, layout);
}
}  // namespace

PageWidget* MakeEstimationPageWidget(QWidget* parent) {
  const QString p = QStringLiteral("Estimation");
  auto* page = new PageWidget(p, [](PlotSink) { return MakeEstimationPage(); }, parent);
  auto* layout = new QVBoxLayout(page);

  QGridLayout* files = FileGrid(layout);
  page->addFileRow(files, 0, "input", Name(p, "InputEdit"));
  page->addFileRow(files, 1, "subset", Name(p, "SubsetEdit"));
  page->addFileRow(files, 2, "output", Name(p, "OutputEdit"));
  layout->addSpacing(12);

  QGroupBox* save = GroupBox(*page, QStringLiteral("Save Estimates to Files:"), Name(p, "SaveGroupBox"));
  auto* grid = new QGridLayout(save);
  grid->setColumnStretch(2, 1);
  auto addSave = [&](int row, const char* check, const std::string& field, const char* edit) {
    grid->addWidget(page->switchBox(field + "-check", Name(p, check)), row, 0);
    const PageWidget::FileControls c = page->fileControls(field, Name(p, edit), QStringLiteral("File:"));
    grid->addWidget(c.caption, row, 1);
    grid->addWidget(c.edit, row, 2);
    grid->addWidget(c.browse, row, 3);
  };
  addSave(0, "XYZSaveCheck", "save-mean", "XYZEdit");
  addSave(1, "FormMatrixSaveCheck", "save-form-matrix", "FormMatrixEdit");
  addSave(2, "VCVSaveCheck", "save-sigma", "VCVEdit");
  layout->addWidget(save);
  layout->addStretch(1);
  AddButtons(*page, layout);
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
  auto* saveLayout = new QGridLayout(save);
  saveLayout->addWidget(page->switchBox("save-fdm-check", Name(p, "SaveFDMCheck")), 0, 0, 1, 3);
  page->addFileRow(saveLayout, 1, "save-fdm", Name(p, "SaveFDMEdit"));
  saveLayout->setColumnStretch(1, 1);
  saveLayout->setRowStretch(2, 1);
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
  QGroupBox* save = GroupBox(*page, QStringLiteral("Save GMs/GDM to Files:"), Name(p, "SaveGroupBox"));
  auto* grid = new QGridLayout(save);
  grid->setVerticalSpacing(2);
  int row = 0;
  // Each file caption on its own line above its edit, to fit the column.
  auto addFile = [&](const std::string& field, const char* edit) {
    const PageWidget::FileControls c = page->fileControls(field, Name(p, edit));
    grid->addWidget(c.caption, row++, 0, 1, 2);
    grid->addWidget(c.edit, row, 0);
    grid->addWidget(c.browse, row++, 1);
  };
  grid->addWidget(page->switchBox("save-gdm-check", Name(p, "SaveGDMCheck")), row++, 0, 1, 2);
  addFile("save-gdm", "SaveGDMEdit");
  grid->addWidget(page->switchBox("save-gm-check", Name(p, "SaveGMCheck")), row++, 0, 1, 2);
  addFile("save-gm-numerator", "SaveNumGMEdit");
  addFile("save-gm-denominator", "SaveDenGMEdit");
  grid->setRowStretch(row, 1);
  options->addWidget(save, 4);
  layout->addLayout(options);
  AddProgressAndButtons(*page, p, layout);
  page->copyFromModel();
  return page;
}

void InstallAnalysisPages(MainWindow& window, const PagePorts& ports) {
  const std::pair<const char*, PageWidget* (*)(QWidget*)> pages[] = {
      {"Est", &MakeEstimationPageWidget},
      {"Form", &MakeFormPageWidget},
      {"Grow", &MakeGrowthPageWidget},
  };
  for (const auto& [name, make] : pages) {
    PageWidget* page = make(nullptr);
    if (ports.dialogs != nullptr) page->setDialogs(ports.dialogs);
    if (ports.display) page->setGraphWindowDisplay(ports.display);
    if (ports.chooser) page->setFileChooser(ports.chooser);
    window.setPageWidget(QString::fromLatin1(name), page);
  }
}

}  // namespace dravina
