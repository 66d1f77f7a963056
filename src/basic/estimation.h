// Mean form and Sigma K of one sample by the method of moments (Lele 1993).
//
// The mean form comes from the inter-landmark distances only: the moments of
// each squared distance across the observations (basic/moments.h) give a
// squared distance of the mean form corrected for the perturbation variance;
// principal coordinates (basic/principal_coordinates.h) turn that matrix
// back into coordinates. Sigma K follows from the mean outer-product matrix
// and the mean form.
//
// The estimators run inside resampling loops thousands of times: pass the
// caller's EstimationWorkspace (one per thread) and a successful call
// allocates nothing. Overloads without a workspace create one per call.
//
// Failures come back as a Status with the exact text for the user and typed
// detail (detail().Why, and for a variance-too-large error the landmark and
// its label); nothing here writes a report or shows a message.
#pragma once

#include <string>

#include "basic/estimation_workspace.h"
#include "basic/form_geometry.h"
#include "basic/principal_coordinates.h"
#include "basic/records.h"
#include "basic/status.h"

namespace dravina {

// What EstimateMeanForm fills. Resampling loops that only use the mean form
// and its form matrix skip the mean outer product (needed only by
// EstimateSigmaK) and so half of the divisions over the observations.
enum class MeanFormParts { All, WithoutMeanOuter };

// Estimates the mean form: centres every observation in place, then fills
// MeanForm, MeanFormMatrix and (unless told otherwise) MeanOuter, all sized by
// the caller (Sample::SizeEstimates). With WithoutMeanOuter, MeanOuter is not
// touched on success. On failure the three are cleared to 0 and the error
// says why:
//   Cause::InvalidSample     N < 1, K < 2, D not 2 or 3, unsized arrays,
//                            coordinates that are not finite numbers;
//   Cause::VarianceTooLarge  a corrected squared distance has a negative
//                            radicand; the text is VarianceTooLargeMessage and
//                            the detail names the landmark and its label;
//   Cause::NoConvergence     the eigen decomposition did not converge.
Status EstimateMeanForm(Sample& sample, EstimationWorkspace& ws,
                        MeanFormParts parts = MeanFormParts::All);
Status EstimateMeanForm(Sample& sample);

// Estimates Sigma K from MeanForm and MeanOuter (EstimateMeanForm first):
// SigmaK the improved estimate, SigmaKFurther the further-improved
// (positive semi-definite) one; returns the rank, the number of eigenvalues
// of the improved estimate kept. An eigenvalue counts as 0 when it is not
// greater than 1e-12 * max(1, largest eigenvalue). On failure both matrices
// are cleared.
Result<int> EstimateSigmaK(Sample& sample, EstimationWorkspace& ws);
Result<int> EstimateSigmaK(Sample& sample);

// "Variance too large!  Problem is with landmark: " followed by the label.
std::string VarianceTooLargeMessage(const std::string& label);

}  // namespace dravina
