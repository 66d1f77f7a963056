// The current contents of a page's fields and options, and the input files
// as the page cycle loaded them.
//
// Pages read and write values through their typed keys (app/page_fields.h).
// The faces walk a page's description and so go by name (the *ByName
// functions): the window copying its controls, the command line applying
// its options. A key or name that is not on the page is a programming error
// and throws std::invalid_argument; so does a value of the wrong kind.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/page_fields.h"

namespace dravina {

class PageValues {
 public:
  // File fields and file options: the name as used, without outer blanks,
  // and as typed.
  std::string File(FileKey key) const;
  const std::string& RawFile(FileKey key) const;
  void SetFile(FileKey key, std::string text);

  bool Get(SwitchKey key) const;
  int Get(ChoiceKey key) const;
  const std::string& Get(TextKey key) const;  // as typed
  void Set(SwitchKey key, bool on);
  void Set(ChoiceKey key, int selected);
  void Set(TextKey key, std::string text);

  // By name, for code that walks a page's description.
  const std::string& RawFileByName(std::string_view name) const;
  void SetFileByName(std::string_view name, std::string text);
  const OptionValue& OptionByName(std::string_view name) const;
  // The value must have the option's kind (a string for text and file options).
  void SetOptionByName(std::string_view name, OptionValue value);

  // Adds a field or option (the page model does, from the description).
  void AddFile(std::string_view name);
  void AddOption(std::string_view name, OptionKind kind, OptionValue initial);
  // Empties the input, subset and output fields (not the file options).
  void ClearFiles();

 private:
  struct OptionSlot {
    OptionKind Kind;
    OptionValue Value;
  };
  const OptionSlot& Slot(std::string_view name) const;
  OptionSlot& Slot(std::string_view name);
  std::map<std::string, std::string, std::less<>> files_;
  std::map<std::string, OptionSlot, std::less<>> options_;
};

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
  const LoadedFile& Input(FileKey field) const;
};

}  // namespace dravina
