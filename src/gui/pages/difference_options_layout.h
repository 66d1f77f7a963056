// The option groups the comparison pages (Form, Grow) share, side by side:
// matrix output with the run settings, the bootstrap test and the confidence
// intervals, bound to the keys of app/pages/difference_options.h. The page
// adds its save group to the row.
#pragma once

#include <QString>

#include "gui/page_widget.h"

class QHBoxLayout;

namespace dravina {

// The object names that differ between the form and growth pages.
struct DifferenceNames {
  const char* DoIntervals;  // "DoConfidenceIntervalCheck" or "DoConfidenceIntervalsCheck"
};

QHBoxLayout* DifferenceOptionsRow(PageWidget& page, const QString& prefix,
                                  const DifferenceNames& names);

}  // namespace dravina
