/*
 * Expands the DRAVINA_TABS table into one constant TabEntry per line, in table order, and returns
 * them as a span.
 */
#include "app/page_table.h"

namespace dravina {

namespace {

// PAGE lines point MakePage at their Make<Id>Page model; TAB lines below leave it nullptr.
#define DRAVINA_PAGE_ENTRY(id, place, caption, hint) \
  TabEntry{TabKind::Page, TabPlace::place, caption, hint, &Make##id##Page},
#define DRAVINA_TAB_ENTRY(kind, place, caption, hint) \
  TabEntry{TabKind::kind, TabPlace::place, caption, hint, nullptr},

const TabEntry kTabs[] = {DRAVINA_TABS(DRAVINA_PAGE_ENTRY, DRAVINA_TAB_ENTRY)};

#undef DRAVINA_PAGE_ENTRY
#undef DRAVINA_TAB_ENTRY

}  // namespace

std::span<const TabEntry> Tabs() { return kTabs; }

}  // namespace dravina
