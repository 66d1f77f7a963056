// The page cycle: one page as a parameter set plus three operations, Read
// Data, Run and Reset, independent of any toolkit. The window and the
// command line drive the same model and differ only in their Dialogs and
// Progress ports. The page itself is a description (app/page_description.h);
// the cycle (name checks, the overwrite question, loading the inputs, the
// report header, closing the report, the end message, the state) lives here
// once.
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
//   6. the page becomes Ready, and its read summary says what was read.
// A failed Read Data leaves the state as it was (and no read summary).
//
// Run: the page's option check; the overwrite question again where the page
// asks it in Run too; the inputs are loaded and read again (as in steps 3 to
// 5); only then is the report created, so a run that stops before the
// analysis leaves an existing report as it was (and an output named like an
// input cannot destroy the input before it is read); the header is written,
// dated by the model's ReportClock; the run function is called; the report is
// closed, the progress is reset and the end message is shown. From the moment
// the report is created the page is Idle again, whatever the outcome.
//
// Files: every input the cycle loads, the report it creates and every file
// the run saves go through the model's one FileAccess (basic/file_access.h),
// made in the constructor.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/dialogs.h"
#include "app/page_description.h"
#include "basic/file_access.h"
#include "basic/progress.h"
#include "basic/report_clock.h"
#include "basic/status.h"

namespace dravina {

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

  // The clock the report headers are dated with (the system clock unless
  // the face that drives the page sets another).
  void SetClock(ReportClock clock) { clock_ = clock; }
  const ReportClock& clock() const { return clock_; }

  StepResult ReadData(Dialogs& dialogs);
  StepResult Run(Dialogs& dialogs, Progress& progress);
  // Empties the file fields, puts back the options' Reset values, makes the
  // page Idle and puts the focus on the first input field.
  void Reset(Dialogs& dialogs);

  // What the last successful Read Data read (the page's Describe), until the
  // next Read Data or Reset; empty otherwise.
  const std::vector<std::string>& read_summary() const { return read_summary_; }

 private:
  // The typed functions with their record type erased.
  using ErasedRead =
      std::function<Status(const LoadedFiles&, const PageValues&, std::shared_ptr<void>&)>;
  using ErasedRun = std::function<RunOutcome(void*, const RunEnvironment&)>;
  using ErasedDescribe = std::function<std::vector<std::string>(const LoadedFiles&, const void*)>;

  void Initialise();
  StepResult CheckNames(Dialogs& dialogs) const;
  bool AskOverwrite(const OutputField& field, Dialogs& dialogs) const;
  StepResult Load(Dialogs& dialogs, LoadedFiles& files) const;
  StepResult LoadAndRead(Dialogs& dialogs, LoadedFiles& files, std::shared_ptr<void>& data) const;
  StepResult RunLoaded(Dialogs& dialogs, Progress& progress);

  PageLayout layout_;
  ErasedRead read_;
  ErasedRun run_;
  ErasedDescribe describe_;
  std::vector<std::string> read_summary_;
  PageValues values_;
  RunSettings settings_;
  ReportClock clock_ = ReportClock::System();
  std::shared_ptr<FileAccess> files_;
  PageState state_ = PageState::Idle;
};

template <typename Data>
PageModel::PageModel(PageSpec<Data> spec) {
  auto read = std::move(spec.Read);
  auto run = std::move(spec.Run);
  auto describe = std::move(spec.Describe);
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
  if (describe)
    describe_ = [describe = std::move(describe)](const LoadedFiles& files, const void* data) {
      return describe(files, *static_cast<const Data*>(data));
    };
  Initialise();
}

}  // namespace dravina
