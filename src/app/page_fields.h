// The fields and options of a page, described once and named by typed keys.
//
// Every field (an input, the subset, an output) and every option (a check
// box, a radio group, a text field, a file-name field) has a key: a constant
// holding its name, typed by what the field holds. A page declares its keys
// in its header (app/pages/form_page.h: form_page::kSaveFDM) and uses them
// wherever it names a field: in its description, its checks, its run, and in
// the window's layout of the page. A misspelt key is a compile error, and so
// is reading a switch as a text; the name itself is written once.
//
// The name is also the field's identity outside the program: the
// command-line option (--name) and the focus target of a refusal.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "basic/status.h"

namespace dravina {

// ---------------------------------------------------------------- keys

enum class OptionKind {
  Switch,  // a check box: bool
  Choice,  // a radio group: int, the index of the selected item from 0
  Text,    // a text field (numbers are parsed by the run, as typed): string
  File,    // a text field holding a file name (used without outer blanks): string
};

template <OptionKind K>
struct FieldKey {
  std::string_view Name;
};

using SwitchKey = FieldKey<OptionKind::Switch>;
using ChoiceKey = FieldKey<OptionKind::Choice>;
using TextKey = FieldKey<OptionKind::Text>;
// Input, subset and output fields, and file-name options.
using FileKey = FieldKey<OptionKind::File>;

// The fields every page with a subset file or a report uses.
inline constexpr FileKey kSubsetField{"subset"};
inline constexpr FileKey kOutputField{"output"};

// A refusal of a page check: the warning, with the focus on `field`.
template <OptionKind K>
Status Refusal(FieldKey<K> field, std::string warning) {
  return Status::Warning(std::move(warning)).WithField(std::string(field.Name));
}
// The same for a refusal made elsewhere (an analysis's check of its options).
template <OptionKind K>
Status Refusal(FieldKey<K> field, Status refused) {
  return std::move(refused).WithField(std::string(field.Name));
}

// ---------------------------------------------------------------- fields

// What a file field names. The window's file dialog lists files of the
// field's kind first.
enum class FileKind {
  Landmark,  // landmark data (.xyz, .mxyz)
  Matrix,    // matrix files (distances, form and growth matrices, Sigma K)
  Subset,    // subset files
  Report,    // reports
};

// An input file. `Missing` is the warning for an empty name (no name check
// when it is empty); `Access` the warning when the file cannot be opened.
struct InputField {
  InputField(FileKey key, std::string caption, std::string missing, std::string access,
             FileKind type = FileKind::Landmark)
      : Name(key.Name),
        Caption(std::move(caption)),
        Missing(std::move(missing)),
        Access(std::move(access)),
        FileType(type) {}

  std::string Name;
  std::string Caption;  // "Name of NUMERATOR Input File:"
  std::string Missing;  // "Numerator input file name not specified"
  std::string Access;   // "NUMERATOR input file access error"
  FileKind FileType;
};

// The optional subset file of a page.
struct SubsetField {
  std::string Name{kSubsetField.Name};
  std::string Caption = "Name of SUBSET File:";
  std::string Access = "Subset file access error";
};

// An output file. The report field is created by Run and receives the
// header; other output fields (a data file) are written by the run function.
struct OutputField {
  std::string Name{kOutputField.Name};
  std::string Caption = "Name of OUTPUT File:";
  std::string Missing = "Output file name not specified";            // empty: no name check
  std::string Overwrite = "Output file already exists! Overwrite?";  // empty: never asks
  bool AskAgainInRun = false;                       // the question is asked by Run too
  std::string Access = "Output file access error";  // the file cannot be created
  bool Report = true;
  FileKind FileType = FileKind::Report;  // what a non-report output holds
};

// ---------------------------------------------------------------- options

using OptionValue = std::variant<bool, int, std::string>;

struct ChoiceItem {
  std::string Id;       // "denominator": the value accepted on the command line
  std::string Caption;  // "Denominator"
};

struct OptionSpec {
  std::string Name;  // the key's name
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
  // Window: a sub-field of a switch, available only while that switch's
  // check box is ticked (an enabling option follows the switch it enables).
  std::string Follows;
  FileKind FileType = FileKind::Matrix;  // a file option: what its file holds
};

OptionSpec SwitchOption(SwitchKey key, std::string caption, bool on);
OptionSpec ChoiceOption(ChoiceKey key, std::string caption, std::vector<ChoiceItem> items,
                        int selected = 0);
// A text field; Reset puts back `reset` when given, otherwise `initial`.
OptionSpec TextOption(TextKey key, std::string caption, std::string initial,
                      std::optional<std::string> reset = std::nullopt);
// A file-name field among the options (a saved-result file); empty by default.
OptionSpec FileOption(FileKey key, std::string caption, FileKind type = FileKind::Matrix);

// Gives an option its command-line help text and value name.
OptionSpec Described(OptionSpec option, std::string help, std::string type = {});
// Marks a switch as set only through the value options that enable it.
OptionSpec Hidden(OptionSpec option);
// Makes a value option switch `enabled` on when it is given on the command
// line; in the window it follows that switch.
OptionSpec Enabling(OptionSpec option, SwitchKey enabled);
// Makes an option a sub-field of a switch in the window: available only
// while the switch is on ("Alpha Level" under "Compute Confidence Intervals").
OptionSpec Following(OptionSpec option, SwitchKey on);

// Removes leading and trailing blanks (and other control characters).
std::string TrimBlanks(std::string_view text);

}  // namespace dravina
