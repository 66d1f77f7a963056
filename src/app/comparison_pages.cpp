/*
 * Defines the Form and Growth pages. Each PageSpec lists its input files, takes the resampling
 * options shared through DifferenceOptionSpecs, and supplies three callbacks. Check validates
 * option values before a run and names the field to focus on refusal. Read loads the samples and
 * checks them against each other. Run rereads the options, writes the report header, builds the
 * generators from the run settings, and passes the samples to the analysis, converting its result
 * with ToOutcome. The Form page compares two samples, the Growth page four.
 */
#include <array>
#include <charconv>
#include <cmath>

#include "analysis/form_difference.h"
#include "analysis/growth_difference.h"
#include "app/pages.h"
#include "basic/random.h"

namespace dravina {

namespace {

// A resample count as typed: a whole number, blanks around it allowed.
bool ParseWhole(const std::string& text, int& value) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // The whole trimmed text must be consumed, so "12x" fails, and so does a value outside the int
  // range, which from_chars reports as an error. from_chars accepts a leading minus but no plus
  // sign.
  return ec == std::errc() && end == t.data() + t.size();
}

bool ParseDecimal(const std::string& text, double& value) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) return false;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
  // from_chars accepts "inf" and "nan" for a double, so isfinite is what refuses them.
  return ec == std::errc() && end == t.data() + t.size() && std::isfinite(value);
}

// The options shared by the form and growth pages.
std::vector<OptionSpec> DifferenceOptionSpecs(const std::string& test_caption) {
  // Option names are the keys later read through PageValues. The hidden switches "do-bootstrap"
  // and "do-ci" enable the count fields through Enabling.
  return {
      Described(SwitchOption("square", "Square Matrix", true),
                "Print the difference matrix as a square matrix"),
      Described(SwitchOption("sorted", "Sorted Vector", true),
                "Print the matrix entries sorted by value"),
      Described(SwitchOption("unsorted", "Unsorted Vector", true),
                "Print the matrix entries in pair order"),
      Hidden(SwitchOption("do-bootstrap", test_caption, false)),
      Described(ChoiceOption("reference", "Bootstrap Reference Sample:",
                             {{"numerator", "Numerator"}, {"denominator", "Denominator"}}),
                "Sample the bootstrap pseudo-samples are drawn from"),
      Described(Enabling(TextOption("bootstrap", "# Resamples:", "1000"), "do-bootstrap"),
                "Run the bootstrap test with B resamples", "B"),
      Hidden(SwitchOption("do-ci", "Compute Confidence Intervals", false)),
      Described(ChoiceOption("ci-method", "Resampling Method:",
                             {{"nonparametric", "Nonparametric Bootstrap"},
                              {"parametric", "Parametric (Monte Carlo)"}}),
                "Resampling of the confidence intervals"),
      Described(Enabling(TextOption("ci", "# Resamples:", "1000"), "do-ci"),
                "Compute confidence intervals from M resamples", "M"),
      Described(TextOption("alpha", "Alpha Level:", "0.1", "0.10"),
                "Alpha level of the two-sided intervals", "A"),
  };
}

// Reads the resampling options; a refusal names the field to focus.
OptionCheck ReadDifferenceOptions(const PageValues& v, bool warn_empty_count,
                                  DifferenceOptions& o) {
  // Switches and choices are always read. The counts and alpha are parsed only when their test or
  // intervals are switched on, so a disabled field may hold any text.
  o.Square = v.Switch("square");
  o.Sorted = v.Switch("sorted");
  o.Unsorted = v.Switch("unsorted");
  o.Bootstrap = v.Switch("do-bootstrap");
  o.Reference = v.Choice("reference");
  o.Intervals = v.Switch("do-ci");
  o.Method = v.Choice("ci-method");
  if (o.Bootstrap) {
    // With warn_empty_count set, as on the Form page, a blank count gets its own message. The
    // Growth page passes false, so a blank count falls through to the whole-number message below.
    if (warn_empty_count && TrimBlanks(v.Text("bootstrap")).empty())
      return {Status::Warning("# resamples must be specified!"), "bootstrap"};
    if (!ParseWhole(v.Text("bootstrap"), o.B))
      return {Status::Warning("Number of bootstrap resamples must be a whole number"), "bootstrap"};
  }
  // Alpha belongs to the intervals, so it is parsed only when do-ci is on.
  if (o.Intervals) {
    if (!ParseWhole(v.Text("ci"), o.M))
      return {Status::Warning("Number of confidence-interval resamples must be a whole number"),
              "ci"};
    if (!ParseDecimal(v.Text("alpha"), o.Alpha))
      return {Status::Warning("Alpha level must be a decimal number"), "alpha"};
  }
  DifferenceOptionField field = DifferenceOptionField::None;
  // The remaining rules are in CheckDifferenceOptions. The field it reports is mapped to a page
  // key, and any field other than Resamples or Alpha focuses the interval count.
  if (Status s = CheckDifferenceOptions(o, &field); !s) {
    switch (field) {
      case DifferenceOptionField::Resamples:
        return {s, "bootstrap"};
      case DifferenceOptionField::Alpha:
        return {s, "alpha"};
      default:
        return {s, "ci"};
    }
  }
  return {};
}

RandomGenerators MakeGenerators(const RunSettings& settings) {
  // A configured seed is narrowed to 32 bits before it reaches the generators; without a seed they
  // are default-constructed.
  if (settings.Seed) return RandomGenerators(static_cast<std::uint32_t>(*settings.Seed));
  return RandomGenerators();
}

struct FormData {
  Sample Numerator, Denominator;
};

struct GrowthData {
  std::array<Sample, 4> Samples;
};

// Page keys of the four growth inputs, indexed 0 to 3 in the order Read fills GrowthData::Samples
// and Run fills the input file names.
const std::array<std::string, 4> kGrowthFields = {"older-numerator", "younger-numerator",
                                                  "older-denominator", "younger-denominator"};

}  // namespace

PageModel MakeFormPage(PlotSink plots) {
  PageSpec<FormData> spec;
  spec.Name = "form";
  spec.Title = "Form";
  spec.Heading = "OUTPUT FOR FORM PROCEDURE: ";
  spec.Banner = BannerVariant::FullYear;
  spec.Inputs = {
      {"numerator", "Name of NUMERATOR Input File:", "Numerator input file name not specified",
       "NUMERATOR input file access error"},
      {"denominator", "Name of DENOMINATOR Input File:",
       "Denominator input file name not specified", "DENOMINATOR input file access error"},
  };
  spec.Subset = SubsetField{};
  spec.Outputs = {OutputField{}};
  spec.Options = DifferenceOptionSpecs("Form Difference Test");
  // The FDM file field is enabled only by its hidden check switch, and Check refuses that switch
  // when no file name is given.
  spec.Options.push_back(Hidden(SwitchOption("save-fdm-check", "Save FDM", false)));
  spec.Options.push_back(Described(Enabling(FileOption("save-fdm", "File:"), "save-fdm-check"),
                                   "Save the form difference matrix as an FDM matrix file"));
  spec.Check = [](const PageValues& v) -> OptionCheck {
    DifferenceOptions o;
    // The option rules run first, so a bad count or alpha is reported before a missing FDM name.
    if (OptionCheck c = ReadDifferenceOptions(v, true, o); !c.Refusal.ok()) return c;
    if (v.Switch("save-fdm-check") && v.File("save-fdm").empty())
      return {Status::Warning("FDM file name must be specified"), "save-fdm"};
    return {};
  };
  spec.Read = [](const LoadedFiles& files, const PageValues&, FormData& d) {
    if (Status s = ReadPageSample(files, "numerator", d.Numerator); !s) return s;
    if (Status s = ReadPageSample(files, "denominator", d.Denominator); !s) return s;
    // A sample that fails to read stops Read at once; only when both have been read are they
    // checked against each other.
    return CheckComparableSamples({&d.Numerator, &d.Denominator}, {"NUMERATOR", "DENOMINATOR"});
  };
  spec.Run = [plots](RunContext<FormData>& ctx) {
    const PageValues& v = ctx.Values;
    FormDifferenceOptions o;
    // The refusal is not checked here because Check has already accepted these values before the
    // run.
    ReadDifferenceOptions(v, true, o);  // checked before the run
    o.Threads = ctx.Settings.Threads;
    // The save flag and file name are copied even when the switch is off, whereas the Growth page
    // sets its file names only when their switches are on.
    o.SaveFdm = v.Switch("save-fdm-check");
    o.FdmFile = v.File("save-fdm");
    // The subset file name is passed only when a subset file was loaded; otherwise the name is
    // empty.
    FormDifferenceInputs in{v.File("numerator"), v.File("denominator"), v.File("output"),
                            ctx.Files.Subset ? v.File("subset") : std::string()};
    WriteFormHeader(ctx.Report, in, ctx.Data.Numerator, ctx.Data.Denominator);
    RandomGenerators rng = MakeGenerators(ctx.Settings);
    return ToOutcome(RunFormDifference(ctx.Data.Numerator, ctx.Data.Denominator, o, rng,
                                       ctx.RunProgress, ctx.Report),
                     ctx.UserDialogs, plots);
  };
  return PageModel(std::move(spec));
}

PageModel MakeGrowthPage(PlotSink plots) {
  PageSpec<GrowthData> spec;
  spec.Name = "growth";
  spec.Title = "Grow";
  spec.Heading = "OUTPUT FOR GROWTH PROCEDURE";
  spec.Inputs = {
      {kGrowthFields[0], "Name of OLDER NUMERATOR Input File:",
       "Older numerator input file name not specified", "OLDER NUMERATOR input file access error"},
      {kGrowthFields[1],
       "Name of YOUNGER NUMERATOR Input File:", "Younger numerator input file name not specified",
       "YOUNGER NUMERATOR input file access error"},
      {kGrowthFields[2],
       "Name of OLDER DENOMINATOR Input File:", "Older denominator input file name not specified",
       "OLDER DENOMINATOR input file access error"},
      {kGrowthFields[3], "Name of YOUNGER DENOMINATOR Input File:",
       "Younger denominator input file name not specified",
       "YOUNGER DENOMINATOR input file access error"},
  };
  spec.Subset = SubsetField{};
  OutputField output;
  // Only the Growth page's output field sets AskAgainInRun; the Form page keeps the default
  // OutputField.
  output.AskAgainInRun = true;
  spec.Outputs = {output};
  spec.Options = DifferenceOptionSpecs("Growth Difference Test");
  // The growth page first shows its interval count with a leading blank (it
  // is read as 1000); Reset puts back "1000".
  for (OptionSpec& option : spec.Options)
    if (option.Name == "ci") option.Initial = std::string(" 1000");
  spec.Options.push_back(Hidden(SwitchOption("save-gdm-check", "Save GDM", false)));
  spec.Options.push_back(Described(Enabling(FileOption("save-gdm", "GDM file:"), "save-gdm-check"),
                                   "Save the growth difference matrix as a GDM matrix file"));
  spec.Options.push_back(Hidden(SwitchOption("save-gm-check", "Save GMs", false)));
  spec.Options.push_back(
      Described(Enabling(FileOption("save-gm-numerator", "Numerator GM File:"), "save-gm-check"),
                "Save the numerator's growth matrix as a GM matrix file"));
  spec.Options.push_back(Described(
      Enabling(FileOption("save-gm-denominator", "Denominator GM File:"), "save-gm-check"),
      "Save the denominator's growth matrix as a GM matrix file"));
  spec.Check = [](const PageValues& v) -> OptionCheck {
    DifferenceOptions o;
    if (OptionCheck c = ReadDifferenceOptions(v, false, o); !c.Refusal.ok()) return c;
    if (v.Switch("save-gdm-check") && v.File("save-gdm").empty())
      return {Status::Warning("GDM file name must be specified"), "save-gdm"};
    // Refused only when both GM names are empty, so a single growth matrix file name is enough.
    if (v.Switch("save-gm-check") && v.File("save-gm-numerator").empty() &&
        v.File("save-gm-denominator").empty())
      return {Status::Warning("GM file names must be specified"), "save-gm-numerator"};
    return {};
  };
  spec.Read = [](const LoadedFiles& files, const PageValues&, GrowthData& d) {
    // Samples are read in kGrowthFields order, and the first failure is returned.
    for (int k = 0; k < 4; ++k)
      if (Status s = ReadPageSample(files, kGrowthFields[k], d.Samples[k]); !s) return s;
    return CheckComparableSamples({&d.Samples[0], &d.Samples[1], &d.Samples[2], &d.Samples[3]},
                                  {kGrowthSampleNames.begin(), kGrowthSampleNames.end()});
  };
  spec.Run = [plots](RunContext<GrowthData>& ctx) {
    const PageValues& v = ctx.Values;
    GrowthDifferenceOptions o;
    // Reads with warn_empty_count false, as Check did, ignoring the refusal that Check has already
    // ruled on.
    ReadDifferenceOptions(v, false, o);
    o.Threads = ctx.Settings.Threads;
    if (v.Switch("save-gdm-check")) o.GdmFile = v.File("save-gdm");
    if (v.Switch("save-gm-check")) {
      o.NumeratorGmFile = v.File("save-gm-numerator");
      o.DenominatorGmFile = v.File("save-gm-denominator");
    }
    GrowthDifferenceInputs in;
    for (int k = 0; k < 4; ++k) in.Files[k] = v.File(kGrowthFields[k]);
    in.SubsetFile = ctx.Files.Subset ? v.File("subset") : std::string();
    auto& s = ctx.Data.Samples;
    WriteGrowthHeader(ctx.Report, in, {&s[0], &s[1], &s[2], &s[3]});
    RandomGenerators rng = MakeGenerators(ctx.Settings);
    return ToOutcome(
        RunGrowthDifference({&s[0], &s[1], &s[2], &s[3]}, o, rng, ctx.RunProgress, ctx.Report),
        ctx.UserDialogs, plots);
  };
  return PageModel(std::move(spec));
}

}  // namespace dravina
