/*
 * Describes the matrix, bootstrap and confidence-interval options that the comparison pages share,
 * and reads them into DifferenceOptions. Read first copies every switch and choice. It then parses
 * the resample counts and the alpha level only for the tests that are switched on. Last, it runs
 * the analysis checks. Each failure becomes a Refusal naming the field the user must correct.
 */
#include "app/pages/difference_options.h"

#include <charconv>
#include <cmath>

namespace dravina::difference_options {

namespace {

// A resample count as typed: a whole number, blanks around it allowed.
bool ParseWhole(const std::string& text, int& value) {
  // Trimming is needed because from_chars rejects leading blanks and '+': " 1000" becomes 1000,
  // while "10x" fails the end check and an out-of-range value fails through ec.
  const std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  return ec == std::errc() && end == t.data() + t.size();
}

bool ParseDecimal(const std::string& text, double& value) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // from_chars accepts "inf" and "nan", so isfinite turns them away; "0.1" passes.
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}

}  // namespace

std::vector<OptionSpec> Specs(const std::string& test_caption) {
  // Page order: each switch comes before the options that name it in Following or Enabling.
  return {
      Described(SwitchOption(kSquare, "Square Matrix", true),
                "Print the difference matrix as a square matrix"),
      Described(SwitchOption(kSorted, "Sorted Vector", true),
                "Print the matrix entries sorted by value"),
      Described(SwitchOption(kUnsorted, "Unsorted Vector", true),
                "Print the matrix entries in pair order"),
      Hidden(SwitchOption(kDoBootstrap, test_caption, false)),
      Following(
          Described(ChoiceOption(kReference, "Bootstrap Reference Sample:",
                                 {{"numerator", "Numerator"}, {"denominator", "Denominator"}}),
                    "Sample the bootstrap pseudo-samples are drawn from"),
          kDoBootstrap),
      Described(Enabling(TextOption(kBootstrap, "# Resamples:", "1000"), kDoBootstrap),
                "Run the bootstrap test with B resamples", "B"),
      Hidden(SwitchOption(kDoIntervals, "Compute Confidence Intervals", false)),
      Following(Described(ChoiceOption(kIntervalMethod, "Resampling Method:",
                                       {{"nonparametric", "Nonparametric Bootstrap"},
                                        {"parametric", "Parametric (Monte Carlo)"}}),
                          "Resampling of the confidence intervals"),
                kDoIntervals),
      Described(Enabling(TextOption(kIntervals, "# Resamples:", "1000"), kDoIntervals),
                "Compute confidence intervals from M resamples", "M"),
      Following(Described(TextOption(kAlpha, "Alpha Level:", "0.1", "0.10"),
                          "Alpha level of the two-sided intervals", "A"),
                kDoIntervals),
  };
}

// The caller's `o` is filled in place, so a count left unparsed keeps the value `o` already held.
Status Read(const PageValues& v, bool warn_empty_count, DifferenceOptions& o) {
  o.Square = v.Get(kSquare);
  o.Sorted = v.Get(kSorted);
  o.Unsorted = v.Get(kUnsorted);
  o.Bootstrap = v.Get(kDoBootstrap);
  o.Reference = v.Get(kReference);
  o.Intervals = v.Get(kDoIntervals);
  o.Method = v.Get(kIntervalMethod);
  if (o.Bootstrap) {
    // Only with warn_empty_count does an empty or blank count get this message; otherwise it fails
    // ParseWhole and gets the whole-number message.
    if (warn_empty_count && TrimBlanks(v.Get(kBootstrap)).empty())
      return Refusal(kBootstrap, "# resamples must be specified!");
    if (!ParseWhole(v.Get(kBootstrap), o.B))
      return Refusal(kBootstrap, "Number of bootstrap resamples must be a whole number");
  }
  // Alpha is parsed only alongside the interval count, so a bad alpha with intervals off is never
  // refused here.
  if (o.Intervals) {
    if (!ParseWhole(v.Get(kIntervals), o.M))
      return Refusal(kIntervals, "Number of confidence-interval resamples must be a whole number");
    if (!ParseDecimal(v.Get(kAlpha), o.Alpha))
      return Refusal(kAlpha, "Alpha level must be a decimal number");
  }
  // These checks run whether or not the tests are on, and in this order, so the first failing one
  // decides which field is named; interval bounds are reported against the interval count.
  if (Status s = CheckBootstrapResamples(o); !s) return Refusal(kBootstrap, std::move(s));
  if (Status s = CheckIntervalResamples(o); !s) return Refusal(kIntervals, std::move(s));
  if (Status s = CheckAlphaLevel(o); !s) return Refusal(kAlpha, std::move(s));
  if (Status s = CheckIntervalBounds(o); !s) return Refusal(kIntervals, std::move(s));
  return Status::Ok();
}

}  // namespace dravina::difference_options
