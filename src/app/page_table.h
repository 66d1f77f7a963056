// The pages of the program, in the window's tab order: the one list of them.
//
// Each line of DRAVINA_TABS is one tab, main tabs first in their order, then
// the sub-pages of "Util" in theirs.
//
//   PAGE(Id, Place, "Caption", "Tool tip")   a built page:
//       app/pages/<id>_page.cpp defines   PageModel Make<Id>Page(PlotSink)
//       gui/pages/<id>_page_widget.cpp    PageWidget* Make<Id>PageWidget(QWidget*)
//     (both declared from this table), and the command line makes its
//     sub-command from the model's description.
//   TAB(Kind, Place, "Caption", "Tool tip")  any other tab:
//       Planned          an analysis page to come: a grey tab saying "Not
//                        available in this version"
//       Unavailable      a page this version leaves out: a grey, empty tab
//       View, Edit, Utilities, Configuration, About, DistancesAngles
//                        tabs the window builds itself
//   Place: Main (a tab of the main window) or Util (a sub-page of "Util").
//
// Building a planned page turns its TAB(Planned, ...) line into a PAGE line;
// nothing else of the program lists pages (docs/ADDING_A_PAGE.md).
#pragma once

#include <span>
#include <string_view>

#include "app/page_description.h"
#include "app/page_model.h"

// clang-format off
#define DRAVINA_TABS(PAGE, TAB)                                                         \
  PAGE(Estimation,     Main, "Est",    "Estimation of the mean form and Sigma K")       \
  PAGE(Form,           Main, "Form",   "Form difference between two samples")           \
  TAB(Planned,         Main, "Influ",  "Influential landmarks")                         \
  PAGE(Growth,         Main, "Grow",   "Growth difference between two ages")            \
  TAB(Planned,         Main, "Shape",  "Shape difference between two samples")          \
  TAB(Unavailable,     Main, "Asym",   "Asymmetry (unavailable)")                       \
  TAB(DistancesAngles, Main, "R&S",    "Distances and angles (unavailable)")            \
  TAB(Planned,         Main, "Ord",    "Ordination of the specimens of one sample")     \
  TAB(Planned,         Main, "Clust",  "Clustering of the specimens of one sample")     \
  TAB(Unavailable,     Main, "Class",  "Classification (unavailable)")                  \
  TAB(Planned,         Main, "Rand",   "Monte Carlo data from a mean form and Sigma K") \
  TAB(Unavailable,     Main, "Signal", "Signal (unavailable)")                          \
  TAB(Planned,         Main, "Hypo",   "Hypothetical form")                             \
  TAB(Planned,         Main, "Cliq",   "Clique analysis")                               \
  TAB(Unavailable,     Main, "Fuzz",   "Fuzz (unavailable)")                            \
  TAB(View,            Main, "View",   "View")                                          \
  TAB(Edit,            Main, "Edit",   "Text editor for data files and reports")        \
  TAB(Utilities,       Main, "Util",   "Data utilities")                                \
  TAB(Configuration,   Main, "Cfg",    "Configuration")                                 \
  TAB(About,           Main, "About",  "About Dravina")                                 \
  TAB(Unavailable,     Util, "Outliers", "Outliers (unavailable)")                      \
  TAB(Planned,         Util, "PermSub",  "Write a landmark file reduced to a subset")   \
  TAB(Unavailable,     Util, "Convert",  "Convert (unavailable)")                       \
  TAB(Planned,         Util, "Screen",   "Screen a data file for missing data")         \
  TAB(Planned,         Util, "Scale",    "Scale a data file")                           \
  TAB(Unavailable,     Util, "ModTest",  "ModTest (unavailable)")                       \
  TAB(Unavailable,     Util, "MeasErr",  "MeasErr (unavailable)")                       \
  TAB(Unavailable,     Util, "Header",   "Header (unavailable)")                        \
  TAB(Unavailable,     Util, "DBIO",     "DBIO (unavailable)")                          \
  TAB(Unavailable,     Util, "Mscribe",  "Mscribe (unavailable)")                       \
  TAB(Unavailable,     Util, "Concat/Break", "Concat/Break (unavailable)")
// clang-format on

// For expansions that use only one kind of line.
#define DRAVINA_TABS_NOTHING(...)

namespace dravina {

// The model of every built page, declared from the table.
#define DRAVINA_DECLARE_PAGE_MODEL(id, place, caption, hint) \
  PageModel Make##id##Page(PlotSink plots = {});
DRAVINA_TABS(DRAVINA_DECLARE_PAGE_MODEL, DRAVINA_TABS_NOTHING)
#undef DRAVINA_DECLARE_PAGE_MODEL

enum class TabKind {
  Page,
  Planned,
  Unavailable,
  View,
  Edit,
  Utilities,
  Configuration,
  About,
  DistancesAngles,
};

enum class TabPlace { Main, Util };

struct TabEntry {
  TabKind Kind;
  TabPlace Place;
  std::string_view Caption;  // "Est", "R&S" (as written, '&' not escaped)
  std::string_view Hint;     // the tab's tool tip
  // A built page's model, receiving the sink for its plots; nullptr for
  // other tabs.
  PageModel (*MakePage)(PlotSink plots);
};

// The table's lines in order.
std::span<const TabEntry> Tabs();

}  // namespace dravina
