// What a page is: a description (PageSpec) that the page cycle
// (app/page_model.h) runs the same way for the window and the command line.
//
// A description holds the page's identity (command name, tab title, report
// heading and banner), its input fields with their messages, an optional
// subset field, its output fields, its options with their defaults and Reset
// values, the run settings it takes, a check of the options, a read function
// that turns the loaded input texts into the page's records, a run function
// that calls its analysis, and what Read Data says it read (the window's
// status line). Each file field names the kind of file it takes, and an
// option may follow a switch (a sub-field, available only while the switch
// is on). The recipe for a new page is in docs/ADDING_A_PAGE.md.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/plot_data.h"
#include "app/dialogs.h"
#include "app/page_fields.h"
#include "app/page_values.h"
#include "app/run_settings.h"
#include "basic/file_access.h"
#include "basic/progress.h"
#include "basic/report.h"
#include "basic/status.h"

namespace dravina {

// Receives the plot windows' data of a completed run (the window shows them,
// the command line may export them as pictures).
using PlotSink = std::function<void(const GraphWindowData&)>;

// What a run function receives besides the page's records.
struct RunEnvironment {
  const PageValues& Values;
  const LoadedFiles& Loaded;  // the inputs as read for this run
  FileAccess& Files;          // where the run's saved files are written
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

// Everything of a page except its typed functions.
struct PageLayout {
  std::string Name;     // "estimate": the command-line sub-command
  std::string Title;    // "Est": the tab caption
  std::string Summary;  // one line for the command line's help
  std::string Heading;  // "OUTPUT FOR ESTIMATION PROCEDURE: "
  BannerVariant Banner = BannerVariant::Standard;
  // When set, chooses the banner from the values (a page with several modes).
  std::function<BannerVariant(const PageValues&)> ChooseBanner;
  std::vector<InputField> Inputs;
  std::optional<SubsetField> Subset;
  std::vector<OutputField> Outputs;
  std::vector<OptionSpec> Options;
  // The run settings the page takes (the window's Seed and Threads fields,
  // the command line's --seed and --threads), and whether a completed run
  // draws plots (the command line's --plots DIR).
  bool UsesSeed = false;
  bool UsesThreads = false;
  bool DrawsPlots = false;
  // False for pages without Read Data: Run is always available.
  bool ReadStep = true;
  // Checks of the options at the start of Run ("XYZ file name must be
  // specified"): a refusal is shown and its detail().Field gets the focus.
  std::function<Status(const PageValues&)> Check;
};

// A concrete page: its layout plus the functions that read its records
// (Data) from the loaded files and run its analysis on them.
template <typename Data>
struct PageSpec : PageLayout {
  // Reads and validates; an error status is shown and stops the operation.
  // May be empty when the loaded texts are all the page needs.
  std::function<Status(const LoadedFiles&, const PageValues&, Data&)> Read;
  std::function<RunOutcome(RunContext<Data>&)> Run;
  // What a successful Read Data read, one line per input file
  // ("gorm.xyz: 8 landmarks, 2 dimensions, 29 observations"); may be empty.
  std::function<std::vector<std::string>(const LoadedFiles&, const Data&)> Describe;
};

}  // namespace dravina
