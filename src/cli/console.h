// The command line's side of the ports: messages on stderr, questions on a
// terminal, a progress bar drawn on a terminal.
#pragma once

#include <istream>
#include <ostream>
#include <set>
#include <string>

#include "app/dialogs.h"
#include "basic/progress.h"

namespace dravina {

// The streams of one invocation and whether they are terminals.
struct Console {
  std::istream& In;
  std::ostream& Out;
  std::ostream& Err;
  bool InputIsTerminal = false;
  bool ErrorIsTerminal = false;

  // std::cin, std::cout and std::cerr, with their terminal status.
  static Console Standard();
};

// Messages as lines on the error stream: "warning: " and "error: " before
// warnings and errors; information (the end of an analysis) unprefixed, and
// not at all when quiet. A question is answered yes by --force; otherwise it
// is asked on a terminal ("[y/N]") and refused when the input is not one. A
// question answered yes is not asked again in the same invocation (a page
// that asks before overwriting in Read Data and again in Run).
class ConsoleDialogs : public Dialogs {
 public:
  ConsoleDialogs(Console& console, bool quiet, bool force)
      : console_(console), quiet_(quiet), force_(force) {}

  void Warning(const std::string& text) override;
  void Error(const std::string& text) override;
  void Information(const std::string& text) override;
  bool Question(const std::string& text) override;
  void FocusField(const std::string&) override {}

 private:
  Console& console_;
  bool quiet_;
  bool force_;
  std::set<std::string> agreed_;
};

// A progress bar on one line of a terminal, redrawn when the percentage
// changes: "bootstrap [##########----------]   512/1000". The line ends when
// the loop reaches its total or the progress is reset.
class TerminalProgress : public Progress {
 public:
  explicit TerminalProgress(std::ostream& err) : err_(err) {}
  ~TerminalProgress() override { reset(); }

  void start(int bar, int total) override;
  void step(int bar, int done) override;
  void reset() override;

  static constexpr int kWidth = 30;

 private:
  void Draw(int done);

  std::ostream& err_;
  int bar_ = 0;
  int total_ = 0;
  int shown_percent_ = -1;
  bool line_open_ = false;
};

}  // namespace dravina
