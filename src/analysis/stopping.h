// How an analysis stops on an error: the paragraph its report gets, and the
// stopped result whose error the page shows after the report is closed.
//
// Two paragraphs exist. A failed mean form estimation gets the estimation
// paragraph (the variance-too-large error its own, naming the landmark the
// failure's detail carries); every other error the plain one:
//   ERROR:  <message>
//           The analysis was terminated.
#pragma once

#include <ostream>
#include <string>

#include "analysis/analysis_result.h"
#include "basic/progress.h"
#include "basic/status.h"

namespace dravina {

// The paragraph of a "Variance too large" error at the landmark `label`.
void WriteVarianceTooLargeReport(std::ostream& report, const std::string& label);

// The paragraph of a failed mean form estimation (EstimateMeanForm's error).
void WriteEstimationFailure(std::ostream& report, const Status& failure);

// Stops after a failed mean form estimation: its paragraph, its error.
AnalysisResult StopOnEstimationFailure(std::ostream& report, Progress& progress,
                                       const Status& failure);

// Stops with the plain paragraph and `failure`'s text as the error.
AnalysisResult StopAnalysis(std::ostream& report, Progress& progress, const Status& failure);
AnalysisResult StopAnalysis(std::ostream& report, Progress& progress, const std::string& text);

// Stops after a failed resampling loop: the estimation paragraph when the
// estimation of a pseudo-sample failed (the failure has a Cause), the plain
// one otherwise (coincident landmarks in a resampled mean form).
AnalysisResult StopOnResampleFailure(std::ostream& report, Progress& progress,
                                     const Status& failure);

}  // namespace dravina
