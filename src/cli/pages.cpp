#include <iostream>
#include <memory>
#include <string>

#include "app/page_table.h"
#include "cli/page_command.h"

namespace dravina {

namespace {

// --plots DIR on the pages that draw: every chart the window would show is
// written as PNG and SVG, with its data as CSV, into DIR at the size of
// --plot-width, --plot-height and --dpi (offscreen, no display needed). A
// failure is remembered: the run then ends with exit status 1.
PlotSink PictureSink(PictureExport pictures, std::shared_ptr<PlotExportOptions> plots,
                     std::shared_ptr<std::string> stem) {
  return [pictures = std::move(pictures), plots, stem](const GraphWindowData& data) {
    if (plots->Dir.empty()) return;
    if (!pictures) {
      std::cerr << "error: this build of dravina cannot draw pictures (built without the window)\n";
      plots->Failed = true;
      return;
    }
    if (Status s = pictures(data, plots->Dir, *stem, plots->Size); !s) {
      std::cerr << "error: " << s.text() << '\n';
      plots->Failed = true;
    }
  };
}

}  // namespace

void AddPageCommands(CommandLine& command_line, const PictureExport& pictures) {
  for (const TabEntry& tab : Tabs()) {
    if (tab.MakePage == nullptr) continue;
    auto plots = std::make_shared<PlotExportOptions>();
    auto stem = std::make_shared<std::string>();
    PageModel page = tab.MakePage(PictureSink(pictures, plots, stem));
    *stem = page.name();  // the pictures are named after the sub-command ("form-histogram")
    const bool draws = page.layout().DrawsPlots;
    PageCommand& command = command_line.AddPage(std::move(page));
    if (draws) command.WithPlots(plots);
  }
}

}  // namespace dravina
