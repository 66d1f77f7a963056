#include <iostream>
#include <memory>
#include <string>

#include "app/page_table.h"
#include "cli/page_command.h"

namespace dravina {

namespace {

// --plots DIR on the pages that draw: every chart the window would show is
// written as PNG and SVG into DIR (offscreen, no display needed).
PlotSink PictureSink(PictureExport pictures, std::shared_ptr<std::string> dir,
                     std::shared_ptr<std::string> stem) {
  return [pictures = std::move(pictures), dir, stem](const GraphWindowData& data) {
    if (dir->empty()) return;
    if (!pictures) {
      std::cerr << "error: this build of dravina cannot draw pictures (built without the window)\n";
      return;
    }
    if (Status s = pictures(data, *dir, *stem); !s) std::cerr << "error: " << s.text() << '\n';
  };
}

}  // namespace

void AddPageCommands(CommandLine& command_line, const PictureExport& pictures) {
  for (const TabEntry& tab : Tabs()) {
    if (tab.MakePage == nullptr) continue;
    auto dir = std::make_shared<std::string>();
    auto stem = std::make_shared<std::string>();
    PageModel page = tab.MakePage(PictureSink(pictures, dir, stem));
    *stem = page.name();  // the pictures are named after the sub-command ("form_...")
    const bool draws = page.layout().DrawsPlots;
    PageCommand& command = command_line.AddPage(std::move(page));
    if (draws) command.WithPlots(dir);
  }
}

}  // namespace dravina
