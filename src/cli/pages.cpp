#include <iostream>
#include <memory>
#include <string>

#include "app/pages.h"
#include "cli/page_command.h"

#ifdef DRAVINA_WITH_GUI
#include "plots/chart_output.h"
#endif

namespace dravina {

namespace {

// --plots DIR on the pages that draw: every chart the window would show is
// written as PNG and SVG into DIR (offscreen, no display needed).
PlotSink PictureExport(std::shared_ptr<std::string> dir, std::string stem) {
  return [dir, stem](const GraphWindowData& data) {
    if (dir->empty()) return;
#ifdef DRAVINA_WITH_GUI
    OffscreenApplication application;
    std::vector<std::string> written;
    if (Status s = ExportGraphWindow(data, *dir, stem, &written); !s)
      std::cerr << "error: " << s.text() << '\n';
#else
    (void)data;
    (void)stem;
    std::cerr << "error: this build of dravina cannot draw pictures (built without the window)\n";
#endif
  };
}

void AddPlotsOption(PageCommand& command, const std::shared_ptr<std::string>& dir) {
  command.app()
      .add_option("--plots", *dir, "Write the plots of the run as PNG and SVG pictures into DIR")
      ->type_name("DIR");
}

}  // namespace

void AddPageCommands(CommandLine& command_line) {
  command_line.AddPage(MakeEstimationPage(), "Estimation: mean form and Sigma K of one sample");

  auto form_plots = std::make_shared<std::string>();
  PageCommand& form =
      command_line.AddPage(MakeFormPage(PictureExport(form_plots, "form")),
                           "Form difference of two samples, with bootstrap test and intervals");
  form.WithSeed().WithThreads();
  AddPlotsOption(form, form_plots);

  auto growth_plots = std::make_shared<std::string>();
  PageCommand& growth = command_line.AddPage(
      MakeGrowthPage(PictureExport(growth_plots, "growth")),
      "Growth difference of two groups between two ages, with bootstrap test and intervals");
  growth.WithSeed().WithThreads();
  AddPlotsOption(growth, growth_plots);
}

}  // namespace dravina
