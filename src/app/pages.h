// The concrete analysis pages: each is a page description (fields, options,
// checks) plus the read and run functions that call its analysis.
#pragma once

#include <functional>

#include "analysis/analysis_result.h"
#include "analysis/plot_data.h"
#include "app/page.h"
#include "basic/records.h"

namespace dravina {

// Receives the plot windows' data of a completed run (the window shows them,
// the command line may export them as pictures).
using PlotSink = std::function<void(const GraphWindowData&)>;

PageModel MakeEstimationPage();
PageModel MakeFormPage(PlotSink plots = {});
PageModel MakeGrowthPage(PlotSink plots = {});

// Reads the landmark file of an input field, with the page's subset file
// when one was named.
Status ReadPageSample(const LoadedFiles& files, const std::string& field, Sample& sample);

// One line of a read summary: the file name without its folder, and what the
// sample holds: "gorm.xyz: 8 landmarks, 2 dimensions, 29 observations".
std::string DescribeSample(const LoadedFiles& files, const std::string& field,
                           const Sample& sample);

// Shows the notes of a run at once and turns its end into the page outcome;
// a completed run hands its plots to the sink after the end message.
RunOutcome ToOutcome(AnalysisResult result, Dialogs& dialogs, const PlotSink& plots);

}  // namespace dravina
