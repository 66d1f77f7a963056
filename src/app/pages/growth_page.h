// The Grow page: the growth difference of two groups between two ages
// (RunGrowthDifference), with the bootstrap test, confidence intervals
// (app/pages/difference_options.h) and the GDM and GMs saved as matrix files.
#pragma once

#include <array>

#include "app/page_fields.h"

namespace dravina::growth_page {

inline constexpr FileKey kOlderNumerator{"older-numerator"};
inline constexpr FileKey kYoungerNumerator{"younger-numerator"};
inline constexpr FileKey kOlderDenominator{"older-denominator"};
inline constexpr FileKey kYoungerDenominator{"younger-denominator"};
// The four samples in the order of kGrowthSampleNames.
inline constexpr std::array<FileKey, 4> kSamples = {kOlderNumerator, kYoungerNumerator,
                                                    kOlderDenominator, kYoungerDenominator};
inline constexpr SwitchKey kSaveGDMCheck{"save-gdm-check"};
inline constexpr FileKey kSaveGDM{"save-gdm"};
inline constexpr SwitchKey kSaveGMCheck{"save-gm-check"};
inline constexpr FileKey kSaveGMNumerator{"save-gm-numerator"};
inline constexpr FileKey kSaveGMDenominator{"save-gm-denominator"};

}  // namespace dravina::growth_page
