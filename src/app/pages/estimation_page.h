// The Est page: the mean form and Sigma K of one sample (RunEstimation),
// optionally saved as files other pages read back.
#pragma once

#include "app/page_fields.h"

namespace dravina::estimation_page {

inline constexpr FileKey kInput{"input"};
inline constexpr SwitchKey kSaveMeanCheck{"save-mean-check"};
inline constexpr FileKey kSaveMean{"save-mean"};
inline constexpr SwitchKey kSaveFormMatrixCheck{"save-form-matrix-check"};
inline constexpr FileKey kSaveFormMatrix{"save-form-matrix"};
inline constexpr SwitchKey kSaveSigmaCheck{"save-sigma-check"};
inline constexpr FileKey kSaveSigma{"save-sigma"};

}  // namespace dravina::estimation_page
