/*
 * Maps each page-table caption to its page's widget factory, and installs one widget per Page tab
 * in the main window. Each widget gets whichever test ports are set, plus the report clock.
 */
#include "gui/page_layouts.h"

#include <utility>

#include "gui/main_window.h"

namespace dravina {

namespace {

// Turns one page-table line into a {caption, factory} pair: the id builds the factory's name, and
// place and hint are not used.
#define DRAVINA_LAYOUT_ENTRY(id, place, caption, hint) \
  std::pair<std::string_view, PageWidgetFactory>{caption, &Make##id##PageWidget},

const std::pair<std::string_view, PageWidgetFactory> kLayouts[] = {
    DRAVINA_TABS(DRAVINA_LAYOUT_ENTRY, DRAVINA_TABS_NOTHING)};

#undef DRAVINA_LAYOUT_ENTRY

}  // namespace

PageWidgetFactory PageWidgetFactoryOf(std::string_view caption) {
  for (const auto& [name, make] : kLayouts)
    if (name == caption) return make;
  return nullptr;
}

void InstallAnalysisPages(MainWindow& window, const PagePorts& ports) {
  for (const TabEntry& tab : Tabs()) {
    if (tab.Kind != TabKind::Page) continue;
    PageWidget* page = PageWidgetFactoryOf(tab.Caption)(nullptr);
    if (ports.UserDialogs != nullptr) page->setDialogs(ports.UserDialogs);
    if (ports.Display) page->setGraphWindowDisplay(ports.Display);
    if (ports.Chooser) page->setFileChooser(ports.Chooser);
    // The clock is passed on every time, unlike the other ports, because PagePorts defaults it to
    // the system clock.
    page->setReportClock(ports.Clock);
    window.setPageWidget(
        QString::fromUtf8(tab.Caption.data(), static_cast<int>(tab.Caption.size())), page);
  }
}

}  // namespace dravina
