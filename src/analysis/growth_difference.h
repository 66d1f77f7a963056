// Growth difference analysis: compares the growth of two groups between two
// ages. The growth matrix of a group is the ratio of its older to its younger
// form matrix; the growth difference matrix (GDM) is the ratio of the
// numerator's growth matrix to the denominator's, summarised by its max/min
// statistic G, with the bootstrap test and confidence intervals of the form
// difference analysis.
#pragma once

#include <array>
#include <ostream>
#include <string>

#include "analysis/analysis_result.h"
#include "analysis/comparison.h"
#include "basic/file_access.h"
#include "basic/progress.h"
#include "basic/random.h"
#include "basic/records.h"

namespace dravina {

// Samples in the order older numerator, younger numerator, older
// denominator, younger denominator.
inline const std::array<std::string, 4> kGrowthSampleNames = {
    "OLDER NUMERATOR", "YOUNGER NUMERATOR", "OLDER DENOMINATOR", "YOUNGER DENOMINATOR"};

struct GrowthDifferenceInputs {
  std::array<std::string, 4> Files;  // in the order of kGrowthSampleNames
  std::string SubsetFile;            // empty: none
};

struct GrowthDifferenceOptions : DifferenceOptions {
  std::string GDMFile;            // empty: the GDM is not saved
  std::string NumeratorGMFile;    // empty: not saved
  std::string DenominatorGMFile;  // empty: not saved
};

void WriteGrowthHeader(std::ostream& report, const GrowthDifferenceInputs& inputs,
                       const std::array<const Sample*, 4>& samples);

AnalysisResult RunGrowthDifference(const std::array<Sample*, 4>& samples,
                                   const GrowthDifferenceOptions& options, RandomGenerators& rng,
                                   Progress& progress, std::ostream& report, FileAccess& files);

}  // namespace dravina
