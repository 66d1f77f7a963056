/*
 * Builds OptionSpec values for the four option kinds through one private helper that fills the
 * name, kind, caption and both values, then lets wrapper functions take a finished spec by value
 * and return it adjusted (command-line help, hiding, switch links), so a page can nest them around
 * one constructor call.
 */
#include "app/page_fields.h"

#include <utility>

namespace dravina {

namespace {

OptionSpec Option(std::string_view name, OptionKind kind, std::string caption, OptionValue initial,
                  OptionValue reset) {
  OptionSpec option;
  option.Name = std::string(name);
  option.Kind = kind;
  option.Caption = std::move(caption);
  option.Initial = std::move(initial);
  option.Reset = std::move(reset);
  return option;
}

}  // namespace

// The Reset value is the same as the initial one, so Reset ticks or clears the box exactly as the
// page first showed it.
OptionSpec SwitchOption(SwitchKey key, std::string caption, bool on) {
  return Option(key.Name, OptionKind::Switch, std::move(caption), on, on);
}

OptionSpec ChoiceOption(ChoiceKey key, std::string caption, std::vector<ChoiceItem> items,
                        int selected) {
  OptionSpec option = Option(key.Name, OptionKind::Choice, std::move(caption), selected, selected);
  option.Choices = std::move(items);
  return option;
}

OptionSpec TextOption(TextKey key, std::string caption, std::string initial,
                      std::optional<std::string> reset) {
  // Only the optional's presence is tested, so a given empty reset text is kept and Reset then
  // empties the field; with no reset, Reset restores the initial text.
  std::string back = reset ? *reset : initial;
  return Option(key.Name, OptionKind::Text, std::move(caption), std::move(initial),
                std::move(back));
}

OptionSpec FileOption(FileKey key, std::string caption, FileKind type) {
  // Both values are empty strings, so a file option starts blank and Reset blanks it again.
  OptionSpec option =
      Option(key.Name, OptionKind::File, std::move(caption), std::string(), std::string());
  option.FileType = type;
  return option;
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

OptionSpec Enabling(OptionSpec option, SwitchKey enabled) {
  option.Enables = std::string(enabled.Name);
  // An enabling option also follows its switch, so in the window it is available only while that
  // switch is ticked; a later Following call replaces Follows but keeps Enables.
  option.Follows = option.Enables;
  return option;
}

OptionSpec Following(OptionSpec option, SwitchKey on) {
  option.Follows = std::string(on.Name);
  return option;
}

std::string TrimBlanks(std::string_view text) {
  // Every byte up to and including the space counts as blank, so tabs, carriage returns and
  // newlines are trimmed; the unsigned cast keeps bytes of 128 and above from being taken as blank
  // when plain char is signed.
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  // Example: "\t a.xyz \r\n" gives "a.xyz"; a text of only blanks moves first up to last and gives
  // an empty string.
  return std::string(text.substr(first, last - first));
}

}  // namespace dravina
