/*
 * Tests the report paragraphs written when an analysis stops. The variance-too-large paragraph
 * must match the expected text exactly. StopOnResampleFailure must pick its paragraph from the
 * failure's cause, stop with the failure's text as the error, keep its detail and reset the
 * progress exactly once.
 */
#include "analysis/stopping.h"

#include <gtest/gtest.h>

#include <sstream>

namespace dravina {
namespace {

TEST(WriteVarianceTooLargeReport, Paragraph) {
  std::ostringstream out;
  // The label is inserted exactly as given, trailing padding included, right before the period.
  WriteVarianceTooLargeReport(out, "LND_3   ");
  EXPECT_EQ(out.str(),
            "ERROR:  The program has produced a \"Variance too large\" error\n"
            "        in mean-form estimation and the analysis was terminated.\n"
            "        The problem appears to be with landmark LND_3   .\n"
            "\n"
            "        This error often occurs because the variation in at least one\n"
            "        observation is too large relative to the interlandmark\n"
            "        distances (see Eq. xxx of Lele, 1993).\n"
            "\n"
            "        Please check the data for outliers.\n"
            "\n");
}

// A failed resampling loop: a failed estimation of a pseudo-sample (it has a
// Cause) gets the estimation paragraph, anything else the plain one; both
// stop with the failure's text as the error, the progress reset.
TEST(StopOnResampleFailure, ParagraphFollowsTheCause) {
  // Only reset is overridden here, to count how many times the stop calls it.
  class CountingProgress : public Progress {
   public:
    void reset() override { ++Resets; }
    int Resets = 0;
  };
  const struct {
    Status Failure;
    const char* Paragraph;
  } cases[] = {
      {Status::Error("Variance too large!  Problem is with landmark: LND_2   ")
           .WithCause(Cause::VarianceTooLarge)
           .WithLandmark(2, "LND_2   ")
           .WithResample(17),
       "The problem appears to be with landmark LND_2   .\n"},
      {Status::Error("Eigen decomposition failed to converge (too many iterations)")
           .WithCause(Cause::NoConvergence),
       "ERROR:  Eigen decomposition failed to converge (too many iterations)\n"
       "        The mean-form estimation failed and the analysis was terminated.\n\n"},
      {Status::Error("Landmarks A and B coincide in a resampled mean form").WithResample(3),
       "ERROR:  Landmarks A and B coincide in a resampled mean form\n"
       "        The analysis was terminated.\n\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream report;
    CountingProgress progress;
    const AnalysisResult r = StopOnResampleFailure(report, progress, c.Failure);
    EXPECT_NE(report.str().find(c.Paragraph), std::string::npos) << report.str();
    EXPECT_FALSE(r.Completed());
    // The ending message carries the failure text unchanged, and the outcome keeps the failure's
    // detail, such as its landmark and resample number.
    EXPECT_EQ(r.End(), (Message{Severity::Error, c.Failure.text()}));
    EXPECT_EQ(r.Outcome.detail(), c.Failure.detail());
    EXPECT_EQ(progress.Resets, 1);
  }
}

}  // namespace
}  // namespace dravina
