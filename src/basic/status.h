// The one way an operation of basic/, analysis/ or app/ fails: a Status, or a
// Result<T> (a value or the Status that prevented it).
//
// Readers and analyses never show messages themselves: they return the exact
// text and its kind, and the page decides how to show it (a message box in the
// window, a line on stderr in the command line). Detail a caller acts on (the
// landmark a variance-too-large error names, the resample that failed, the
// field to focus) travels as typed fields of the failure, never parsed back
// out of the text.
//
// Both types are [[nodiscard]]: a check result is handled or explicitly
// passed on, never dropped. Exceptions are kept for programming errors (a
// Result asked for the value it does not hold, a page asked for a field it
// does not have).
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

// What went wrong, where callers act on the difference.
enum class Cause {
  Unspecified,
  VarianceTooLarge,  // mean form: a corrected squared distance has a negative radicand
  NoConvergence,     // mean form: the eigen decomposition did not converge
  InvalidSample,     // mean form: a sample the estimators cannot take
};

// Typed detail of a failure; members that do not apply keep their defaults.
struct FailureDetail {
  Cause Why = Cause::Unspecified;
  int Landmark = 0;           // the landmark the failure names (1-based); 0: none
  std::string LandmarkLabel;  // its label as stored in the sample
  int Resample = 0;           // the resample that failed (1-based); 0: none
  std::string Field;          // the page field to put the focus on; empty: none

  friend bool operator==(const FailureDetail&, const FailureDetail&) = default;
};

// Success, or a failure carrying the message that explains it and its detail.
class [[nodiscard]] Status {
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
  const FailureDetail& detail() const { return detail_; }

  // The same failure with detail added (no effect on a success).
  Status WithCause(Cause why) && {
    if (!ok_) detail_.Why = why;
    return std::move(*this);
  }
  Status WithLandmark(int landmark, std::string label) && {
    if (!ok_) {
      detail_.Landmark = landmark;
      detail_.LandmarkLabel = std::move(label);
    }
    return std::move(*this);
  }
  Status WithResample(int resample) && {
    if (!ok_) detail_.Resample = resample;
    return std::move(*this);
  }
  Status WithField(std::string field) && {
    if (!ok_) detail_.Field = std::move(field);
    return std::move(*this);
  }

 private:
  Status(Severity s, std::string text) : ok_(false), message_{s, std::move(text)} {}
  bool ok_ = true;
  Message message_;
  FailureDetail detail_;
};

// A value, or the failure that prevented it. Asking a failed result for its
// value is a programming error and throws std::logic_error; so is building a
// failed result from a success status.
template <typename T>
class [[nodiscard]] Result {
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
