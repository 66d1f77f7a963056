// Outcome of an operation that may have to tell the user something.
//
// Readers and analyses never show messages themselves: they return the exact
// text and its kind, and the page decides how to show it (a message box in the
// window, a line on stderr in the command line).
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace dravina {

enum class Severity { Information, Warning, Error };

struct Message {
  Severity Kind = Severity::Information;
  std::string Text;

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
  Severity severity() const { return message_.Kind; }
  const std::string& text() const { return message_.Text; }

 private:
  Status(Severity s, std::string text) : ok_(false), message_{s, std::move(text)} {}
  bool ok_ = true;
  Message message_;
};

// A value, or the failure that prevented it. Asking a failed result for its
// value is a programming error and throws std::logic_error; so is building a
// failed result from a success status.
template <typename T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}          // NOLINT: implicit on purpose
  Result(Status failure) : state_(std::move(failure)) {  // NOLINT: implicit on purpose
    if (std::get<Status>(state_).ok()) throw std::logic_error("Result built from a success status");
  }

  bool ok() const { return std::holds_alternative<T>(state_); }
  explicit operator bool() const { return ok(); }

  // The failure; Status::Ok() when the result holds a value.
  Status status() const { return ok() ? Status::Ok() : std::get<Status>(state_); }

  T& value() & { return Checked(); }
  const T& value() const& { return const_cast<Result*>(this)->Checked(); }
  T&& value() && { return std::move(Checked()); }
  T* operator->() { return &Checked(); }
  const T* operator->() const { return &const_cast<Result*>(this)->Checked(); }
  T& operator*() & { return Checked(); }
  const T& operator*() const& { return const_cast<Result*>(this)->Checked(); }

 private:
  T& Checked() {
    if (!ok())
      throw std::logic_error("value of a failed Result: " + std::get<Status>(state_).text());
    return std::get<T>(state_);
  }
  std::variant<T, Status> state_;
};

}  // namespace dravina
