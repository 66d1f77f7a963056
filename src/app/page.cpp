/*
 * Implements the page model: builders for option specs, PageValues lookups that throw on unknown
 * names, and the Read Data, Run and Reset cycle. Read Data and Run both go through LoadAndRead,
 * which loads the input files and then calls the type-erased read function. Run then creates the
 * report, writes its header, calls the type-erased run function and closes the report. A write
 * failure is shown instead of the run's own message. Exceptions in either operation become an
 * error dialog and a Failed result.
 */
#include "app/page.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <streambuf>
#include <system_error>

#include "basic/text_input.h"

namespace dravina {

namespace {

// Never returns, so lookups that end with it need no return statement.
[[noreturn]] void Unknown(std::string_view what, std::string_view name) {
  throw std::invalid_argument(std::string(what) + " '" + std::string(name) +
                              "' is not on this page");
}

// Any string is reported as Text; File cannot be told apart by the value alone.
OptionKind KindOf(const OptionValue& value) {
  if (std::holds_alternative<bool>(value)) return OptionKind::Switch;
  if (std::holds_alternative<int>(value)) return OptionKind::Choice;
  return OptionKind::Text;
}

// A File option accepts a string because KindOf reports every string as Text. For example, kind
// File with "a.txt" matches, while kind Switch with the int 1 does not.
bool SameKind(OptionKind kind, const OptionValue& value) {
  const OptionKind held = KindOf(value);
  return held == kind || (kind == OptionKind::File && held == OptionKind::Text);
}

// A stream that accepts and drops everything: the report of a page that has none.
class NullBuffer : public std::streambuf {
 protected:
  // Returning not_eof keeps the stream from entering a fail state, so writes appear to succeed
  // while being dropped.
  int_type overflow(int_type c) override { return traits_type::not_eof(c); }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// An error number of 0 gives no system reason. For example, ("out.txt", 0) gives "Error writing
// out.txt: write error".
std::string WriteErrorText(const std::string& file, int error) {
  std::string reason =
      error != 0 ? std::error_code(error, std::generic_category()).message() : "write error";
  return "Error writing " + file + ": " + reason;
}

}  // namespace

// ---------------------------------------------------------------- options

OptionSpec SwitchOption(std::string name, std::string caption, bool on) {
  // Initial and Reset are both `on`; the remaining members follow OptionSpec's declaration order.
  return {std::move(name), OptionKind::Switch, std::move(caption), on, on, {}, false, {}, {}, {}};
}

OptionSpec ChoiceOption(std::string name, std::string caption, std::vector<ChoiceItem> items,
                        int selected) {
  return {std::move(name),
          OptionKind::Choice,
          std::move(caption),
          selected,
          selected,
          std::move(items),
          false,
          {},
          {},
          {}};
}

OptionSpec TextOption(std::string name, std::string caption, std::string initial,
                      std::optional<std::string> reset) {
  // The Reset value is copied before `initial` is moved. For example, ("n", "N", "100") resets to
  // "100", while a reset of "0" makes Reset give "0".
  std::string back = reset ? *reset : initial;
  return {std::move(name),
          OptionKind::Text,
          std::move(caption),
          std::move(initial),
          std::move(back),
          {},
          false,
          {},
          {},
          {}};
}

// Both values are empty strings, so the kind check in Initialise passes for File.
OptionSpec FileOption(std::string name, std::string caption) {
  return {std::move(name),
          OptionKind::File,
          std::move(caption),
          std::string(),
          std::string(),
          {},
          false,
          {},
          {},
          {}};
}

OptionSpec Described(OptionSpec option, std::string help, std::string type) {
  option.CommandLineHelp = std::move(help);
  option.CommandLineType = std::move(type);
  return option;
}

OptionSpec Hidden(OptionSpec option) {
  option.CommandLineHidden = true;
  return option;
}

OptionSpec Enabling(OptionSpec option, std::string switch_name) {
  option.Enables = std::move(switch_name);
  return option;
}

// ---------------------------------------------------------------- values

std::string TrimBlanks(std::string_view text) {
  // Any byte up to 32 counts as blank: space, tab, CR, LF and other control characters. The
  // unsigned cast keeps bytes above 127 from counting as negative, which would make them blank.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  // An all-blank text leaves first equal to last and gives "". For example, "  a.txt\r\n" gives
  // "a.txt".
  return std::string(text.substr(first, last - first));
}

std::string PageValues::File(std::string_view name) const { return TrimBlanks(RawFile(name)); }

const std::string& PageValues::RawFile(std::string_view name) const {
  // File fields are searched before options, so a shared name resolves to the field. An option
  // matches only when its kind is File; otherwise the lookup throws.
  if (auto it = files_.find(name); it != files_.end()) return it->second;
  if (auto it = options_.find(name); it != options_.end() && it->second.Kind == OptionKind::File)
    return std::get<std::string>(it->second.Value);
  Unknown("File field", name);
}

void PageValues::SetFile(std::string_view name, std::string text) {
  if (auto it = files_.find(name); it != files_.end()) {
    it->second = std::move(text);
    return;
  }
  if (auto it = options_.find(name); it != options_.end() && it->second.Kind == OptionKind::File) {
    it->second.Value = std::move(text);
    return;
  }
  Unknown("File field", name);
}

const PageValues::OptionSlot& PageValues::Slot(std::string_view name) const {
  auto it = options_.find(name);
  if (it == options_.end()) Unknown("Option", name);
  return it->second;
}

// A value of another alternative makes std::get throw std::bad_variant_access. ReadData and Run
// catch that as a std::exception.
bool PageValues::Switch(std::string_view name) const { return std::get<bool>(Slot(name).Value); }
int PageValues::Choice(std::string_view name) const { return std::get<int>(Slot(name).Value); }
const std::string& PageValues::Text(std::string_view name) const {
  return std::get<std::string>(Slot(name).Value);
}
const OptionValue& PageValues::Option(std::string_view name) const { return Slot(name).Value; }

void PageValues::SetOption(std::string_view name, OptionValue value) {
  auto it = options_.find(name);
  if (it == options_.end()) Unknown("Option", name);
  // This keeps a slot's value the same kind as its option. For example, a string is accepted for a
  // File option, and an int for a Switch throws.
  if (!SameKind(it->second.Kind, value))
    throw std::invalid_argument("Option '" + std::string(name) +
                                "' set with a value of another kind");
  it->second.Value = std::move(value);
}

// Linear search in field order; the first field with that name wins.
const LoadedFile& LoadedFiles::Input(std::string_view field) const {
  for (const auto& input : Inputs)
    if (input.Field == field) return input;
  Unknown("Input field", field);
}

// ---------------------------------------------------------------- the cycle

void PageModel::Initialise() {
  // operator[] inserts an empty name for each field. Fields that share a name share one entry.
  for (const auto& field : layout_.Inputs) values_.files_[field.Name];
  if (layout_.Subset) values_.files_[layout_.Subset->Name];
  for (const auto& field : layout_.Outputs) values_.files_[field.Name];
  for (const auto& option : layout_.Options) {
    // Reset values are validated here as well, because Reset writes them back without checking.
    if (!SameKind(option.Kind, option.Initial) || !SameKind(option.Kind, option.Reset))
      throw std::invalid_argument("Option '" + option.Name + "' has a default of another kind");
    values_.options_[option.Name] = PageValues::OptionSlot{option.Kind, option.Initial};
  }
}

bool PageModel::AskOverwrite(const OutputField& field, Dialogs& dialogs) const {
  const std::string name = values_.File(field.Name);
  // No question is asked when the field has none or the name is blank.
  if (field.Overwrite.empty() || name.empty()) return true;
  std::error_code error;
  // If exists fails (for example, no permission), the result is false with `error` set, so the
  // file is treated as absent and no question is asked.
  if (!std::filesystem::exists(name, error)) return true;
  if (dialogs.Question(field.Overwrite)) return true;
  dialogs.FocusField(field.Name);
  return false;
}

StepResult PageModel::CheckNames(Dialogs& dialogs) const {
  for (const auto& field : layout_.Inputs) {
    // All inputs are checked before any output. A field with an empty Missing text skips the
    // check.
    if (!field.Missing.empty() && values_.File(field.Name).empty()) {
      dialogs.Warning(field.Missing);
      return StepResult::Refused;
    }
  }
  for (const auto& field : layout_.Outputs) {
    if (!field.Missing.empty() && values_.File(field.Name).empty()) {
      dialogs.Warning(field.Missing);
      return StepResult::Refused;
    }
    // Each output's overwrite question follows its own name check, so a later output's missing
    // name is reported only after an earlier question is answered.
    if (!AskOverwrite(field, dialogs)) return StepResult::Refused;
  }
  return StepResult::Done;
}

StepResult PageModel::Load(Dialogs& dialogs, LoadedFiles& files) const {
  // The field and the trimmed name are recorded before loading, so they are set even when loading
  // fails.
  auto load = [&](const std::string& field, const std::string& access, LoadedFile& out) {
    out.Field = field;
    out.Name = values_.File(field);
    if (LoadTextFile(out.Name, out.Text)) return true;
    dialogs.Warning(access);
    dialogs.FocusField(field);
    return false;
  };
  // Sized up front so that index i matches the layout's field order.
  files.Inputs.resize(layout_.Inputs.size());
  for (std::size_t i = 0; i < layout_.Inputs.size(); ++i) {
    if (!load(layout_.Inputs[i].Name, layout_.Inputs[i].Access, files.Inputs[i]))
      return StepResult::Refused;
  }
  // A blank-only subset name leaves Subset empty, so read functions see no subset.
  if (layout_.Subset && !values_.File(layout_.Subset->Name).empty()) {
    files.Subset.emplace();
    if (!load(layout_.Subset->Name, layout_.Subset->Access, *files.Subset))
      return StepResult::Refused;
  }
  return StepResult::Done;
}

StepResult PageModel::LoadAndRead(Dialogs& dialogs, LoadedFiles& files,
                                  std::shared_ptr<void>& data) const {
  // Load problems are Refused; errors from the read function are Failed.
  if (StepResult r = Load(dialogs, files); r != StepResult::Done) return r;
  // The erased read function always stores the new records in `data`, even when it returns an
  // error.
  const Status status = read_(files, values_, data);
  if (!status.ok()) {
    dialogs.Show(status.message());
    return StepResult::Failed;
  }
  return StepResult::Done;
}

StepResult PageModel::ReadData(Dialogs& dialogs) {
  try {
    if (StepResult r = CheckNames(dialogs); r != StepResult::Done) return r;
    LoadedFiles files;
    // Read Data only validates; Run reads the files again.
    std::shared_ptr<void> data;  // released at the end of the operation
    if (StepResult r = LoadAndRead(dialogs, files, data); r != StepResult::Done) return r;
    // Only reached on success, so a failed Read Data keeps the previous state.
    state_ = PageState::Ready;
    return StepResult::Done;
  } catch (const std::exception& e) {
    dialogs.Error(e.what());
    return StepResult::Failed;
  }
}

StepResult PageModel::Run(Dialogs& dialogs, Progress& progress) {
  if (!options_available()) return StepResult::Unavailable;
  try {
    return RunLoaded(dialogs, progress);
  } catch (const std::exception& e) {
    // Also reached after the report was created, in which case the state is already Idle; the
    // ofstream's destructor closes the report.
    progress.reset();
    dialogs.Error(e.what());
    return StepResult::Failed;
  }
}

StepResult PageModel::RunLoaded(Dialogs& dialogs, Progress& progress) {
  if (layout_.Check) {
    // The option check comes before any question or file access.
    const OptionCheck check = layout_.Check(values_);
    if (!check.Refusal.ok()) {
      dialogs.Show(check.Refusal.message());
      if (!check.Focus.empty()) dialogs.FocusField(check.Focus);
      return StepResult::Refused;
    }
  }
  for (const auto& field : layout_.Outputs) {
    // Run repeats only the overwrite question of fields marked for it, and no name checks.
    if (field.AskAgainInRun && !AskOverwrite(field, dialogs)) return StepResult::Refused;
  }

  LoadedFiles files;
  std::shared_ptr<void> data;
  // Reading again picks up any change to the input files since Read Data.
  if (StepResult r = LoadAndRead(dialogs, files, data); r != StepResult::Done) return r;

  const OutputField* report_field = nullptr;
  // If several fields are marked as the report, the last one is used.
  for (const auto& field : layout_.Outputs)
    if (field.Report) report_field = &field;

  NullBuffer discard;
  std::ostream no_report(&discard);
  std::ofstream report_file;
  std::string report_name;
  if (report_field) {
    report_name = values_.File(report_field->Name);
    // Truncation happens only here, after the read succeeded, so an earlier stop leaves an
    // existing report intact.
    report_file.open(report_name, std::ios::out | std::ios::trunc);
    // Failing to create the report is Refused, and the state is still Ready.
    if (!report_file) {
      dialogs.Warning(report_field->Access);
      dialogs.FocusField(report_field->Name);
      return StepResult::Refused;
    }
  }
  state_ = PageState::Idle;
  std::ostream& report = report_field ? static_cast<std::ostream&>(report_file) : no_report;

  if (report_field) {
    const BannerVariant banner =
        layout_.ChooseBanner ? layout_.ChooseBanner(values_) : layout_.Banner;
    WriteReportHeader(report, banner, layout_.Heading);
  }
  const RunEnvironment environment{values_, files, progress, dialogs, report, settings_};
  // The records stay owned by `data` until this function returns.
  RunOutcome outcome = run_(data.get(), environment);

  bool written = true;
  int write_error = 0;
  if (report_field) {
    // errno is cleared so that a value left from earlier is not blamed. The error from flush is
    // kept if there was one; otherwise the error from close is used.
    errno = 0;
    report_file.flush();
    write_error = errno;
    report_file.close();
    if (write_error == 0) write_error = errno;
    // Whether the write succeeded is judged by the stream's failbit; errno only supplies the
    // reason.
    written = !report_file.fail();
  }
  // The progress is reset before any message is shown.
  progress.reset();
  // A write failure replaces the run's outcome, whose own message is then not shown.
  if (!written) {
    dialogs.Error(WriteErrorText(report_name, write_error));
    return StepResult::Failed;
  }
  // A run stopped without a status has no message here.
  if (outcome.message()) dialogs.Show(*outcome.message());
  if (!outcome.completed()) return StepResult::Failed;
  // The afterwards action runs only for a completed run, after its message.
  if (outcome.afterwards()) outcome.afterwards()();
  return StepResult::Done;
}

void PageModel::Reset(Dialogs& dialogs) {
  // Clears every file field: inputs, the subset and outputs. File options go back to their Reset
  // values below.
  for (auto& [name, text] : values_.files_) text.clear();
  for (const auto& option : layout_.Options) values_.options_[option.Name].Value = option.Reset;
  state_ = PageState::Idle;
  // A page without inputs gets no focus change.
  if (!layout_.Inputs.empty()) dialogs.FocusField(layout_.Inputs.front().Name);
}

}  // namespace dravina
