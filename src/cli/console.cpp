/*
 * Provides the command line's console: streams found at start-up, messages and yes/no questions on
 * the error stream, and a one-line progress bar. Standard() probes standard input and standard
 * error with isatty, and the two flags decide whether Question may prompt and whether a bar is
 * drawn at all. ConsoleDialogs remembers each question answered yes in agreed_. TerminalProgress
 * redraws its line with a carriage return and ends it with a newline on the last step or on
 * reset().
 */
#include "cli/console.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <iostream>

#include <fmt/format.h>

namespace dravina {

Console Console::Standard() {
  return Console{std::cin, std::cout, std::cerr, isatty(STDIN_FILENO) == 1,
                 isatty(STDERR_FILENO) == 1};
}

void ConsoleDialogs::Warning(const std::string& text) {
  console_.Err << "warning: " << text << std::endl;
}

void ConsoleDialogs::Error(const std::string& text) {
  console_.Err << "error: " << text << std::endl;
}

void ConsoleDialogs::Information(const std::string& text) {
  if (!quiet_) console_.Err << text << std::endl;
}

bool ConsoleDialogs::Question(const std::string& text) {
  // The match is on the whole question text, so only an identical question is answered from
  // memory.
  if (force_ || agreed_.count(text) > 0) return true;
  if (!console_.InputIsTerminal) {
    console_.Err << text << " no (standard input is not a terminal; --force answers yes)"
                 << std::endl;
    return false;
  }
  console_.Err << text << " [y/N] " << std::flush;
  std::string answer;
  // End of input or a read failure counts as no; the newline closes the prompt line.
  if (!std::getline(console_.In, answer)) {
    console_.Err << std::endl;
    return false;
  }
  // Lowercased, then trimmed of blanks: " YES\r" becomes "yes"; an all-blank answer becomes empty
  // and is refused.
  std::transform(answer.begin(), answer.end(), answer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const auto first = answer.find_first_not_of(" \t\r");
  const auto last = answer.find_last_not_of(" \t\r");
  answer = first == std::string::npos ? std::string() : answer.substr(first, last - first + 1);
  if (answer != "y" && answer != "yes") return false;
  // Only yes is remembered; a question refused is asked again.
  agreed_.insert(text);
  return true;
}

void TerminalProgress::start(int bar, int total) {
  reset();
  bar_ = bar;
  // A negative total becomes 0, and step() then ignores every call until the next start().
  total_ = std::max(total, 0);
  Draw(0);
}

void TerminalProgress::step(int bar, int done) {
  if (bar != bar_ || total_ <= 0) return;
  done = std::clamp(done, 0, total_);
  // 100LL keeps 100 * done from overflowing int; done 512 of 1000 gives 51.
  const int percent = static_cast<int>(100LL * done / total_);
  // Redrawn only when the percentage changes, at most about a hundred times per loop; the last
  // step is always drawn.
  if (percent != shown_percent_ || done == total_) Draw(done);
  if (done == total_ && line_open_) {
    err_ << '\n' << std::flush;
    line_open_ = false;
  }
}

void TerminalProgress::reset() {
  if (line_open_) err_ << '\n' << std::flush;
  line_open_ = false;
  total_ = 0;
  shown_percent_ = -1;
}

void TerminalProgress::Draw(int done) {
  const int filled =
      total_ > 0 ? static_cast<int>(static_cast<long long>(kWidth) * done / total_) : 0;
  shown_percent_ = total_ > 0 ? static_cast<int>(100LL * done / total_) : 0;
  const char* name = bar_ == kIntervalBar ? "intervals" : "bootstrap";
  // The counter is padded to the width of the total: total 1000 gives "  512/1000".
  const int digits = static_cast<int>(fmt::formatted_size("{}", total_));
  err_ << fmt::format(
              "\r{:<9} [{}{}] {:>{}}/{}", name, std::string(static_cast<std::size_t>(filled), '#'),
              std::string(static_cast<std::size_t>(kWidth - filled), '-'), done, digits, total_)
       << std::flush;
  line_open_ = true;
}

}  // namespace dravina
