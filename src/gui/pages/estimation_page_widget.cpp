// The window layout of the Est page.
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/pages/estimation_page.h"
#include "gui/page_layout_blocks.h"
#include "gui/page_layouts.h"

namespace dravina {

using namespace estimation_page;

PageWidget* MakeEstimationPageWidget(QWidget* parent) {
  // The prefix starts every object name on the page and is also given to the PageWidget.
  const QString p = QStringLiteral("Estimation");
  // The page is built with MakeEstimationPage, the factory for its model. Each switch and file key
  // below refers to that model.
  auto* page = new PageWidget(p, &MakeEstimationPage, parent);
  auto* layout = new QVBoxLayout(page);

  // The input, subset and output file rows occupy grid rows 0 to 2 in that order.
  QGridLayout* files = FileGrid(layout);
  page->addFileRow(files, 0, kInput, Name(p, "InputEdit"));
  page->addFileRow(files, 1, kSubsetField, Name(p, "SubsetEdit"));
  page->addFileRow(files, 2, kOutputField, Name(p, "OutputEdit"));
  layout->addSpacing(12);

  QGroupBox* save =
      GroupBox(*page, QStringLiteral("Save Estimates to Files:"), Name(p, "SaveGroupBox"));
  auto* grid = new QGridLayout(save);
  // Only column 2, the edit, stretches. The check, caption and Browse button keep their natural
  // widths.
  grid->setColumnStretch(2, 1);
  // Each save row puts four widgets in columns 0 to 3: the check, a "File:" caption, the file edit
  // and its Browse button.
  auto add_save = [&](int row, SwitchKey check, const char* check_name, FileKey field,
                      const char* edit) {
    grid->addWidget(page->switchBox(check, Name(p, check_name)), row, 0);
    const PageWidget::FileControls c =
        page->fileControls(field, Name(p, edit), QStringLiteral("File:"));
    grid->addWidget(c.Caption, row, 1);
    grid->addWidget(c.Edit, row, 2);
    grid->addWidget(c.Browse, row, 3);
  };
  // Object names come from the page prefix, so row 0 gives "Estimation" joined with "XYZSaveCheck"
  // and "XYZEdit".
  add_save(0, kSaveMeanCheck, "XYZSaveCheck", kSaveMean, "XYZEdit");
  add_save(1, kSaveFormMatrixCheck, "FormMatrixSaveCheck", kSaveFormMatrix, "FormMatrixEdit");
  add_save(2, kSaveSigmaCheck, "VCVSaveCheck", kSaveSigma, "VCVEdit");
  layout->addWidget(save);
  layout->addStretch(1);
  AddButtons(*page, p, layout);
  // This runs after every control has been made, so the model's values reach all of them.
  page->copyFromModel();
  return page;
}

}  // namespace dravina
