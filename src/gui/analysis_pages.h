// The window pages of the analyses: the layouts of the Est, Form and Grow
// pages over their page models, and their installation in the main window.
#pragma once

#include "gui/page_widget.h"

namespace dravina {

class MainWindow;

PageWidget* MakeEstimationPageWidget(QWidget* parent = nullptr);
PageWidget* MakeFormPageWidget(QWidget* parent = nullptr);
PageWidget* MakeGrowthPageWidget(QWidget* parent = nullptr);

// What the installed pages use instead of their own message boxes, plot
// windows and file dialogs (tests); empty members keep the pages' own.
struct PagePorts {
  Dialogs* UserDialogs = nullptr;
  GraphWindowDisplay Display;
  FileChooser Chooser;
};

// Installs the Est, Form and Grow pages in `window`.
void InstallAnalysisPages(MainWindow& window, const PagePorts& ports = {});

}  // namespace dravina
