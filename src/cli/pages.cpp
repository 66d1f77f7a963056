#include <iostream>
#include <memory>
#include <string>

#include "analysis/picture_size.h"
#include "app/pages.h"
#include "cli/page_command.h"

#ifdef DRAVINA_WITH_GUI
#include "plots/chart_output.h"
#endif

namespace dravina {

namespace {

// Where and how large the plots of a run are written (--plots DIR,
// --plot-width MM, --plot-height MM, --dpi N), and whether writing them failed.
struct PlotExport {
  std::string Dir;
  double WidthMm = 85.0;
  double HeightMm = 60.0;
  int Dpi = 300;
  bool Failed = false;
};

// --plots DIR on the pages that draw: every chart the window would show is
// written as PNG and SVG, with its data as CSV, into DIR (offscreen, no
// display needed).
PlotSink PictureExport(std::shared_ptr<PlotExport> plots, std::string stem) {
  return [plots, stem](const GraphWindowData& data) {
    if (plots->Dir.empty()) return;
#ifdef DRAVINA_WITH_GUI
    OffscreenApplication application;
    const PictureSize size{plots->WidthMm, plots->HeightMm, plots->Dpi};
    if (Status s = ExportGraphWindow(data, plots->Dir, stem, size); !s) {
      std::cerr << "error: " << s.text() << '\n';
      plots->Failed = true;
    }
#else
    (void)data;
    (void)stem;
    std::cerr << "error: this build of dravina cannot draw pictures (built without the window)\n";
    plots->Failed = true;
#endif
  };
}

// A page's sub-command with the plot options. A run whose plots could not be
// written ends with exit status 1, however the analysis went.
class PlottingCommand : public Command {
 public:
  PlottingCommand(CLI::App& parent, PageModel page, const std::string& description,
                  std::shared_ptr<PlotExport> plots)
      : page_(parent, std::move(page), description), plots_(std::move(plots)) {
    CLI::App& app = page_.app();
    CLI::Option* dir =
        app.add_option("--plots", plots_->Dir,
                       "Write the plots of the run into DIR: each as PNG and SVG pictures and "
                       "its data as CSV")
            ->type_name("DIR");
    app.add_option("--plot-width", plots_->WidthMm, "Width of the pictures in millimetres")
        ->check(CLI::Range(kMinPictureMm, kMaxPictureMm))
        ->default_val(plots_->WidthMm)
        ->type_name("MM")
        ->needs(dir);
    app.add_option("--plot-height", plots_->HeightMm, "Height of the pictures in millimetres")
        ->check(CLI::Range(kMinPictureMm, kMaxPictureMm))
        ->default_val(plots_->HeightMm)
        ->type_name("MM")
        ->needs(dir);
    app.add_option("--dpi", plots_->Dpi, "Resolution of the PNG pictures in dots per inch")
        ->check(CLI::Range(kMinPictureDpi, kMaxPictureDpi))
        ->default_val(plots_->Dpi)
        ->type_name("N")
        ->needs(dir);
  }

  PageCommand& page() { return page_; }
  CLI::App& app() override { return page_.app(); }

  int Execute(Console& console) override {
    if (!plots_->Dir.empty()) {
      // A size the pictures cannot have is refused before the analysis runs.
      const PictureSize size{plots_->WidthMm, plots_->HeightMm, plots_->Dpi};
      if (Status s = CheckPictureSize(size); !s) {
        console.Err << "error: " << s.text() << std::endl;
        return kExitUsage;
      }
    }
    const int status = page_.Execute(console);
    return status == kExitSuccess && plots_->Failed ? kExitFailed : status;
  }

 private:
  PageCommand page_;
  std::shared_ptr<PlotExport> plots_;
};

PageCommand& AddPlottingPage(CommandLine& command_line, PageModel (*make)(PlotSink),
                             const std::string& stem, const std::string& description) {
  auto plots = std::make_shared<PlotExport>();
  auto command = std::make_unique<PlottingCommand>(
      command_line.app(), make(PictureExport(plots, stem)), description, plots);
  PageCommand& page = command->page();
  command_line.Add(std::move(command));
  return page;
}

}  // namespace

void AddPageCommands(CommandLine& command_line) {
  command_line.AddPage(MakeEstimationPage(), "Estimation: mean form and Sigma K of one sample");
  AddPlottingPage(command_line, &MakeFormPage, "form",
                  "Form difference of two samples, with bootstrap test and intervals")
      .WithSeed()
      .WithThreads();
  AddPlottingPage(
      command_line, &MakeGrowthPage, "growth",
      "Growth difference of two groups between two ages, with bootstrap test and intervals")
      .WithSeed()
      .WithThreads();
}

}  // namespace dravina
