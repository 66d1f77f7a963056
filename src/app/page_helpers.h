// Helpers every analysis page uses in its read and run functions.
#pragma once

#include <string>

#include "analysis/analysis_result.h"
#include "app/dialogs.h"
#include "app/page_description.h"
#include "app/page_fields.h"
#include "app/page_values.h"
#include "app/run_settings.h"
#include "basic/random.h"
#include "basic/records.h"
#include "basic/status.h"

namespace dravina {

// Reads the landmark file of an input field, with the page's subset file
// when one was named.
Status ReadPageSample(const LoadedFiles& files, FileKey field, Sample& sample);

// One line of a read summary: the file name without its folder, and what the
// sample holds: "gorm.xyz: 8 landmarks, 2 dimensions, 29 observations".
std::string DescribeSample(const LoadedFiles& files, FileKey field, const Sample& sample);

// The subset file's name as the report states it: empty when none was given.
std::string SubsetFileName(const RunEnvironment& run);

// Shows the notes of a run at once and turns its end into the page outcome;
// a completed run hands its plots to the sink after the end message.
RunOutcome ToOutcome(AnalysisResult result, Dialogs& dialogs, const PlotSink& plots);

// The random generators of a run: from the seed when one was given,
// otherwise from the clock.
RandomGenerators MakeGenerators(const RunSettings& settings);

}  // namespace dravina
