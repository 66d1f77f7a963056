// The w:d number notation used by every report and written file: fixed point
// with exactly d decimals, rounded, right-aligned in a field of w characters
// (the sign counts in the width); a number that needs more room widens the
// field. An integer without width is written with just its digits.
#pragma once

#include <string>

namespace dravina {

std::string FormatFixed(double value, int width, int decimals);
std::string FormatInt(long long value);

// The shortest decimal text that reads back as exactly the same double
// ("12.5", "-0", "1e-07"); for files that must keep their numbers unchanged.
std::string FormatExact(double value);

}  // namespace dravina
