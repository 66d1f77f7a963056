/*
 * Helpers that the page layouts call to assemble their common rows on a PageWidget, combining the
 * page's own factories (caption, statusLine, buttonRow, progressBar, counter) with Qt layouts.
 * Object names are the page's prefix plus a role, joined by Name. GroupBox registers each box
 * through the page's addOptionWidget.
 */
#include "gui/page_layout_blocks.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace dravina {

QString Name(const QString& prefix, const char* role) { return prefix + QLatin1String(role); }

QGridLayout* FileGrid(QVBoxLayout* page) {
  auto* grid = new QGridLayout;
  // Column 1, which holds the edits, takes all the spare width.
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

void AddLabelled(PageWidget& page, QGridLayout* grid, int row, const QString& text, QLineEdit* edit,
                 const QString& label_name) {
  QLabel* label = page.caption(text, label_name);
  // The buddy lets the label's shortcut move focus to the edit.
  label->setBuddy(edit);
  grid->addWidget(label, row, 0);
  grid->addWidget(edit, row, 1);
}

void AddButtons(PageWidget& page, const QString& p, QVBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  // The status line takes the spare width and the buttons keep their natural size, both aligned to
  // the bottom.
  row->addWidget(page.statusLine(Name(p, "StatusLabel")), 1, Qt::AlignBottom);
  row->addWidget(page.buttonRow(), 0, Qt::AlignBottom);
  layout->addLayout(row);
}

// The progress bars with their counters under the options, and the page's
// buttons at the foot of the page.
void AddProgressAndButtons(PageWidget& page, const QString& p, QVBoxLayout* layout) {
  auto* grid = new QGridLayout;
  auto add = [&](int line, int bar, const char* text, const char* bar_role,
                 const char* counter_role, const char* label_role) {
    // Each line pairs the bar at one index, kBootstrapBar or kIntervalBar, with the page's counter
    // for the same index.
    QProgressBar* progress = page.progressBar(bar, Name(p, bar_role), Name(p, counter_role));
    QLabel* label = page.caption(QString::fromLatin1(text), Name(p, label_role));
    grid->addWidget(label, line, 0);
    grid->addWidget(progress, line, 1);
    grid->addWidget(page.counter(bar), line, 2);
  };
  add(0, kBootstrapBar, "Bootstrap Progress:", "BootProgressBar", "BootCounter",
      "BootProgressLabel");
  add(1, kIntervalBar, "CI Progress:", "CIProgressBar", "CICounter", "CIProgressLabel");
  grid->setColumnStretch(1, 1);
  layout->addSpacing(8);
  layout->addLayout(grid);
  // The stretch between the bars and the buttons pushes the buttons to the foot of the page.
  layout->addStretch(1);
  AddButtons(page, p, layout);
}

}  // namespace dravina
