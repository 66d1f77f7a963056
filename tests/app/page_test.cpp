/*
 * Tests the page model's cycle of Read Data, Run and Reset, mostly on a count page built from
 * CountPageSpec. Dialogs and progress are replaced by recorders that log each call as one line of
 * text. Each PageCycle test works in its own fresh temporary directory holding two inputs and a
 * subset file. It fixes the report clock and the time locale so the report's bytes can be compared
 * exactly. Tests check the step result, the logged messages in order, the page state (Idle or
 * Ready) and what is on disk. Separate tests cover the read summary of the landmark pages, key and
 * by-name value access, and TrimBlanks.
 */
#include "app/page_model.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/page_table.h"
#include "app/pages/estimation_page.h"
#include "app/pages/form_page.h"
#include "support/test_page.h"

namespace dravina {
namespace {

using namespace testing::count_page;

namespace fs = std::filesystem;
using testing::CountData;
using testing::CountPageSpec;

// Reads the whole file as bytes with no newline translation, so a report can be compared with an
// exact expected string.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode writes "\n" as is; the temporary stream is destroyed at the end of the statement,
// which flushes and closes the file before the next line of a test reads it or hands it to the
// page.
void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Records everything the page says, in order.
class RecordingDialogs : public Dialogs {
 public:
  // Each call is logged with a prefix naming its kind, so a test can compare the whole sequence of
  // messages as one vector.
  void Warning(const std::string& text) override { Log.push_back("warning: " + text); }
  void Error(const std::string& text) override { Log.push_back("error: " + text); }
  void Information(const std::string& text) override {
    Log.push_back("information: " + text);
    // The hook runs while the end message is being shown, so a test can look at the disk at that
    // moment; the full-cycle test uses it to see that the report is already complete.
    if (OnInformation) OnInformation();
  }
  bool Question(const std::string& text) override {
    Log.push_back("question: " + text);
    // Every question gets this same answer; false plays a user who declines to overwrite.
    return Answer;
  }
  // Focus requests go to the same log, so a test sees which field a warning sends the user to,
  // right after that warning.
  void FocusField(const std::string& field) override { Log.push_back("focus: " + field); }

  std::vector<std::string> Log;
  bool Answer = true;
  std::function<void()> OnInformation;
};

class RecordingProgress : public Progress {
 public:
  // Entries read "bar what n", for example start(0, 3) logs "0 start 3".
  void start(int bar, int total) override { Log.push_back(fmt(bar, "start", total)); }
  void step(int bar, int done) override { Log.push_back(fmt(bar, "step", done)); }
  void reset() override { Log.push_back("reset"); }
  static std::string fmt(int bar, const char* what, int n) {
    return std::to_string(bar) + " " + what + " " + std::to_string(n);
  }
  std::vector<std::string> Log;
};

class PageCycle : public ::testing::Test {
 protected:
  void SetUp() override {
    // Naming the directory after the test keeps tests from sharing files; removing it first clears
    // anything an earlier run left behind.
    dir_ = fs::path(::testing::TempDir()) /
           ("page_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // a.txt holds 3 lines and b.txt 1, which the count page reports as "Lines: 3 1".
    WriteFile(Path("a.txt"), "1\n2\n3\n");
    WriteFile(Path("b.txt"), "x\n");
    WriteFile(Path("keep.sub"), "subset\n");
    page_.SetClock(ReportClock::Fixed(1700000000));  // 2023-11-14 22:13:20 UTC
    // The "C" time locale keeps the time text in the report header independent of the machine's
    // settings.
    std::setlocale(LC_TIME, "C");
  }
  void TearDown() override { fs::remove_all(dir_); }

  // These full paths are what the fields receive and what the report echoes back, so expected text
  // is built from them too.
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // Names the two inputs and the report.
  void Fill(PageModel& page) const {
    // Subset is left empty, which Read Data accepts.
    page.values().SetFile(kFirst, Path("a.txt"));
    page.values().SetFile(kSecond, Path("b.txt"));
    page.values().SetFile(kOutputField, Path("report.txt"));
  }

  fs::path dir_;
  // Rebuilt for each test; tests that change the spec build their own PageModel from a modified
  // copy.
  PageModel page_{CountPageSpec()};
  RecordingDialogs dialogs_;
  RecordingProgress progress_;
};

// Every report opens with these bytes, including the blank after "PROCEDURE:"; the time line is
// what the fixed clock gives under the "C" locale, and the full-cycle test appends the analysis
// lines to it.
const char kHeader[] =
    "Dravina version 1.0.1 beta (5/31/01)\n"
    "Euclidean Distance Matrix Analysis of biological form\n"
    "\n"
    "11/14/23 22:13:20\n"
    "\n"
    "OUTPUT FOR COUNT PROCEDURE: \n"
    "\n";

// Options stay unavailable until a Read Data succeeds; alpha starts as "0.1", unlike its Reset
// value checked further down.
TEST_F(PageCycle, StartsIdleWithTheInitialOptions) {
  EXPECT_EQ(page_.state(), PageState::Idle);
  EXPECT_FALSE(page_.options_available());
  EXPECT_TRUE(page_.values().Get(kSquare));
  EXPECT_EQ(page_.values().Get(kReference), 0);
  EXPECT_EQ(page_.values().Get(kAlpha), "0.1");
  EXPECT_EQ(page_.values().File(kOutputField), "");
}

// Each case fills all four names on a fresh page, and the log shows only the first problem found:
// names are checked first input, second, output, then the files are opened. The first case proves
// checking stops at the first problem. Problems the user can correct are Refused with a warning,
// mostly plus a focus; the reader's format error is Failed with an error and no focus.
TEST_F(PageCycle, ReadDataChecksInTheOrderOfTheFields) {
  struct Case {
    const char* What;
    std::string First, Second, Subset, Output;
    std::vector<std::string> Log;
    StepResult Result;
  } cases[] = {
      {"all names empty: only the first input's warning",
       "",
       "",
       "",
       "",
       {"warning: First input file name not specified"},
       StepResult::Refused},
      {"second input empty, output empty",
       Path("a.txt"),
       "  ",
       "",
       "",
       {"warning: Second input file name not specified"},
       StepResult::Refused},
      {"output empty",
       Path("a.txt"),
       Path("b.txt"),
       "",
       " \t",
       {"warning: Output file name not specified"},
       StepResult::Refused},
      {"first input cannot be opened",
       Path("none.txt"),
       Path("none2.txt"),
       "",
       Path("r.txt"),
       {"warning: FIRST input file access error", "focus: first"},
       StepResult::Refused},
      {"second input cannot be opened",
       Path("a.txt"),
       Path("none.txt"),
       "",
       Path("r.txt"),
       {"warning: SECOND input file access error", "focus: second"},
       StepResult::Refused},
      {"subset cannot be opened",
       Path("a.txt"),
       Path("b.txt"),
       Path("none.sub"),
       Path("r.txt"),
       {"warning: Subset file access error", "focus: subset"},
       StepResult::Refused},
      {"format error from the reader",
       Path("bad.txt"),
       Path("b.txt"),
       "",
       Path("r.txt"),
       {"error: Error in input file format"},
       StepResult::Failed},
      {"blank subset counts as empty",
       Path("a.txt"),
       Path("b.txt"),
       "   ",
       Path("r.txt"),
       {},
       StepResult::Done},
      {"names are used without outer blanks",
       "  " + Path("a.txt") + " ",
       Path("b.txt"),
       " " + Path("keep.sub") + "  ",
       Path("r.txt"),
       {},
       StepResult::Done},
  };
  // Content the count reader refuses, as the format-error case expects.
  WriteFile(Path("bad.txt"), "BAD data\n");
  for (const auto& c : cases) {
    PageModel page(CountPageSpec());
    RecordingDialogs dialogs;
    page.values().SetFile(kFirst, c.First);
    page.values().SetFile(kSecond, c.Second);
    page.values().SetFile(kSubsetField, c.Subset);
    page.values().SetFile(kOutputField, c.Output);
    EXPECT_EQ(page.ReadData(dialogs), c.Result) << c.What;
    EXPECT_EQ(dialogs.Log, c.Log) << c.What;
    // Only Done moves a page to Ready; refusals and failures on a fresh page leave it Idle.
    EXPECT_EQ(page.state(), c.Result == StepResult::Done ? PageState::Ready : PageState::Idle)
        << c.What;
  }
  // The Done cases named r.txt too, yet it does not exist: the report is created only by Run.
  EXPECT_FALSE(fs::exists(Path("r.txt"))) << "Read Data never creates the report";
}

TEST_F(PageCycle, CancelOnOverwriteLeavesTheFileAndThePageAlone) {
  Fill(page_);
  WriteFile(Path("report.txt"), "previous report\n");
  dialogs_.Answer = false;
  // Declining makes Read Data refuse, sends focus to the output field and keeps the page Idle.
  EXPECT_EQ(page_.ReadData(dialogs_), StepResult::Refused);
  EXPECT_EQ(dialogs_.Log,
            (std::vector<std::string>{"question: Output file already exists! Overwrite?",
                                      "focus: output"}));
  EXPECT_EQ(page_.state(), PageState::Idle);
  EXPECT_EQ(ReadFile(Path("report.txt")), "previous report\n");

  // OK: the page reads; the file is still untouched until Run.
  dialogs_.Log.clear();
  dialogs_.Answer = true;
  // The question comes again on every Read Data while the file exists; answering yes only lets
  // reading go on.
  EXPECT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  EXPECT_EQ(dialogs_.Log,
            (std::vector<std::string>{"question: Output file already exists! Overwrite?"}));
  EXPECT_EQ(ReadFile(Path("report.txt")), "previous report\n");
}

TEST_F(PageCycle, FullCycleWritesHeaderAndAnalysisThenAnnouncesTheEnd) {
  Fill(page_);
  page_.values().SetFile(kSubsetField, Path("keep.sub"));
  page_.values().Set(kReference, 1);
  // Run before any successful Read Data is Unavailable and must not create the report.
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Unavailable);
  EXPECT_FALSE(fs::exists(Path("report.txt")));

  // ASSERT, because everything after needs the Ready state.
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  EXPECT_EQ(page_.state(), PageState::Ready);
  EXPECT_TRUE(page_.options_available());

  std::string report_at_message;
  dialogs_.OnInformation = [&] { report_at_message = ReadFile(Path("report.txt")); };
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Done);
  // Header, then the first file's name, the line counts of a.txt and b.txt (3 and 1), the subset's
  // name and the reference value 1 set above.
  const std::string expected = std::string(kHeader) + "FIRST FILE: " + Path("a.txt") +
                               "\n"
                               "Lines: 3 1\n"
                               "SUBSET FILE: " +
                               Path("keep.sub") +
                               "\n"
                               "Reference: 1\n";
  EXPECT_EQ(ReadFile(Path("report.txt")), expected);
  EXPECT_EQ(report_at_message, expected) << "the report is closed before the end message";
  EXPECT_EQ(dialogs_.Log, (std::vector<std::string>{"information: Analysis completed!"}));
  // One bar, numbered 0, started with a total of 3, stepped to 3 and reset at the end.
  EXPECT_EQ(progress_.Log,
            (std::vector<std::string>{"0 start 3", "0 step 1", "0 step 2", "0 step 3", "reset"}));
  // A finished run returns the page to Idle.
  EXPECT_EQ(page_.state(), PageState::Idle);
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Unavailable) << "a new run needs Read Data";
}

TEST_F(PageCycle, RunReadsTheFilesAgain) {
  Fill(page_);
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  // a.txt changes after Read Data; the report shows 1 line, so Run reads the files itself instead
  // of reusing what Read Data read.
  WriteFile(Path("a.txt"), "one line\n");
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Done);
  EXPECT_NE(ReadFile(Path("report.txt")).find("Lines: 1 1\n"), std::string::npos);
}

TEST_F(PageCycle, RunThatCannotReadKeepsTheOldReportAndTheReadyState) {
  Fill(page_);
  WriteFile(Path("report.txt"), "previous report\n");
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  dialogs_.Log.clear();

  WriteFile(Path("a.txt"), "BAD now\n");
  // First the reader refuses a.txt (Failed), then b.txt is missing (Refused); the log lists both
  // in that order.
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Failed);
  fs::remove(Path("b.txt"));
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Refused);
  EXPECT_EQ(dialogs_.Log,
            (std::vector<std::string>{"error: Error in input file format",
                                      "warning: SECOND input file access error", "focus: second"}));
  // Neither run touched the old report, and the page stays Ready so the user can correct the files
  // and run again.
  EXPECT_EQ(ReadFile(Path("report.txt")), "previous report\n");
  EXPECT_EQ(page_.state(), PageState::Ready);
}

TEST_F(PageCycle, FailedReadDataKeepsTheReadyState) {
  Fill(page_);
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  page_.values().SetFile(kSecond, " ");
  EXPECT_EQ(page_.ReadData(dialogs_), StepResult::Refused);
  // Unlike a fresh page, a page that was already Ready keeps that state when a later Read Data is
  // refused.
  EXPECT_EQ(page_.state(), PageState::Ready);
}

TEST_F(PageCycle, ReadSummarySaysWhatTheLastReadDataRead) {
  EXPECT_TRUE(page_.read_summary().empty());
  Fill(page_);
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  EXPECT_EQ(page_.read_summary(), (std::vector<std::string>{"first: 3 lines", "second: 1 lines"}));
  // A failed read says nothing of the files it could not read.
  WriteFile(Path("b.txt"), "BAD\n");
  EXPECT_EQ(page_.ReadData(dialogs_), StepResult::Failed);
  // Empty even though the first file read well, since the second one failed.
  EXPECT_TRUE(page_.read_summary().empty());
  WriteFile(Path("b.txt"), "x\ny\n");
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  // The last line is the second file's; it now reads 2 lines.
  EXPECT_EQ(page_.read_summary().back(), "second: 2 lines");
  page_.Reset(dialogs_);
  EXPECT_TRUE(page_.read_summary().empty());
}

// The landmark pages say what each file holds, after the subset is applied.
TEST(ReadSummary, LandmarkFilesByNameAndSize) {
  PageModel form = MakeFormPage();
  form.values().SetFile(form_page::kNumerator, std::string(DRAVINA_EXAMPLES) + "/gorm.xyz");
  form.values().SetFile(form_page::kDenominator, std::string(DRAVINA_EXAMPLES) + "/gorf.xyz");
  // Removed first so no earlier report is left from another run.
  const fs::path report = fs::path(::testing::TempDir()) / "summary_report.txt";
  fs::remove(report);
  form.values().SetFile(kOutputField, report.string());
  RecordingDialogs dialogs;
  ASSERT_EQ(form.ReadData(dialogs), StepResult::Done);
  EXPECT_EQ(form.read_summary(),
            (std::vector<std::string>{"gorm.xyz: 8 landmarks, 2 dimensions, 29 observations",
                                      "gorf.xyz: 8 landmarks, 2 dimensions, 30 observations"}));
  // With the subset, the first file's line shows 3 landmarks instead of 8; dimensions and
  // observations stay the same.
  form.values().SetFile(kSubsetField, std::string(DRAVINA_TEST_DATA) + "/keep_three.sub");
  ASSERT_EQ(form.ReadData(dialogs), StepResult::Done);
  EXPECT_EQ(form.read_summary().front(), "gorm.xyz: 3 landmarks, 2 dimensions, 29 observations");

  // The estimation page has one input, so its summary is a single line.
  PageModel estimation = MakeEstimationPage();
  estimation.values().SetFile(estimation_page::kInput,
                              std::string(DRAVINA_TEST_DATA) + "/ten_landmarks.xyz");
  estimation.values().SetFile(kOutputField, report.string());
  ASSERT_EQ(estimation.ReadData(dialogs), StepResult::Done);
  EXPECT_EQ(
      estimation.read_summary(),
      std::vector<std::string>{"ten_landmarks.xyz: 10 landmarks, 2 dimensions, 2 observations"});
}

TEST_F(PageCycle, OptionCheckRefusesBeforeAnythingIsWritten) {
  Fill(page_);
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  // Saving switched on with a blank counts file name is an option error that Run finds before it
  // opens the report.
  page_.values().Set(kSave, true);
  page_.values().SetFile(kSaveFile, "   ");
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Refused);
  EXPECT_EQ(dialogs_.Log, (std::vector<std::string>{"warning: Counts file name must be specified",
                                                    "focus: save-file"}));
  EXPECT_FALSE(fs::exists(Path("report.txt")));
  EXPECT_EQ(page_.state(), PageState::Ready);
}

TEST_F(PageCycle, StoppedAnalysisShowsItsErrorAfterClosingTheReportAndIdles) {
  Fill(page_);
  // The text "fail" as resamples makes the count analysis stop with an error, which lets the stop
  // path be tested.
  page_.values().Set(kResamples, std::string("fail"));
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Failed);
  EXPECT_EQ(dialogs_.Log, (std::vector<std::string>{"error: Variance too large"}));
  const std::string report = ReadFile(Path("report.txt"));
  // The report exists and ends with the message: 19 is the length of "Variance too large\n", 18
  // characters plus the newline.
  EXPECT_EQ(report.substr(report.size() - 19), "Variance too large\n");
  EXPECT_EQ(progress_.Log, (std::vector<std::string>{"reset"}));
  // A stopped analysis ends the run and idles the page, unlike the refusals, which keep it Ready.
  EXPECT_EQ(page_.state(), PageState::Idle);
}

TEST_F(PageCycle, ReportThatCannotBeCreatedIsRefused) {
  Fill(page_);
  // The directory does not exist, so the report cannot be created; Read Data still accepts the
  // name.
  page_.values().SetFile(kOutputField, Path("no/such/dir/report.txt"));
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Refused);
  EXPECT_EQ(dialogs_.Log,
            (std::vector<std::string>{"warning: Output file access error", "focus: output"}));
  EXPECT_EQ(page_.state(), PageState::Ready);
}

TEST_F(PageCycle, ReportWriteFailureIsAnError) {
  // /dev/full opens fine but every write fails with "No space left on device"; the test is skipped
  // where it does not exist.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "needs /dev/full";
  Fill(page_);
  page_.values().SetFile(kOutputField, "/dev/full");
  // The device already exists, so Read Data asks the overwrite question; yes lets it through.
  dialogs_.Answer = true;
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);
  // Cleared so only Run's messages are compared.
  dialogs_.Log.clear();
  EXPECT_EQ(page_.Run(dialogs_, progress_), StepResult::Failed);
  EXPECT_EQ(dialogs_.Log,
            (std::vector<std::string>{"error: Error writing /dev/full: No space left on device"}));
}

TEST_F(PageCycle, OverwriteQuestionInRunWhereThePageAsksItThere) {
  auto spec = CountPageSpec();
  // With AskAgainInRun, the overwrite question is repeated in Run for a file made after Read Data.
  spec.Outputs[0].AskAgainInRun = true;
  PageModel page(spec);
  Fill(page);
  ASSERT_EQ(page.ReadData(dialogs_), StepResult::Done);  // no file yet: no question
  WriteFile(Path("report.txt"), "made meanwhile\n");
  dialogs_.Answer = false;
  EXPECT_EQ(page.Run(dialogs_, progress_), StepResult::Refused);
  EXPECT_EQ(dialogs_.Log,
            (std::vector<std::string>{"question: Output file already exists! Overwrite?",
                                      "focus: output"}));
  // Declining in Run leaves the file as it was and keeps the page Ready.
  EXPECT_EQ(ReadFile(Path("report.txt")), "made meanwhile\n");
  EXPECT_EQ(page.state(), PageState::Ready);
}

TEST_F(PageCycle, ResetRestoresDefaultsAndEmptiesTheNames) {
  Fill(page_);
  page_.values().SetFile(kSubsetField, Path("keep.sub"));
  page_.values().SetFile(kSaveFile, "counts.txt");
  page_.values().Set(kSquare, false);
  page_.values().Set(kReference, 1);
  page_.values().Set(kAlpha, std::string("0.05"));
  ASSERT_EQ(page_.ReadData(dialogs_), StepResult::Done);

  page_.Reset(dialogs_);
  EXPECT_EQ(page_.state(), PageState::Idle);
  // RawFile is checked, the stored text with no trimming, so even leftover blanks would show.
  for (FileKey field : {kFirst, kSecond, kSubsetField, kOutputField, kSaveFile})
    EXPECT_EQ(page_.values().RawFile(field), "") << field.Name;
  EXPECT_TRUE(page_.values().Get(kSquare));
  EXPECT_EQ(page_.values().Get(kReference), 0);
  EXPECT_EQ(page_.values().Get(kResamples), "1000");
  EXPECT_EQ(page_.values().Get(kAlpha), "0.10");  // the Reset value, not the initial "0.1"
  // Reset ends by sending focus to the first input.
  EXPECT_EQ(dialogs_.Log.back(), "focus: first");
}

TEST_F(PageCycle, PageWithoutReportStillRuns) {
  auto spec = CountPageSpec();
  // A page with no output fields has no report to check or write, yet Read Data and Run still
  // succeed.
  spec.Outputs.clear();
  PageModel page(spec);
  page.values().SetFile(kFirst, Path("a.txt"));
  page.values().SetFile(kSecond, Path("b.txt"));
  ASSERT_EQ(page.ReadData(dialogs_), StepResult::Done);
  EXPECT_EQ(page.Run(dialogs_, progress_), StepResult::Done);
  EXPECT_EQ(dialogs_.Log, (std::vector<std::string>{"information: Analysis completed!"}));
}

TEST_F(PageCycle, AfterwardsRunsAfterTheEndMessage) {
  auto spec = CountPageSpec();
  // The pointer is captured so the run function, stored in a copy of the spec inside the page,
  // still writes to this fixture's dialog log.
  std::vector<std::string>* log = &dialogs_.Log;
  spec.Run = [log](RunContext<CountData>&) {
    return RunOutcome::Completed("Analysis complete!", [log] { log->push_back("plots"); });
  };
  PageModel page(spec);
  Fill(page);
  ASSERT_EQ(page.ReadData(dialogs_), StepResult::Done);
  EXPECT_EQ(page.Run(dialogs_, progress_), StepResult::Done);
  // The afterwards action runs after the end message is shown, never before it.
  EXPECT_EQ(dialogs_.Log, (std::vector<std::string>{"information: Analysis complete!", "plots"}));
}

TEST_F(PageCycle, ExceptionInTheAnalysisBecomesAnErrorMessage) {
  auto spec = CountPageSpec();
  spec.Run = [](RunContext<CountData>&) -> RunOutcome {
    // An exception from the analysis is caught by Run: its text becomes the error message and the
    // progress is reset.
    throw std::runtime_error("out of memory");
  };
  PageModel page(spec);
  Fill(page);
  ASSERT_EQ(page.ReadData(dialogs_), StepResult::Done);
  EXPECT_EQ(page.Run(dialogs_, progress_), StepResult::Failed);
  EXPECT_EQ(dialogs_.Log, (std::vector<std::string>{"error: out of memory"}));
  EXPECT_EQ(progress_.Log, (std::vector<std::string>{"reset"}));
}

TEST(PageValues, WrongNamesAndKindsAreProgrammingErrors) {
  PageModel page(CountPageSpec());
  // Keys of another page, or typed wrongly: a misspelt key does not compile,
  // but a key that is not on the page still fails loudly.
  EXPECT_THROW(page.values().SetFile(FileKey{"nonesuch"}, "x"), std::invalid_argument);
  // "alpha" is a text option; reading it with a switch key throws bad_variant_access, the value's
  // kind being checked by the variant itself.
  EXPECT_THROW((void)page.values().Get(SwitchKey{"alpha"}), std::bad_variant_access);
  EXPECT_THROW((void)page.values().File(FileKey{"square"}), std::invalid_argument);
  // By name, as the faces go: the value must have the option's kind.
  EXPECT_THROW(page.values().SetFileByName("nonesuch", "x"), std::invalid_argument);
  // By name the kind is checked too: a text for the switch "square" and a number for the text
  // "alpha" are both refused.
  EXPECT_THROW(page.values().SetOptionByName("square", std::string("on")), std::invalid_argument);
  EXPECT_THROW(page.values().SetOptionByName("alpha", 1), std::invalid_argument);
  EXPECT_THROW((void)page.values().OptionByName("nonesuch"), std::invalid_argument);
  page.values().SetFile(kSaveFile, " counts.txt ");  // a File option is a file field too
  // File gives the trimmed name, while RawFileByName returns the text as stored.
  EXPECT_EQ(page.values().File(kSaveFile), "counts.txt");
  EXPECT_EQ(page.values().RawFileByName("save-file"), " counts.txt ");
}

TEST(TrimBlanks, RemovesOuterBlanksAndControlCharacters) {
  // Tab, carriage return and newline count as blanks at the ends; the blank inside "a b" is kept.
  EXPECT_EQ(TrimBlanks("  a b \t\r\n"), "a b");
  EXPECT_EQ(TrimBlanks(" \t "), "");
  EXPECT_EQ(TrimBlanks(""), "");
}

}  // namespace
}  // namespace dravina
