// The page model: one analysis page as a parameter set plus three operations,
// Read Data, Run and Reset, independent of any toolkit. The window and the
// command line drive the same model and differ only in their Dialogs and
// Progress ports.
//
// A concrete page is a description (PageSpec): its input file fields with
// their messages, an optional subset field, its output fields, its options
// with their defaults and Reset values, a read function that turns the loaded
// input texts into the page's records, and a run function. The cycle itself
// (name checks, the overwrite question, opening the inputs, the report
// header, closing the report, the end message, the state) lives here once.
//
// Read Data, in this order:
//   1. every input field with a name check, in field order: an empty name
//      gives its warning ("Input file name not specified") and stops;
//   2. every output field in order: an empty name gives its warning ("Output
//      file name not specified"); an existing file gives the question
//      ("Output file already exists! Overwrite?"), and Cancel puts the focus
//      on that field and stops (the file is not touched);
//   3. every input is loaded; a failure gives its warning ("Input file access
//      error"), puts the focus on the field and stops;
//   4. a subset name that is not empty (blanks only count as empty) is loaded
//      the same way ("Subset file access error");
//   5. the page's read function; an error it returns is shown and stops;
//   6. the page becomes Ready.
// A failed Read Data leaves the state as it was.
//
// Run: the page's option check; the overwrite question again where the page
// asks it in Run too; the inputs are loaded and read again (as in steps 3 to
// 5); only then is the report created, so a run that stops before the
// analysis leaves an existing report as it was (and an output named like an
// input cannot destroy the input before it is read); the header is written;
// the run function is called; the report is closed, the progress is reset
// and the end message is shown. From the moment the report is created the
// page is Idle again, whatever the outcome.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/dialogs.h"
#include "basic/progress.h"
#include "basic/report.h"
#include "basic/status.h"

namespace dravina {

// ---------------------------------------------------------------- fields

// An input file. `Name` identifies the field (and is the command-line option,
// --name); `Missing` is the warning for an empty name (no name check when it
// is empty); `Access` is the warning when the file cannot be opened.
struct InputField {
  std::string Name;
  std::string Caption;  // "Name of NUMERATOR Input File:"
  std::string Missing;  // "Numerator input file name not specified"
  std::string Access;   // "NUMERATOR input file access error"
};

// The optional subset file of a page.
struct SubsetField {
  std::string Name = "subset";
  std::string Caption = "Name of SUBSET File:";
  std::string Access = "Subset file access error";
};

// An output file. The report field is created by Run and receives the
// header; other output fields (a data file) are written by the run function.
struct OutputField {
  std::string Name = "output";
  std::string Caption = "Name of OUTPUT File:";
  std::string Missing = "Output file name not specified";            // empty: no name check
  std::string Overwrite = "Output file already exists! Overwrite?";  // empty: never asks
  bool AskAgainInRun = false;                       // the question is asked by Run too
  std::string Access = "Output file access error";  // the file cannot be created
  bool Report = true;
};

// ---------------------------------------------------------------- options

enum class OptionKind {
  Switch,  // a check box: bool
  Choice,  // a radio group: int, the index of the selected item from 0
  Text,    // a text field (numbers are parsed by the run, as typed): string
  File,    // a text field holding a file name (used without outer blanks): string
};

using OptionValue = std::variant<bool, int, std::string>;

struct ChoiceItem {
  std::string Id;       // "denominator": the value accepted on the command line
  std::string Caption;  // "Denominator"
};

struct OptionSpec {
  std::string Name;  // identifies the option (and is the command-line option)
  OptionKind Kind = OptionKind::Text;
  std::string Caption;
  OptionValue Initial;  // shown when the page first appears
  OptionValue Reset;    // put back by Reset
  std::vector<ChoiceItem> Choices;
  // Command line: a switch that has no option of its own (it is set through
  // the option that `Enables` it), and a value option that, when given,
  // also switches the named switch on ("--bootstrap 500" turns the test on).
  bool CommandLineHidden = false;
  std::string Enables;
  std::string CommandLineHelp;  // the help text of the option; empty: its caption
  std::string CommandLineType;  // the value's name in the help ("B", "FILE"); empty: by kind
};

// Gives an option its command-line help text and value name.
OptionSpec Described(OptionSpec option, std::string help, std::string type = {});

// Marks a switch as set only through the value options that enable it.
OptionSpec Hidden(OptionSpec option);
// Makes a value option switch `switch_name` on when it is given on the
// command line.
OptionSpec Enabling(OptionSpec option, std::string switch_name);

OptionSpec SwitchOption(std::string name, std::string caption, bool on);
OptionSpec ChoiceOption(std::string name, std::string caption, std::vector<ChoiceItem> items,
                        int selected = 0);
// A text field; Reset puts back `reset` when given, otherwise `initial`.
OptionSpec TextOption(std::string name, std::string caption, std::string initial,
                      std::optional<std::string> reset = std::nullopt);
// A file-name field among the options (a saved-result file); empty by default.
OptionSpec FileOption(std::string name, std::string caption);

// ---------------------------------------------------------------- values

// Removes leading and trailing blanks (and other control characters).
std::string TrimBlanks(std::string_view text);

// The current contents of a page's fields. Unknown names are programming
// errors and throw std::invalid_argument; so does asking for the wrong kind.
class PageValues {
 public:
  // File fields and File options: the name as used, without outer blanks.
  std::string File(std::string_view name) const;
  // File fields and File options as typed.
  const std::string& RawFile(std::string_view name) const;
  void SetFile(std::string_view name, std::string text);

  bool Switch(std::string_view name) const;
  int Choice(std::string_view name) const;
  const std::string& Text(std::string_view name) const;  // Text and File options, as typed
  const OptionValue& Option(std::string_view name) const;
  // Sets an option; the value must have the option's kind.
  void SetOption(std::string_view name, OptionValue value);

 private:
  friend class PageModel;
  struct OptionSlot {
    OptionKind Kind;
    OptionValue Value;
  };
  const OptionSlot& Slot(std::string_view name) const;
  std::map<std::string, std::string, std::less<>> files_;
  std::map<std::string, OptionSlot, std::less<>> options_;
};

// ---------------------------------------------------------------- operations

// An input file as loaded by the cycle.
struct LoadedFile {
  std::string Field;  // the field it was named in
  std::string Name;   // the file name as used
  std::string Text;   // the whole contents
};

struct LoadedFiles {
  std::vector<LoadedFile> Inputs;    // in field order
  std::optional<LoadedFile> Subset;  // when a subset name was given
  // The input of a field; throws std::invalid_argument for an unknown field.
  const LoadedFile& Input(std::string_view field) const;
};

// Settings of a run that are not page options.
struct RunSettings {
  std::optional<std::uint64_t> Seed;  // analyses that draw random numbers; none: from the clock
  int Threads = 0;                    // threads for parallel loops; 0: the default
};

// The largest number of threads a user may ask for.
inline constexpr int kMaxThreads = 1024;

// What a run function receives besides the page's records.
struct RunEnvironment {
  const PageValues& Values;
  const LoadedFiles& Files;
  Progress& RunProgress;
  Dialogs& UserDialogs;
  std::ostream& Report;  // open, header written; discards everything on pages without a report
  const RunSettings& Settings;
};

template <typename Records>
struct RunContext : RunEnvironment {
  Records& Data;  // what the page's read function produced, owned for this run
};

// How a run function ended.
class RunOutcome {
 public:
  // The analysis completed. `message` ("Analysis completed!") is shown after
  // the report is closed; `afterwards` (showing plot windows) runs after it.
  static RunOutcome Completed(std::string message, std::function<void()> afterwards = {}) {
    RunOutcome o;
    o.completed_ = true;
    o.message_ = Message{Severity::Information, std::move(message)};
    o.afterwards_ = std::move(afterwards);
    return o;
  }
  // The analysis stopped with an error. A failure status is shown after the
  // report is closed; pass none when the message was already shown.
  static RunOutcome Stopped(Status why = Status::Ok()) {
    RunOutcome o;
    if (!why.ok()) o.message_ = why.message();
    return o;
  }

  bool completed() const { return completed_; }
  const std::optional<Message>& message() const { return message_; }
  const std::function<void()>& afterwards() const { return afterwards_; }

 private:
  bool completed_ = false;
  std::optional<Message> message_;
  std::function<void()> afterwards_;
};

// A refusal of the page's option check, with the field to focus.
struct OptionCheck {
  OptionCheck() = default;
  OptionCheck(Status s) : Refusal(std::move(s)) {}  // NOLINT: implicit on purpose
  OptionCheck(Status s, std::string field) : Refusal(std::move(s)), Focus(std::move(field)) {}
  Status Refusal;
  std::string Focus;
};

// Everything of a page except its typed functions.
struct PageLayout {
  std::string Name;     // "estimation": the page's identifier and command name
  std::string Title;    // "Estimation": the tab caption
  std::string Heading;  // "OUTPUT FOR ESTIMATION PROCEDURE: "
  BannerVariant Banner = BannerVariant::Standard;
  // When set, chooses the banner from the values (a page with several modes).
  std::function<BannerVariant(const PageValues&)> ChooseBanner;
  std::vector<InputField> Inputs;
  std::optional<SubsetField> Subset;
  std::vector<OutputField> Outputs;
  std::vector<OptionSpec> Options;
  // False for pages without Read Data: Run is always available.
  bool ReadStep = true;
  // Checks of the options at the start of Run ("XYZ file name must be specified").
  std::function<OptionCheck(const PageValues&)> Check;
};

// A concrete page: its layout plus the functions that read its records
// (Data) from the loaded files and run its analysis on them.
template <typename Data>
struct PageSpec : PageLayout {
  // Reads and validates; an error status is shown and stops the operation.
  // May be empty when the loaded texts are all the page needs.
  std::function<Status(const LoadedFiles&, const PageValues&, Data&)> Read;
  std::function<RunOutcome(RunContext<Data>&)> Run;
};

enum class PageState { Idle, Ready };

enum class StepResult {
  Done,
  // A page check stopped the step: a missing name, a declined overwrite, a
  // file that cannot be opened or created, an option the page refuses.
  Refused,
  // A reader reported an error in a file, the analysis stopped with an error
  // or the report could not be written.
  Failed,
  // Run on an Idle page (Run is not available there).
  Unavailable,
};

class PageModel {
 public:
  template <typename Data>
  explicit PageModel(PageSpec<Data> spec);

  const PageLayout& layout() const { return layout_; }
  const std::string& name() const { return layout_.Name; }

  PageState state() const { return state_; }
  // Whether the option fields and Run are available.
  bool options_available() const { return state_ == PageState::Ready || !layout_.ReadStep; }

  PageValues& values() { return values_; }
  const PageValues& values() const { return values_; }
  RunSettings& settings() { return settings_; }
  const RunSettings& settings() const { return settings_; }

  StepResult ReadData(Dialogs& dialogs);
  StepResult Run(Dialogs& dialogs, Progress& progress);
  // Empties the file fields, puts back the options' Reset values, makes the
  // page Idle and puts the focus on the first input field.
  void Reset(Dialogs& dialogs);

 private:
  // The typed functions with their record type erased.
  using ErasedRead =
      std::function<Status(const LoadedFiles&, const PageValues&, std::shared_ptr<void>&)>;
  using ErasedRun = std::function<RunOutcome(void*, const RunEnvironment&)>;

  void Initialise();
  StepResult CheckNames(Dialogs& dialogs) const;
  bool AskOverwrite(const OutputField& field, Dialogs& dialogs) const;
  StepResult Load(Dialogs& dialogs, LoadedFiles& files) const;
  StepResult LoadAndRead(Dialogs& dialogs, LoadedFiles& files, std::shared_ptr<void>& data) const;
  StepResult RunLoaded(Dialogs& dialogs, Progress& progress);

  PageLayout layout_;
  ErasedRead read_;
  ErasedRun run_;
  PageValues values_;
  RunSettings settings_;
  PageState state_ = PageState::Idle;
};

template <typename Data>
PageModel::PageModel(PageSpec<Data> spec) {
  auto read = std::move(spec.Read);
  auto run = std::move(spec.Run);
  layout_ = std::move(static_cast<PageLayout&>(spec));
  read_ = [read = std::move(read)](const LoadedFiles& files, const PageValues& values,
                                   std::shared_ptr<void>& out) {
    auto data = std::make_shared<Data>();
    Status status = read ? read(files, values, *data) : Status::Ok();
    out = std::move(data);
    return status;
  };
  run_ = [run = std::move(run)](void* data, const RunEnvironment& environment) {
    RunContext<Data> context{environment, *static_cast<Data*>(data)};
    return run ? run(context) : RunOutcome::Stopped();
  };
  Initialise();
}

}  // namespace dravina
