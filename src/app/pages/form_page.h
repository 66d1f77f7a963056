// The Form page: the form difference of a NUMERATOR and a DENOMINATOR sample
// (RunFormDifference), with the bootstrap test, confidence intervals
// (app/pages/difference_options.h) and the FDM saved as a matrix file.
#pragma once

#include "app/page_fields.h"

namespace dravina::form_page {

inline constexpr FileKey kNumerator{"numerator"};
inline constexpr FileKey kDenominator{"denominator"};
inline constexpr SwitchKey kSaveFDMCheck{"save-fdm-check"};
inline constexpr FileKey kSaveFDM{"save-fdm"};

}  // namespace dravina::form_page
