// Form difference analysis: compares the mean forms of a NUMERATOR and a
// DENOMINATOR sample through the form difference matrix (FDM, ratios of
// corresponding inter-landmark distances), its max/min statistic T, an
// optional bootstrap test of T under the null hypothesis of equal forms, and
// optional marginal confidence intervals of every FDM entry.
#pragma once

#include <ostream>
#include <string>

#include "analysis/analysis_result.h"
#include "analysis/comparison.h"
#include "basic/file_access.h"
#include "basic/progress.h"
#include "basic/random.h"
#include "basic/records.h"

namespace dravina {

struct FormDifferenceInputs {
  std::string NumeratorFile, DenominatorFile, OutputFile, SubsetFile;  // subsetFile empty: none
};

struct FormDifferenceOptions : DifferenceOptions {
  bool SaveFDM = false;
  std::string FDMFile;
  std::string FDMTitle = "Form-difference matrix";
};

// The report lines that follow the page heading: files, titles and counts.
void WriteFormHeader(std::ostream& report, const FormDifferenceInputs& inputs,
                     const Sample& numerator, const Sample& denominator);

// Runs the analysis after the report header. The samples must have passed
// CheckComparableSamples and the options CheckDifferenceOptions; their
// estimation fields are sized here.
AnalysisResult RunFormDifference(Sample& numerator, Sample& denominator,
                                 const FormDifferenceOptions& options, RandomGenerators& rng,
                                 Progress& progress, std::ostream& report, FileAccess& files);

}  // namespace dravina
