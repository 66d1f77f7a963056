// The window layouts of the built pages and their installation in the main
// window. Every PAGE line of the page table (app/page_table.h) has its
// layout, Make<Id>PageWidget, declared here from the table and defined in
// gui/pages/<id>_page_widget.cpp.
#pragma once

#include <string_view>

#include "app/page_table.h"
#include "basic/report_clock.h"
#include "gui/page_widget.h"

namespace dravina {

class MainWindow;

#define DRAVINA_DECLARE_PAGE_WIDGET(id, place, caption, hint) \
  PageWidget* Make##id##PageWidget(QWidget* parent = nullptr);
DRAVINA_TABS(DRAVINA_DECLARE_PAGE_WIDGET, DRAVINA_TABS_NOTHING)
#undef DRAVINA_DECLARE_PAGE_WIDGET

// The layout of the built page with this tab caption; nullptr for any other.
using PageWidgetFactory = PageWidget* (*)(QWidget* parent);
PageWidgetFactory PageWidgetFactoryOf(std::string_view caption);

// What the installed pages use instead of their own message boxes, plot
// windows and file dialogs (tests), and the clock of their reports; empty
// members keep the pages' own.
struct PagePorts {
  Dialogs* UserDialogs = nullptr;
  GraphWindowDisplay Display;
  FileChooser Chooser;
  ReportClock Clock = ReportClock::System();
};

// Installs every built page of the page table in `window`.
void InstallAnalysisPages(MainWindow& window, const PagePorts& ports = {});

}  // namespace dravina
