// The command-line conventions, run in-process on a small test page with
// string streams standing in for the terminal.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/page_command.h"
#include "support/test_page.h"

namespace dravina {
namespace {

using namespace testing::count_page;

namespace fs = std::filesystem;

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode keeps "\n" as written, so file contents compare byte for byte.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

struct Result {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// Stands in for the terminal state of a real run. The two flags go into Console and decide whether
// the overwrite question is asked and whether a progress bar is drawn. Typed becomes standard
// input.
struct Terminal {
  bool Input = false;  // standard input is a terminal
  bool Error = false;  // standard error is a terminal
  std::string Typed;   // what the user types
};

// Fixture with a fresh directory per test holding a.txt (3 lines), b.txt (1 line) and bad.txt,
// which the count page rejects with a format error.
class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("cli_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    WriteFile(Path("a.txt"), "1\n2\n3\n");
    WriteFile(Path("b.txt"), "x\n");
    WriteFile(Path("bad.txt"), "BAD\n");
    // SOURCE_DATE_EPOCH and the C time locale fix the clock and the date formatting, so nothing
    // the run writes follows the machine's time or the user's locale.
    setenv("SOURCE_DATE_EPOCH", "1700000000", 1);
    std::setlocale(LC_TIME, "C");
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The usual names: both inputs and the report.
  std::vector<std::string> Names() const {
    return {"--first", Path("a.txt"), "--second", Path("b.txt"), "--output", Path("r.txt")};
  }

  // Runs `dravina args...` with the count page registered.
  Result Run(std::vector<std::string> args, Terminal terminal = {}) {
    // A new CommandLine for each call, so no state carries over between runs within one test.
    CommandLine command_line;
    PageCommand& count = command_line.AddPage(PageModel(testing::CountPageSpec()));

    std::istringstream in(terminal.Typed);
    std::ostringstream out, err;
    Console console{in, out, err, terminal.Input, terminal.Error};
    // argv[0] is the program name, as a real main receives, and the array ends with nullptr. args
    // is a by-value copy, so data() gives writable char* that live until Run returns.
    args.insert(args.begin(), "dravina");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Result r;
    // argc counts the arguments without the trailing nullptr.
    r.ExitCode = command_line.Run(static_cast<int>(args.size()), argv.data(), console);
    r.Out = out.str();
    r.Err = err.str();
    // Settings and values are copied after the run so tests can check how options were mapped.
    // count stays valid because command_line is still alive.
    settings_ = count.page().settings();
    values_ = count.page().values();
    return r;
  }

  static std::vector<std::string> Join(std::vector<std::string> a,
                                       const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  fs::path dir_;
  RunSettings settings_;
  PageValues values_;
};

// "Lines: 3 1" holds the line counts of a.txt and b.txt. A default run prints the completion
// message on stderr and nothing on stdout.
TEST_F(CommandLineTest, ReadDataAndRunWriteTheReport) {
  const Result r = Run(Join({"count"}, Names()));
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Err, "Analysis completed!\n");
  EXPECT_EQ(r.Out, "");
  const std::string report = ReadFile(Path("r.txt"));
  EXPECT_EQ(report.substr(0, 36), "Dravina version 1.0.1 beta (5/31/01)");
  EXPECT_NE(report.find("Lines: 3 1\n"), std::string::npos);
}

// --quiet silences even the progress bar that a terminal on stderr would otherwise show.
TEST_F(CommandLineTest, QuietSaysNothingOnSuccess) {
  const Result r = Run(Join({"count", "--quiet"}, Names()), Terminal{false, true, ""});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Err, "");
}

// --check reads and validates the inputs without writing the report. It stays silent on success
// but still fails with 1 on a format error.
TEST_F(CommandLineTest, CheckReadsOnlyAndWritesNothing) {
  Result r = Run(Join({"count", "--check"}, Names()));
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Err, "");
  EXPECT_FALSE(fs::exists(Path("r.txt")));

  r = Run({"count", "--check", "--first", Path("bad.txt"), "--second", Path("b.txt"), "--output",
           Path("r.txt")});
  EXPECT_EQ(r.ExitCode, 1);
  EXPECT_EQ(r.Err, "error: Error in input file format\n");
}

// Exit 2 with "warning:" is for names, files and option checks that stop the run before analysis.
// Exit 1 with "error:" is for a format error or a failed analysis; "--resamples fail" makes the
// test page stop. With no names at all, only the first missing one is reported.
TEST_F(CommandLineTest, MessagesAndExitStatusOfEveryOutcome) {
  struct Case {
    const char* What;
    std::vector<std::string> Args;
    int ExitCode;
    std::string Err;
  } cases[] = {
      {"missing names: only the first message",
       {"count"},
       2,
       "warning: First input file name not specified\n"},
      {"blank name counts as missing",
       {"count", "--first", Path("a.txt"), "--second", "  "},
       2,
       "warning: Second input file name not specified\n"},
      {"missing output name",
       {"count", "--first", Path("a.txt"), "--second", Path("b.txt")},
       2,
       "warning: Output file name not specified\n"},
      {"input that cannot be opened",
       {"count", "--first", Path("none.txt"), "--second", Path("b.txt"), "--output", Path("r.txt")},
       2,
       "warning: FIRST input file access error\n"},
      {"subset that cannot be opened", Join({"count", "--subset", Path("none.sub")}, Names()), 2,
       "warning: Subset file access error\n"},
      {"format error",
       {"count", "--first", Path("a.txt"), "--second", Path("bad.txt"), "--output", Path("r.txt")},
       1,
       "error: Error in input file format\n"},
      {"analysis stopped", Join({"count", "--resamples", "fail"}, Names()), 1,
       "error: Variance too large\n"},
      {"option check of the page", Join({"count", "--save"}, Names()), 2,
       "warning: Counts file name must be specified\n"},
      {"report cannot be created",
       {"count", "--first", Path("a.txt"), "--second", Path("b.txt"), "--output",
        Path("no/dir/r.txt")},
       2,
       "warning: Output file access error\n"},
  };
  for (const auto& c : cases) {
    // Removing the report first keeps a report from an earlier case from raising the overwrite
    // question.
    fs::remove(Path("r.txt"));
    const Result r = Run(c.Args);
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.What;
    EXPECT_EQ(r.Err, c.Err) << c.What;
  }
}

// Each command is wrong in its wording rather than its data. The cases are an unknown option or
// sub-command, a stray argument, a value outside a choice, a non-number or negative seed, zero or
// non-number threads, and an option without its value. All exit 2 before any report exists.
TEST_F(CommandLineTest, UsageErrorsExitWithTwo) {
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"--bogus"},
           {"count", "--bogus"},
           {"count", "stray"},
           {"nonesuch"},
           {"count", "--reference", "both"},
           {"count", "--seed", "abc"},
           {"count", "--seed", "-3"},
           {"count", "--threads", "0"},
           {"count", "--threads", "many"},
           {"count", "--first"},
       }) {
    const Result r = Run(args);
    EXPECT_EQ(r.ExitCode, 2) << args.back();
    EXPECT_EQ(r.Err.rfind("error: ", 0), 0u) << r.Err;
    EXPECT_FALSE(fs::exists(Path("r.txt")));
  }
}

// --seed and --threads are read as the window reads its fields: one rule,
// one message, here as a usage error.
TEST_F(CommandLineTest, RunSettingsAreReadAsInTheWindow) {
  // 4294967296 is 2^32, one past the largest seed. The blanks around 1025 are accepted, and only
  // the 1 to 1024 range check fails.
  Result r = Run(Join({"count", "--seed", "4294967296"}, Names()));
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_EQ(r.Err,
            "error: --seed: Seed must be a whole number from 0 to 4294967295\n"
            "Run with --help for more information.\n");
  r = Run(Join({"count", "--threads", " 1025 "}, Names()));
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_EQ(r.Err.rfind("error: --threads: Threads must be a whole number from 1 to 1024\n", 0), 0u)
      << r.Err;
  EXPECT_FALSE(fs::exists(Path("r.txt")));
}

// A default Terminal has no input terminal, so the question is answered no at once, the message
// says so, and the old report stays. --force answers yes.
TEST_F(CommandLineTest, OverwriteIsRefusedWithoutATerminalUnlessForced) {
  WriteFile(Path("r.txt"), "previous\n");
  Result r = Run(Join({"count"}, Names()));
  EXPECT_EQ(r.ExitCode, 2);
  EXPECT_EQ(r.Err,
            "Output file already exists! Overwrite? no (standard input is not a terminal; "
            "--force answers yes)\n");
  EXPECT_EQ(ReadFile(Path("r.txt")), "previous\n");

  r = Run(Join({"count", "--force"}, Names()));
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(ReadFile(Path("r.txt")), "previous\n");
}

// Only y or yes count as consent, ignoring case and surrounding blanks. An empty line, n, end of
// input and extra words all refuse with exit 2 and leave the file as it was. The "[y/N]" prompt
// appears because Input is a terminal.
TEST_F(CommandLineTest, OverwriteIsAskedOnATerminal) {
  struct Case {
    std::string Typed;
    int ExitCode;
  } cases[] = {{"y\n", 0}, {" YES \n", 0}, {"\n", 2}, {"n\n", 2}, {"", 2}, {"yes please\n", 2}};
  for (const auto& c : cases) {
    WriteFile(Path("r.txt"), "previous\n");
    const Result r = Run(Join({"count", "--quiet"}, Names()), Terminal{true, false, c.Typed});
    EXPECT_EQ(r.ExitCode, c.ExitCode) << c.Typed;
    EXPECT_EQ(r.Err.rfind("Output file already exists! Overwrite? [y/N] ", 0), 0u) << r.Err;
    EXPECT_EQ(ReadFile(Path("r.txt")) == "previous\n", c.ExitCode != 0) << c.Typed;
  }
}

// With AskAgainInRun the output is checked again during the run. Only one answer is supplied and
// the prompt appears once, so the answer given before the run also settles the later check.
TEST_F(CommandLineTest, QuestionAskedAgainInRunIsAnsweredOnce) {
  CommandLine command_line;
  auto spec = testing::CountPageSpec();
  spec.Outputs[0].AskAgainInRun = true;
  command_line.AddPage(PageModel(spec));
  WriteFile(Path("r.txt"), "previous\n");
  std::istringstream in("y\n");  // one answer only
  std::ostringstream out, err;
  Console console{in, out, err, true, false};
  std::vector<std::string> args = Join({"dravina", "count", "--quiet"}, Names());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(command_line.Run(static_cast<int>(argv.size()), argv.data(), console), 0);
  EXPECT_EQ(err.str(), "Output file already exists! Overwrite? [y/N] ");
}

// Option values land in the page model as the window would hold them. --reference Denominator
// selects index 1, numbers stay as text, and the padded --save-file name is trimmed. --check lets
// the model be inspected without writing a report.
TEST_F(CommandLineTest, PageOptionsMapOntoThePageModel) {
  Result r = Run(
      Join({"count", "--check", "--no-square", "--reference", "Denominator", "--resamples", "250",
            "--alpha", "0.05", "--save-file", " c.txt ", "--seed", "42", "--threads", "3"},
           Names()));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_FALSE(values_.Get(kSquare));
  EXPECT_EQ(values_.Get(kReference), 1);
  EXPECT_EQ(values_.Get(kResamples), "250");
  EXPECT_EQ(values_.Get(kAlpha), "0.05");
  EXPECT_EQ(values_.File(kSaveFile), "c.txt");
  EXPECT_EQ(settings_.Seed, std::optional<std::uint32_t>(42));
  EXPECT_EQ(settings_.Threads, 3);

  // Options not given keep the page's defaults; the last of --x/--no-x wins.
  r = Run(Join({"count", "--check", "--no-square", "--square"}, Names()));
  ASSERT_EQ(r.ExitCode, 0) << r.Err;
  EXPECT_TRUE(values_.Get(kSquare));
  EXPECT_EQ(values_.Get(kReference), 0);
  EXPECT_EQ(values_.Get(kAlpha), "0.1");
  EXPECT_FALSE(values_.Get(kSave));
  EXPECT_EQ(settings_.Seed, std::nullopt);
  EXPECT_EQ(settings_.Threads, 0);
}

// With UsesSeed and UsesThreads off the page does not offer --seed, so giving it is a usage error
// with exit 2.
TEST_F(CommandLineTest, SeedAndThreadsOnlyWhereThePageTakesThem) {
  CommandLine command_line;
  auto spec = testing::CountPageSpec();
  spec.UsesSeed = spec.UsesThreads = false;
  command_line.AddPage(PageModel(spec));
  std::istringstream in;
  std::ostringstream out, err;
  Console console{in, out, err, false, false};
  std::vector<std::string> args = Join({"dravina", "count", "--seed", "1"}, Names());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  EXPECT_EQ(command_line.Run(static_cast<int>(argv.size()), argv.data(), console), 2);
  EXPECT_FALSE(fs::exists(Path("r.txt")));
}

// Error true means stderr is a terminal, so the bar is redrawn with "\r" and ends at 3/3 with a
// newline. The second run needs --force because the first wrote r.txt. Without a terminal, only
// the completion message appears.
TEST_F(CommandLineTest, ProgressBarOnlyOnATerminal) {
  Result r = Run(Join({"count"}, Names()), Terminal{false, true, ""});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(r.Err.find("\rbootstrap ["), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("] 3/3\n"), std::string::npos) << r.Err;

  r = Run(Join({"count", "--force"}, Names()), Terminal{false, false, ""});
  EXPECT_EQ(r.Err, "Analysis completed!\n");
}

// Page help lists the page's own options, the shared ones and their defaults; top-level help names
// the registered pages.
TEST_F(CommandLineTest, HelpListsThePageOptions) {
  Result r = Run({"count", "--help"});
  EXPECT_EQ(r.ExitCode, 0);
  for (const char* text : {"--first", "--second", "--subset", "--output", "--square", "--no-square",
                           "--reference", "--check", "--force", "--quiet", "--seed", "--threads",
                           "(default: 0.1)", "(default: numerator)"})
    EXPECT_NE(r.Out.find(text), std::string::npos) << text;
  r = Run({"--help"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_NE(r.Out.find("count"), std::string::npos);
}

// With no sub-command the program prints help unless a desktop callback is given. Then the
// callback runs with argc and argv, and its return value, here 40 + 1 = 41, becomes the exit
// status with nothing printed.
TEST_F(CommandLineTest, WithoutSubCommandTheDesktopOrTheHelp) {
  CommandLine command_line;
  std::istringstream in;
  std::ostringstream out, err;
  Console console{in, out, err, false, false};
  char name[] = "dravina";
  char* argv[] = {name, nullptr};
  EXPECT_EQ(command_line.Run(1, argv, console), 0);
  EXPECT_NE(out.str().find("Usage: dravina"), std::string::npos);

  CommandLine with_desktop;
  std::ostringstream out2;
  Console console2{in, out2, err, false, false};
  EXPECT_EQ(with_desktop.Run(1, argv, console2, [](int argc, char**) { return 40 + argc; }), 41);
  EXPECT_EQ(out2.str(), "");
}

// The bar has 30 cells, and filled cells are 30 × done / total rounded down: 1/4 gives 7 (7.5),
// 2/4 gives 15 and 3/4 gives 22 (22.5). Redraws follow the whole percentage, not the cells. Over
// 1000 steps, step 1 is still 0 % and draws nothing, while step 10 is 1 % and redraws though no
// cell fills. Counts are right-aligned to the width of the total, and a finished bar ends its
// line.
TEST(TerminalProgress, RedrawsWhenThePercentageChangesAndEndsTheLine) {
  std::ostringstream err;
  {
    TerminalProgress bar(err);
    bar.start(kIntervalBar, 4);
    for (int b = 1; b <= 4; ++b) bar.step(kIntervalBar, b);
    bar.start(kBootstrapBar, 1000);
    bar.step(kBootstrapBar, 1);  // 0 %: no redraw
    bar.step(kBootstrapBar, 10);
  }  // the open line is ended
  const std::string hashes = "##############################";
  const std::string dashes = "------------------------------";
  EXPECT_EQ(err.str(), "\rintervals [" + dashes +
                           "] 0/4"
                           "\rintervals [" +
                           hashes.substr(0, 7) + dashes.substr(0, 23) +
                           "] 1/4"
                           "\rintervals [" +
                           hashes.substr(0, 15) + dashes.substr(0, 15) +
                           "] 2/4"
                           "\rintervals [" +
                           hashes.substr(0, 22) + dashes.substr(0, 8) +
                           "] 3/4"
                           "\rintervals [" +
                           hashes +
                           "] 4/4\n"
                           "\rbootstrap [" +
                           dashes +
                           "]    0/1000"
                           "\rbootstrap [" +
                           dashes + "]   10/1000\n");
}

}  // namespace
}  // namespace dravina
