// Estimation analysis: the mean form and Sigma K of one sample, reported and
// optionally saved as files that other pages read back (the mean form as an
// MXYZ landmark file, the form matrix as an FM file, Sigma K as an SVCV file).
#pragma once

#include <ostream>
#include <string>

#include "analysis/analysis_result.h"
#include "basic/file_access.h"
#include "basic/records.h"

namespace dravina {

struct EstimationInputs {
  std::string InputFile, OutputFile, SubsetFile;  // subsetFile empty: none
};

struct EstimationOptions {
  bool SaveMeanForm = false;
  bool SaveFormMatrix = false;
  bool SaveSigmaK = false;
  std::string MeanFormFile, FormMatrixFile, SigmaKFile;
  std::string MeanFormTitle = "XY(Z) coordinates of mean form";
  std::string FormMatrixTitle = "Form matrix";
  std::string SigmaKTitle = "Sigma K* matrix (further-improved estimate)";
};

// The report lines that follow the page heading.
void WriteEstimationHeader(std::ostream& report, const EstimationInputs& inputs,
                           const Sample& sample);

// Estimates and reports. A saved file is written only once its contents are
// known: a failed estimation leaves every save file untouched, and a file
// that cannot be created gives its access warning ("XYZ file access error",
// "FM file access error", "VCV file access error") while the run goes on.
AnalysisResult RunEstimation(Sample& sample, const EstimationOptions& options, std::ostream& report,
                             FileAccess& files);

}  // namespace dravina
