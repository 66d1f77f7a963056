// The window layout of the Form page.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/pages/form_page.h"
#include "gui/page_layout_blocks.h"
#include "gui/page_layouts.h"
#include "gui/pages/difference_options_layout.h"

namespace dravina {

using namespace form_page;

PageWidget* MakeFormPageWidget(QWidget* parent) {
  const QString p = QStringLiteral("Form");
  auto* page = new PageWidget(p, &MakeFormPage, parent);
  auto* layout = new QVBoxLayout(page);

  // The file rows fill grid rows 0 to 3: numerator, denominator, subset, output.
  QGridLayout* files = FileGrid(layout);
  page->addFileRow(files, 0, kNumerator, Name(p, "NumeratorEdit"));
  page->addFileRow(files, 1, kDenominator, Name(p, "DenominatorEdit"));
  page->addFileRow(files, 2, kSubsetField, Name(p, "SubsetEdit"));
  page->addFileRow(files, 3, kOutputField, Name(p, "OutputEdit"));
  layout->addSpacing(8);

  // The singular check name is the one way this page's shared option row differs from the Growth
  // page's.
  QHBoxLayout* options = DifferenceOptionsRow(*page, p, {"DoConfidenceIntervalCheck"});
  QGroupBox* save = GroupBox(*page, QString(), Name(p, "SaveFDMGroupBox"));
  auto* save_layout = new QGridLayout(save);
  // The check spans row 0 across columns 0 to 2, above the file row's caption, edit and Browse
  // button.
  save_layout->addWidget(page->switchBox(kSaveFDMCheck, Name(p, "SaveFDMCheck")), 0, 0, 1, 3);
  page->addFileRow(save_layout, 1, kSaveFDM, Name(p, "SaveFDMEdit"));
  // Column 1 stretches so the edit takes the spare width. The empty row 2 takes the spare height,
  // which keeps the two rows at the top.
  save_layout->setColumnStretch(1, 1);
  save_layout->setRowStretch(2, 1);
  // A factor of 4 gives the save group the same share of the row as the bootstrap and interval
  // groups.
  options->addWidget(save, 4);
  layout->addLayout(options);
  AddProgressAndButtons(*page, p, layout);
  page->copyFromModel();
  return page;
}

}  // namespace dravina
