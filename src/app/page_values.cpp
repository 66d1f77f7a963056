/*
 * Stores a page's file fields and its options in two maps keyed by name, where lookups take a
 * string_view without copying it. The typed-key accessors forward to the by-name functions. For a
 * file name, those look in files_ first and then among the options of kind File. The building
 * calls must register a name before any get or set of it. After that, every lookup of an
 * unregistered name, and every value whose kind differs from its option's, throws
 * std::invalid_argument.
 */
#include "app/page_values.h"

#include <stdexcept>
#include <utility>

namespace dravina {

namespace {

// Builds messages such as "Option 'alpha' is not on this page"; [[noreturn]] lets callers that
// return a reference end with this call.
[[noreturn]] void Unknown(std::string_view what, std::string_view name) {
  throw std::invalid_argument(std::string(what) + " '" + std::string(name) +
                              "' is not on this page");
}

// Switch holds bool, Choice holds int, and Text and File both hold std::string; the closing false
// covers an enum value outside these cases.
bool SameKind(OptionKind kind, const OptionValue& value) {
  switch (kind) {
    case OptionKind::Switch:
      return std::holds_alternative<bool>(value);
    case OptionKind::Choice:
      return std::holds_alternative<int>(value);
    case OptionKind::Text:
    case OptionKind::File:
      return std::holds_alternative<std::string>(value);
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- typed

std::string PageValues::File(FileKey key) const { return TrimBlanks(RawFile(key)); }

const std::string& PageValues::RawFile(FileKey key) const { return RawFileByName(key.Name); }

void PageValues::SetFile(FileKey key, std::string text) {
  SetFileByName(key.Name, std::move(text));
}

// AddOption and SetOptionByName keep each stored value in its slot's kind, so a key of another
// kind for the same name fails in std::get with std::bad_variant_access.
bool PageValues::Get(SwitchKey key) const { return std::get<bool>(Slot(key.Name).Value); }
int PageValues::Get(ChoiceKey key) const { return std::get<int>(Slot(key.Name).Value); }
const std::string& PageValues::Get(TextKey key) const {
  return std::get<std::string>(Slot(key.Name).Value);
}

void PageValues::Set(SwitchKey key, bool on) { SetOptionByName(key.Name, on); }
void PageValues::Set(ChoiceKey key, int selected) { SetOptionByName(key.Name, selected); }
void PageValues::Set(TextKey key, std::string text) { SetOptionByName(key.Name, std::move(text)); }

// ---------------------------------------------------------------- by name

const std::string& PageValues::RawFileByName(std::string_view name) const {
  // A plain file field wins over a file option of the same name; an option of any other kind falls
  // through to the throw.
  if (auto it = files_.find(name); it != files_.end()) return it->second;
  if (auto it = options_.find(name); it != options_.end() && it->second.Kind == OptionKind::File)
    return std::get<std::string>(it->second.Value);
  Unknown("File field", name);
}

void PageValues::SetFileByName(std::string_view name, std::string text) {
  // Writes follow the same search order as RawFileByName, so a name always reads back from the
  // place it was written.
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

// The const and non-const lookups are twins, so both throw the same way for an unknown name.
const PageValues::OptionSlot& PageValues::Slot(std::string_view name) const {
  auto it = options_.find(name);
  if (it == options_.end()) Unknown("Option", name);
  return it->second;
}

PageValues::OptionSlot& PageValues::Slot(std::string_view name) {
  auto it = options_.find(name);
  if (it == options_.end()) Unknown("Option", name);
  return it->second;
}

const OptionValue& PageValues::OptionByName(std::string_view name) const {
  return Slot(name).Value;
}

void PageValues::SetOptionByName(std::string_view name, OptionValue value) {
  OptionSlot& slot = Slot(name);
  // Checking before the assignment leaves the old value in place when the kind is wrong.
  if (!SameKind(slot.Kind, value))
    throw std::invalid_argument("Option '" + std::string(name) +
                                "' set with a value of another kind");
  slot.Value = std::move(value);
}

// ---------------------------------------------------------------- building

void PageValues::AddFile(std::string_view name) { files_[std::string(name)]; }

// The default is checked like a later Set; adding a name again replaces its kind and value.
void PageValues::AddOption(std::string_view name, OptionKind kind, OptionValue initial) {
  if (!SameKind(kind, initial))
    throw std::invalid_argument("Option '" + std::string(name) + "' has a default of another kind");
  options_[std::string(name)] = OptionSlot{kind, std::move(initial)};
}

void PageValues::ClearFiles() {
  // Only files_ is emptied; file options live in options_ and keep their text.
  for (auto& [name, text] : files_) text.clear();
}

// Scans Inputs in field order and returns the first match; the subset file is never searched here.
const LoadedFile& LoadedFiles::Input(FileKey field) const {
  for (const auto& input : Inputs)
    if (input.Field == field.Name) return input;
  Unknown("Input field", field.Name);
}

}  // namespace dravina
