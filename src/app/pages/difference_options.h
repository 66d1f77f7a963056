// The options the comparison pages (Form, Grow, and later Shape) share:
// matrix output, the bootstrap test and the confidence intervals, with
// their keys, their descriptions and how they are read into the analysis's
// DifferenceOptions.
#pragma once

#include <string>
#include <vector>

#include "analysis/comparison.h"
#include "app/page_fields.h"
#include "app/page_values.h"
#include "basic/status.h"

namespace dravina::difference_options {

inline constexpr SwitchKey kSquare{"square"};
inline constexpr SwitchKey kSorted{"sorted"};
inline constexpr SwitchKey kUnsorted{"unsorted"};
inline constexpr SwitchKey kDoBootstrap{"do-bootstrap"};
inline constexpr ChoiceKey kReference{"reference"};
inline constexpr TextKey kBootstrap{"bootstrap"};
inline constexpr SwitchKey kDoIntervals{"do-ci"};
inline constexpr ChoiceKey kIntervalMethod{"ci-method"};
inline constexpr TextKey kIntervals{"ci"};
inline constexpr TextKey kAlpha{"alpha"};

// The shared options in page order; `test_caption` is the bootstrap test's
// check box ("Form Difference Test").
std::vector<OptionSpec> Specs(const std::string& test_caption);

// Reads the options into `options` and checks them. A refusal names its
// field. `warn_empty_count`: an empty resample count of a selected test gets
// "# resamples must be specified!" (the Form page) rather than the
// whole-number warning.
Status Read(const PageValues& values, bool warn_empty_count, DifferenceOptions& options);

}  // namespace dravina::difference_options
