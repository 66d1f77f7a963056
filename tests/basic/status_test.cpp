/*
 * Tests that a failing Status keeps its FailureDetail (cause, landmark number and label, resample,
 * field) through copies and moves, while Ok drops any detail put on it. It also tests that Result
 * holds either a value or a failed status and throws std::logic_error when misused.
 */
#include "basic/status.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace dravina {
namespace {

TEST(Status, DetailTravelsWithTheFailureAndNotWithASuccess) {
  const Status failure = Status::Error("Variance too large!  Problem is with landmark: LND_4   ")
                             .WithCause(Cause::VarianceTooLarge)
                             .WithLandmark(4, "LND_4   ")
                             .WithResample(12);
  EXPECT_FALSE(failure.ok());
  EXPECT_EQ(failure.severity(), Severity::Error);
  // The detail fields, in order: cause, landmark, label, resample and field, with the field left
  // empty.
  EXPECT_EQ(failure.detail(), (FailureDetail{Cause::VarianceTooLarge, 4, "LND_4   ", 12, ""}));

  Status copy = failure;  // passed on, the detail stays
  // Adding a field to a moved copy keeps the earlier landmark detail.
  const Status focused = std::move(copy).WithField("alpha");
  EXPECT_EQ(focused.detail().Landmark, 4);
  EXPECT_EQ(focused.detail().Field, "alpha");

  // Details put on Ok are dropped, so ok.detail() equals a default FailureDetail.
  const Status ok = Status::Ok().WithCause(Cause::NoConvergence).WithField("alpha");
  EXPECT_TRUE(ok.ok());
  EXPECT_EQ(ok.detail(), FailureDetail{});
}

TEST(Result, HoldsAValueOrTheFailure) {
  // A move-only value can be held.
  Result<std::unique_ptr<int>> value(std::make_unique<int>(7));
  ASSERT_TRUE(value.ok());
  EXPECT_TRUE(value.status().ok());
  EXPECT_EQ(**value, 7);

  const Result<int> failed = Status::Warning("Alpha level must be a decimal number").WithField("a");
  EXPECT_FALSE(failed.ok());
  EXPECT_EQ(failed.status().text(), "Alpha level must be a decimal number");
  EXPECT_EQ(failed.status().detail().Field, "a");
  // Asking a failed Result for its value throws instead of returning something.
  EXPECT_THROW((void)failed.value(), std::logic_error);
  // A Result built from Ok would hold neither a value nor a failure, so it throws.
  EXPECT_THROW((void)Result<int>(Status::Ok()), std::logic_error);
}

}  // namespace
}  // namespace dravina
