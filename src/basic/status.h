// Outcome of an operation that may have to tell the user something.
//
// Readers and analyses never show messages themselves: they return the exact
// text and its kind, and the page decides how to show it (a message box in the
// window, a line on stderr in the command line).
#pragma once

#include <string>
#include <utility>

namespace dravina {

enum class Severity { Information, Warning, Error };

struct Message {
  Severity severity = Severity::Information;
  std::string text;

  friend bool operator==(const Message&, const Message&) = default;
};

// Success, or a failure carrying the message that explains it.
class Status {
 public:
  Status() = default;  // success
  static Status Ok() { return {}; }
  static Status Warning(std::string text) { return Status(Severity::Warning, std::move(text)); }
  static Status Error(std::string text) { return Status(Severity::Error, std::move(text)); }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  const Message& message() const { return message_; }
  Severity severity() const { return message_.severity; }
  const std::string& text() const { return message_.text; }

 private:
  Status(Severity s, std::string text) : ok_(false), message_{s, std::move(text)} {}
  bool ok_ = true;
  Message message_;
};

}  // namespace dravina
