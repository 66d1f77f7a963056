// Morphologika files: sections in brackets with counts, names and raw points.
#include <map>

#include "basic/import_common.h"
#include "basic/landmark_import.h"
#include "basic/text_input.h"

namespace dravina {

namespace {

using import::Place;

// Lines whose first non-blank character is an apostrophe are comments, both for IsComment and for
// the word readers below.
constexpr std::string_view kComments = "'";
// Far more sections than any file has; a bound on what the reader keeps.
constexpr std::size_t kMaxSections = 100;

// Line is the number of the bracketed name line, and After is a copy of the input taken just after
// it, so each section can be reread later on its own and in any order.
struct Section {
  int Line = 0;     // line of the section name
  TextInput After;  // positioned after that line
};

// Drops the first and last characters of the trimmed line (the brackets), trims again and
// lower-cases ASCII letters, so "[ Individuals ]" gives "individuals". Every lookup uses
// lower-case names, so letter case never matters.
std::string SectionName(std::string_view line) {
  line = Trim(line);
  std::string name(Trim(line.substr(1, line.size() - 2)));
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return name;
}

bool IsComment(std::string_view trimmed) {
  return !trimmed.empty() && kComments.find(trimmed.front()) != std::string_view::npos;
}

// Works in two stages. FindSections indexes every section once, then Read pulls the counts, names
// and points out of that index, so FindSections must run first. Specimens go into builder_ and
// errors and notes into messages_. options_ is held by reference and must outlive the reader.
class MorphologikaReader {
 public:
  MorphologikaReader(std::string_view text, const ImportOptions& options)
      : text_(text), options_(options), messages_("Morphologika", options), builder_(options) {}

  Result<ImportedSample> Read();

 private:
  Status FindSections();
  // The single whole number of a count section.
  Status ReadCount(const std::string& name, int& value);
  Status ReadNames(int n, std::vector<std::string>& names);
  Status ReadPoints(int n, int k, int d, const std::vector<std::string>& names);

  std::string_view text_;
  const ImportOptions& options_;
  import::Messages messages_;
  import::SampleBuilder builder_;
  std::map<std::string, Section> sections_;
  std::vector<std::string> order_;  // section names in the order of the file
};

// Makes one pass over the text, taking the line number before ReadLine. Only section lines, and
// anything before the first section, are checked here. Lines inside a section are left for the
// section readers.
Status MorphologikaReader::FindSections() {
  TextInput input(text_);
  std::string_view line;
  while (true) {
    const int number = input.LineNumber();
    if (!input.ReadLine(line)) break;
    const std::string_view t = Trim(line);
    if (t.empty() || IsComment(t)) continue;
    if (import::IsSectionLine(t)) {
      std::string name = SectionName(t);
      // The bound is tested before duplicates, so the 101st section fails even when it repeats a
      // name.
      if (sections_.size() >= kMaxSections) {
        return messages_.Error(Place{number, 0, {}},
                               "more than " + std::to_string(kMaxSections) + " sections");
      }
      // Names are compared after lower-casing, so "[Names]" and "[names]" in one file are an
      // error.
      if (sections_.count(name) != 0) {
        return messages_.Error(Place{number, 0, {}}, "section [" + name + "] given twice");
      }
      sections_.emplace(name, Section{number, input});
      order_.push_back(std::move(name));
    } else if (sections_.empty()) {
      return messages_.Error(Place{number, 0, {}},
                             "line " + import::Quoted(t) + " comes before the first section");
    }
  }
  return Status::Ok();
}

// Each of these is an error: a missing section, no word, a word that is not a count, or a second
// word after the count. The message quotes the second word when one was read, else the first.
Status MorphologikaReader::ReadCount(const std::string& name, int& value) {
  const auto it = sections_.find(name);
  if (it == sections_.end()) return messages_.Error({}, "section [" + name + "] is missing");
  import::WordReader words(it->second.After, kComments, true);
  std::string_view word;
  if (!words.Next(word)) {
    return messages_.Error(Place{it->second.Line, 0, {}}, "[" + name + "] is empty");
  }
  const int line = words.Line();
  std::string_view extra;
  if (!import::ParseCountText(word, value) || words.Next(extra)) {
    return messages_.Error(Place{line, 0, {}}, "[" + name + "] must hold one whole number, not " +
                                                   import::Quoted(extra.empty() ? word : extra));
  }
  return Status::Ok();
}

// The section is optional; without it names stays empty. Each non-blank, non-comment line up to
// the next section line is one name, spaces included. All such lines are counted, so both 2 and 4
// names for 3 individuals fail.
Status MorphologikaReader::ReadNames(int n, std::vector<std::string>& names) {
  const auto it = sections_.find("names");
  if (it == sections_.end()) return Status::Ok();
  TextInput input = it->second.After;
  std::string_view line;
  int count = 0;
  while (input.ReadLine(line)) {
    const std::string_view t = Trim(line);
    if (import::IsSectionLine(t)) break;
    if (t.empty() || IsComment(t)) continue;
    if (++count <= n) names.emplace_back(t);
  }
  if (count != n) {
    return messages_.Error(Place{it->second.Line, 0, {}}, "[names] holds " + std::to_string(count) +
                                                              " names for " + std::to_string(n) +
                                                              " individuals");
  }
  return Status::Ok();
}

// The product n * k * d is formed in long long so it cannot overflow int. Length is checked before
// any specimen is added. Values then follow individual by individual, each landmark's d
// coordinates in turn.
Status MorphologikaReader::ReadPoints(int n, int k, int d, const std::vector<std::string>& names) {
  const auto it = sections_.find("rawpoints");
  if (it == sections_.end()) return messages_.Error({}, "section [rawpoints] is missing");
  import::WordReader words(it->second.After, kComments, true);
  const long long needed = static_cast<long long>(n) * k * d;
  if (words.CountLeft(needed) < needed) {
    return messages_.Error(Place{it->second.Line, 0, {}},
                           "[rawpoints] is too short for " + std::to_string(n) +
                               " individuals of " + std::to_string(k) + " landmarks in " +
                               std::to_string(d) + " dimensions");
  }
  std::string_view word;
  for (int i = 1; i <= n; ++i) {
    // After ReadNames, names is empty or holds exactly n entries, so names[i - 1] is in range.
    Matrix& obs =
        builder_.Add(names.empty() ? std::string_view()
                                   : std::string_view(names[static_cast<std::size_t>(i - 1)]));
    const std::string label = builder_.Label(i);
    for (int j = 1; j <= k; ++j) {
      for (int c = 1; c <= d; ++c) {
        if (!words.Next(word)) {
          return messages_.Error(Place{words.Line(), i, label},
                                 "[rawpoints] ends in individual " + std::to_string(i));
        }
        double value = 0.0;
        if (!ParseReal(word, value)) {
          return messages_.Error(
              Place{words.Line(), i, label},
              import::Quoted(word) + " is not a number (landmark " + std::to_string(j) + ")");
        }
        obs(j, c) = value;
      }
    }
  }
  // A word left over after n * k * d values is an error, not dropped.
  if (words.Next(word)) {
    return messages_.Error(Place{words.Line(), 0, {}}, "[rawpoints] holds more than " +
                                                           std::to_string(n) + " individuals of " +
                                                           std::to_string(k) + " landmarks");
  }
  return Status::Ok();
}

// All counts are checked, including the dimension check, SampleCountsProblem and builder_.Start,
// before names and points are read. No specimen is built from bad counts.
Result<ImportedSample> MorphologikaReader::Read() {
  if (Status s = FindSections(); !s) return s;
  int n = 0;
  int k = 0;
  int d = 0;
  if (Status s = ReadCount("individuals", n); !s) return s;
  if (Status s = ReadCount("landmarks", k); !s) return s;
  if (Status s = ReadCount("dimensions", d); !s) return s;
  // at() cannot throw here, because ReadCount has already found the three count sections.
  auto line_of = [this](const char* name) { return Place{sections_.at(name).Line, 0, {}}; };
  if (d != 2 && d != 3)
    return messages_.Error(line_of("dimensions"), "[dimensions] must be 2 or 3");
  if (options_.Dimensions != 0 && options_.Dimensions != d) {
    return messages_.Error(line_of("dimensions"),
                           "dimensions asked are " + std::to_string(options_.Dimensions) +
                               " but the file is " + std::to_string(d) + "D");
  }
  // A problem that remains with a single individual lies in the landmarks or dimensions, so the
  // error points at [landmarks]. Otherwise it points at [individuals].
  if (std::string problem = SampleCountsProblem(k, d, n); !problem.empty()) {
    const bool landmarks = SampleCountsProblem(k, d, 1) != "";
    return messages_.Error(line_of(landmarks ? "landmarks" : "individuals"), problem);
  }
  if (std::string problem = builder_.Start(k, d); !problem.empty()) {
    return messages_.Error({}, problem);
  }
  std::vector<std::string> names;
  if (Status s = ReadNames(n, names); !s) return s;
  if (Status s = ReadPoints(n, k, d, names); !s) return s;

  // Sections other than the five read are listed in file order. For example, sections x and y give
  // "Sections skipped: [x], [y]". They produce only a note.
  std::string skipped;
  for (const auto& name : order_) {
    if (name == "individuals" || name == "landmarks" || name == "dimensions" || name == "names" ||
        name == "rawpoints") {
      continue;
    }
    skipped += (skipped.empty() ? "[" : ", [") + name + "]";
  }
  if (!skipped.empty()) messages_.Note("Sections skipped: " + skipped);
  return builder_.Finish(messages_);
}

}  // namespace

Result<ImportedSample> ImportMorphologika(std::string_view text, const ImportOptions& options) {
  MorphologikaReader reader(import::WithoutByteOrderMark(text), options);
  return reader.Read();
}

}  // namespace dravina
