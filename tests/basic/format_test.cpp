/*
 * Checks that FormatFixed right-aligns a value to width W with D decimals, and that a value wider
 * than W grows past it rather than being cut.
 */
#include "basic/format.h"

#include <gtest/gtest.h>

namespace dravina {
namespace {

TEST(FormatFixed, WidthDecimalsAndRounding) {
  struct Case {
    double Value;
    int W, D;
    const char* Text;
  };
  // Exact halves such as 0.125, -0.125 and 2.5 round away from zero; -0.0 and 1e-20 print as
  // unsigned zeros.
  const Case cases[] = {
      {3.14159, 7, 3, "  3.142"},
      {-1234.5, 7, 3, "-1234.500"},
      {0.04995004995, 8, 3, "   0.050"},
      {0.125, 4, 2, "0.13"},
      {-0.125, 5, 2, "-0.13"},
      {4.25, 0, 1, "4.3"},
      {2.5, 0, 0, "3"},
      {0.1, 8, 5, " 0.10000"},
      {-0.0, 6, 2, "  0.00"},
      {1e-20, 9, 5, "  0.00000"},
      {123456789.0, 5, 1, "123456789.0"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFixed(c.Value, c.W, c.D), c.Text) << c.Value;
  EXPECT_EQ(FormatInt(-42), "-42");
}

}  // namespace
}  // namespace dravina
