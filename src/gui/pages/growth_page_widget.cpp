// The window layout of the Grow page.
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/pages/growth_page.h"
#include "gui/page_layout_blocks.h"
#include "gui/page_layouts.h"
#include "gui/pages/difference_options_layout.h"

namespace dravina {

using namespace growth_page;

PageWidget* MakeGrowthPageWidget(QWidget* parent) {
  const QString p = QStringLiteral("Growth");
  auto* page = new PageWidget(p, &MakeGrowthPage, parent);
  auto* layout = new QVBoxLayout(page);

  QGridLayout* files = FileGrid(layout);
  // Six file rows fill grid rows 0 to 5. The older and younger numerators come before the two
  // denominators.
  page->addFileRow(files, 0, kOlderNumerator, Name(p, "OlderNumeratorEdit"));
  page->addFileRow(files, 1, kYoungerNumerator, Name(p, "YoungerNumeratorEdit"));
  page->addFileRow(files, 2, kOlderDenominator, Name(p, "OlderDenominatorEdit"));
  page->addFileRow(files, 3, kYoungerDenominator, Name(p, "YoungerDenominatorEdit"));
  page->addFileRow(files, 4, kSubsetField, Name(p, "SubsetEdit"));
  page->addFileRow(files, 5, kOutputField, Name(p, "OutputEdit"));
  layout->addSpacing(8);

  // The plural check name is what sets this page's shared option row apart from the Form page's.
  QHBoxLayout* options = DifferenceOptionsRow(*page, p, {"DoConfidenceIntervalsCheck"});
  QGroupBox* save =
      GroupBox(*page, QStringLiteral("Save GMs/GDM to Files:"), Name(p, "SaveGroupBox"));
  auto* grid = new QGridLayout(save);
  grid->setVerticalSpacing(2);
  // The lambda captures row by reference, so each call moves on from wherever the last widget was
  // placed.
  int row = 0;
  // Each file caption on its own line above its edit, to fit the column.
  auto add_file = [&](FileKey field, const char* edit) {
    // Each file takes two grid rows: the caption spans both columns at row r, and the edit and
    // Browse button sit at r+1.
    const PageWidget::FileControls c = page->fileControls(field, Name(p, edit));
    grid->addWidget(c.Caption, row++, 0, 1, 2);
    grid->addWidget(c.Edit, row, 0);
    grid->addWidget(c.Browse, row++, 1);
  };
  // The rows run: GDM check 0, GDM caption 1, GDM edit 2, GM check 3, numerator caption 4,
  // numerator edit 5, denominator caption 6, denominator edit 7.
  grid->addWidget(page->switchBox(kSaveGDMCheck, Name(p, "SaveGDMCheck")), row++, 0, 1, 2);
  add_file(kSaveGDM, "SaveGDMEdit");
  grid->addWidget(page->switchBox(kSaveGMCheck, Name(p, "SaveGMCheck")), row++, 0, 1, 2);
  add_file(kSaveGMNumerator, "SaveNumGMEdit");
  add_file(kSaveGMDenominator, "SaveDenGMEdit");
  // row is 8 after the last file. That empty row takes the spare height and keeps the controls at
  // the top.
  grid->setRowStretch(row, 1);
  options->addWidget(save, 4);
  layout->addLayout(options);
  // The progress display and the buttons go below the options, and only after the option row is
  // complete.
  AddProgressAndButtons(*page, p, layout);
  page->copyFromModel();
  return page;
}

}  // namespace dravina
