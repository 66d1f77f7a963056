/*
 * Implements the page cycle over a page whose record type is erased: ReadData checks names, loads
 * the input and subset texts, calls the read function and marks the page Ready; Run repeats the
 * load and read, creates the report, writes its header, calls the run function and reports the
 * end. Both turn a thrown exception into an error dialog and StepResult::Failed. The page's state
 * lives in values_, state_ and read_summary_, and every file goes through files_.
 */
#include "app/page_model.h"

#include <exception>
#include <filesystem>
#include <streambuf>
#include <system_error>

namespace dravina {

namespace {

// A stream that accepts and drops everything: the report of a page that has none.
class NullBuffer : public std::streambuf {
 protected:
  // Returning a value other than EOF tells the stream each character was accepted, so writing to a
  // page's missing report never sets the stream's failbit.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  // Reports all n characters as written, so bulk writes succeed too.
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

}  // namespace

void PageModel::Initialise() {
  // The one place the files of this page's runs are read and written through.
  files_ = std::make_shared<PlainFileAccess>();
  // Fields are registered as inputs, subset, outputs, then options; Reset is added before Initial
  // is set, so both values must match the option's kind.
  for (const auto& field : layout_.Inputs) values_.AddFile(field.Name);
  if (layout_.Subset) values_.AddFile(layout_.Subset->Name);
  for (const auto& field : layout_.Outputs) values_.AddFile(field.Name);
  for (const auto& option : layout_.Options) {
    values_.AddOption(option.Name, option.Kind, option.Reset);  // checks the Reset value's kind
    values_.SetOptionByName(option.Name, option.Initial);       // and the initial one's
  }
}

bool PageModel::AskOverwrite(const OutputField& field, Dialogs& dialogs) const {
  const std::string name = TrimBlanks(values_.RawFileByName(field.Name));
  // No question is asked when the field never asks or has no name; an empty name is left to the
  // Missing check.
  if (field.Overwrite.empty() || name.empty()) return true;
  std::error_code error;
  // An error while testing existence counts as no file, so no question is asked.
  if (!std::filesystem::exists(name, error)) return true;
  if (dialogs.Question(field.Overwrite)) return true;
  // Declining puts the focus on the field so another name can be typed; the existing file is left
  // alone.
  dialogs.FocusField(field.Name);
  return false;
}

StepResult PageModel::CheckNames(Dialogs& dialogs) const {
  auto empty = [this](const std::string& field) {
    return TrimBlanks(values_.RawFileByName(field)).empty();
  };
  for (const auto& field : layout_.Inputs) {
    // A field with an empty Missing message skips the check, so a blank name passes on to Load.
    if (!field.Missing.empty() && empty(field.Name)) {
      dialogs.Warning(field.Missing);
      return StepResult::Refused;
    }
  }
  for (const auto& field : layout_.Outputs) {
    if (!field.Missing.empty() && empty(field.Name)) {
      dialogs.Warning(field.Missing);
      return StepResult::Refused;
    }
    // Each output's overwrite question follows its own name check, so one field's warnings come
    // before the next field's.
    if (!AskOverwrite(field, dialogs)) return StepResult::Refused;
  }
  return StepResult::Done;
}

StepResult PageModel::Load(Dialogs& dialogs, LoadedFiles& files) const {
  auto load = [&](const std::string& field, const std::string& access, LoadedFile& out) {
    out.Field = field;
    out.Name = TrimBlanks(values_.RawFileByName(field));
    Result<std::string> text = files_->Read(out.Name);
    if (text) {
      out.Text = std::move(text).value();
      return true;
    }
    dialogs.Warning(access);
    dialogs.FocusField(field);
    return false;
  };
  // Inputs is sized to match layout_.Inputs, so entry i belongs to field i; the first failing
  // input stops the loading, leaving the later entries unfilled.
  files.Inputs.resize(layout_.Inputs.size());
  for (std::size_t i = 0; i < layout_.Inputs.size(); ++i) {
    if (!load(layout_.Inputs[i].Name, layout_.Inputs[i].Access, files.Inputs[i]))
      return StepResult::Refused;
  }
  // A blank subset name counts as no subset and leaves files.Subset empty.
  if (layout_.Subset && !TrimBlanks(values_.RawFileByName(layout_.Subset->Name)).empty()) {
    files.Subset.emplace();
    if (!load(layout_.Subset->Name, layout_.Subset->Access, *files.Subset))
      return StepResult::Refused;
  }
  return StepResult::Done;
}

StepResult PageModel::LoadAndRead(Dialogs& dialogs, LoadedFiles& files,
                                  std::shared_ptr<void>& data) const {
  if (StepResult r = Load(dialogs, files); r != StepResult::Done) return r;
  // read_ allocates the records itself and hands them out even when the read fails.
  const Status status = read_(files, values_, data);
  if (!status.ok()) {
    dialogs.Show(status.message());
    // An error in a file's content is Failed, not Refused, as StepResult separates page checks
    // from file contents.
    return StepResult::Failed;
  }
  return StepResult::Done;
}

StepResult PageModel::ReadData(Dialogs& dialogs) {
  try {
    // Cleared first, so a failed Read Data leaves no summary while state_ keeps its old value.
    read_summary_.clear();
    if (StepResult r = CheckNames(dialogs); r != StepResult::Done) return r;
    LoadedFiles files;
    std::shared_ptr<void> data;  // released at the end of the operation
    if (StepResult r = LoadAndRead(dialogs, files, data); r != StepResult::Done) return r;
    // Ready is set before describe_ runs, so if describing throws, the page stays Ready with an
    // empty summary.
    state_ = PageState::Ready;
    if (describe_) read_summary_ = describe_(files, data.get());
    return StepResult::Done;
  } catch (const std::exception& e) {
    dialogs.Error(e.what());
    return StepResult::Failed;
  }
}

StepResult PageModel::Run(Dialogs& dialogs, Progress& progress) {
  // On an Idle page that has a Read step, Run returns at once without showing any dialog.
  if (!options_available()) return StepResult::Unavailable;
  try {
    return RunLoaded(dialogs, progress);
  } catch (const std::exception& e) {
    // The normal path resets progress after closing the report; an exception skips that, so it is
    // reset here.
    progress.reset();
    dialogs.Error(e.what());
    return StepResult::Failed;
  }
}

StepResult PageModel::RunLoaded(Dialogs& dialogs, Progress& progress) {
  if (layout_.Check) {
    // The refusal is shown with its own severity; the focus moves only when the status names a
    // field.
    if (const Status refusal = layout_.Check(values_); !refusal.ok()) {
      dialogs.Show(refusal.message());
      if (!refusal.detail().Field.empty()) dialogs.FocusField(refusal.detail().Field);
      return StepResult::Refused;
    }
  }
  for (const auto& field : layout_.Outputs) {
    if (field.AskAgainInRun && !AskOverwrite(field, dialogs)) return StepResult::Refused;
  }

  LoadedFiles files;
  std::shared_ptr<void> data;
  if (StepResult r = LoadAndRead(dialogs, files, data); r != StepResult::Done) return r;

  const OutputField* report_field = nullptr;
  // If several outputs are marked as reports the last one wins; with none, the run writes into the
  // discarding stream.
  for (const auto& field : layout_.Outputs)
    if (field.Report) report_field = &field;

  // Both live on this frame, so they outlive run_, which receives only a reference to the chosen
  // stream.
  NullBuffer discard;
  std::ostream no_report(&discard);
  std::unique_ptr<OutputFile> report_file;
  if (report_field) {
    Result<std::unique_ptr<OutputFile>> created =
        files_->Create(TrimBlanks(values_.RawFileByName(report_field->Name)));
    // A report that cannot be created is Refused and leaves the state as it was, since state_ is
    // changed only after this.
    if (!created) {
      dialogs.Warning(report_field->Access);
      dialogs.FocusField(report_field->Name);
      return StepResult::Refused;
    }
    report_file = std::move(created).value();
  }
  // From here the page is Idle whatever the outcome, so another Run needs a new Read Data unless
  // the page has no Read step.
  state_ = PageState::Idle;
  std::ostream& report = report_file ? report_file->stream() : no_report;

  if (report_file) {
    const BannerVariant banner =
        layout_.ChooseBanner ? layout_.ChooseBanner(values_) : layout_.Banner;
    // Only a real report gets a header; clock_ supplies its time, so a face that sets another
    // clock fixes the date.
    WriteReportHeader(report, banner, layout_.Heading, FormatReportTime(clock_.Now()));
  }
  const RunEnvironment environment{values_, files, *files_, progress, dialogs, report, settings_};
  // data still owns the records read in this Run; run_ casts the pointer back to the page's record
  // type.
  RunOutcome outcome = run_(data.get(), environment);

  // The report is closed before any end message, so the message appears only once the file is
  // complete; a failed close is reported instead of the outcome, even a completed one.
  const Status closed = report_file ? report_file->Close() : Status::Ok();
  progress.reset();
  if (!closed) {
    dialogs.Error(closed.text());
    return StepResult::Failed;
  }
  if (outcome.message()) dialogs.Show(*outcome.message());
  // A stopped outcome shows its message, if any, and returns Failed; afterwards runs only for a
  // completed one.
  if (!outcome.completed()) return StepResult::Failed;
  if (outcome.afterwards()) outcome.afterwards()();
  return StepResult::Done;
}

void PageModel::Reset(Dialogs& dialogs) {
  // settings_ and the clock are left as they are; only file fields, options, state and summary are
  // reset.
  values_.ClearFiles();
  for (const auto& option : layout_.Options) values_.SetOptionByName(option.Name, option.Reset);
  state_ = PageState::Idle;
  read_summary_.clear();
  // A page with no input fields gets no focus change.
  if (!layout_.Inputs.empty()) dialogs.FocusField(layout_.Inputs.front().Name);
}

}  // namespace dravina
