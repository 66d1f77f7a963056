/*
 * Builds the row of option groups shared by the Form and Growth pages and hands it back for the
 * caller to place. The row has three columns: a stack of the matrix output checks above a seed and
 * thread grid, the bootstrap group, and the confidence-interval group. Each control is made by the
 * page from a key in difference_options, so the page binds it to its model. Object names carry the
 * page prefix. The caller appends its own save group and adds the row to its layout.
 */
#include "gui/pages/difference_options_layout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/pages/difference_options.h"
#include "gui/page_layout_blocks.h"

namespace dravina {

using namespace difference_options;

// p is the page prefix given to every object name. names holds the one name that differs between
// pages, and it is joined to p directly, so "Form" with "DoConfidenceIntervalCheck" gives
// "FormDoConfidenceIntervalCheck".
QHBoxLayout* DifferenceOptionsRow(PageWidget& page, const QString& p,
                                  const DifferenceNames& names) {
  auto* row = new QHBoxLayout;

  // Matrix output and the run settings.
  auto* first = new QVBoxLayout;
  QGroupBox* output =
      GroupBox(page, QStringLiteral("FDM/GDM Output:"), Name(p, "MatrixOutputGroupBox"));
  auto* output_layout = new QVBoxLayout(output);
  output_layout->addWidget(page.switchBox(kSquare, Name(p, "MatrixOutputSquareCheck")));
  output_layout->addWidget(page.switchBox(kSorted, Name(p, "MatrixOutputSortedCheck")));
  output_layout->addWidget(page.switchBox(kUnsorted, Name(p, "MatrixOutputUnsortedCheck")));
  first->addWidget(output);
  QGroupBox* settings =
      GroupBox(page, QStringLiteral("Run Settings:"), Name(p, "RunSettingsGroupBox"));
  auto* settings_layout = new QGridLayout(settings);
  // Grid rows 0 and 1 hold the seed and then the thread count, each with its label in front.
  AddLabelled(page, settings_layout, 0, QStringLiteral("Seed:"), page.seedEdit(Name(p, "SeedEdit")),
              Name(p, "SeedLabel"));
  AddLabelled(page, settings_layout, 1, QStringLiteral("Threads:"),
              page.threadsEdit(Name(p, "ThreadsEdit")), Name(p, "ThreadsLabel"));
  first->addWidget(settings);
  // The stretch keeps both groups at the top of the column when the neighbouring groups are
  // taller.
  first->addStretch(1);
  // The stretch factor is 3 against 4 for the other groups. With the save group a caller adds at
  // 4, the widths share 3:4:4:4.
  row->addLayout(first, 3);

  // The bootstrap test.
  QGroupBox* test = GroupBox(page, QString(), Name(p, "BootstrapGroupBox"));
  auto* test_layout = new QVBoxLayout(test);
  test_layout->addWidget(page.switchBox(kDoBootstrap, Name(p, "DoBootstrapCheck")));
  test_layout->addWidget(page.choiceGroup(kReference, Name(p, "BootstrapReferenceRadioGroup")));
  auto* test_grid = new QGridLayout;
  // The caption and the edit use the same key, so the label text comes from the option that the
  // edit binds.
  AddLabelled(page, test_grid, 0, page.optionCaption(kBootstrap),
              page.textEdit(kBootstrap, Name(p, "NumberBootstrapsEdit")),
              Name(p, "NumberBootstrapsLabel"));
  test_layout->addLayout(test_grid);
  // The stretch holds the bootstrap controls at the top when this group is stretched to the row's
  // height.
  test_layout->addStretch(1);
  row->addWidget(test, 4);

  // The confidence intervals.
  QGroupBox* intervals = GroupBox(page, QString(), Name(p, "ConfidenceIntervalGroupBox"));
  auto* interval_layout = new QVBoxLayout(intervals);
  // This is the only name here not built by Name(p, ...). It comes from names because the two
  // pages name this check differently.
  interval_layout->addWidget(page.switchBox(kDoIntervals, p + QLatin1String(names.DoIntervals)));
  interval_layout->addWidget(
      page.choiceGroup(kIntervalMethod, Name(p, "ConfidenceIntervalMethodRadioGroup")));
  auto* interval_grid = new QGridLayout;
  AddLabelled(page, interval_grid, 0, page.optionCaption(kIntervals),
              page.textEdit(kIntervals, Name(p, "NumberConfidenceIntervalsEdit")),
              Name(p, "NumberConfidenceIntervalsLabel"));
  // Row 1 under the interval count holds the alpha level, again captioned from its own key.
  AddLabelled(page, interval_grid, 1, page.optionCaption(kAlpha),
              page.textEdit(kAlpha, Name(p, "AlphaLevelEdit")), Name(p, "AlphaLevelLabel"));
  interval_layout->addLayout(interval_grid);
  interval_layout->addStretch(1);
  row->addWidget(intervals, 4);
  return row;
}

}  // namespace dravina
