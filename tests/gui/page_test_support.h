// Shared by the page tests: a Dialogs that records what a page says and
// answers its questions, and small helpers to reach a page's controls.
#pragma once

#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <string>

#include "app/dialogs.h"

namespace dravina::testing {

// Each call to the interface becomes one Log entry, its kind prefix followed by the text, in call
// order, so tests can compare the whole sequence. Question returns Answer, and Information calls
// OnInformation after logging.
class RecordingDialogs : public Dialogs {
 public:
  void Warning(const std::string& text) override { add("warning: ", text); }
  void Error(const std::string& text) override { add("error: ", text); }
  void Information(const std::string& text) override {
    add("information: ", text);
    // The hook runs after the entry is logged, so a handler already sees it in Log.
    if (OnInformation) OnInformation();
  }
  bool Question(const std::string& text) override {
    add("question: ", text);
    // Answer starts true, so an overwrite question is accepted unless a test sets it to false.
    return Answer;
  }
  void FocusField(const std::string& field) override { add("focus: ", field); }

  QStringList Log;
  bool Answer = true;
  std::function<void()> OnInformation;

 private:
  void add(const char* kind, const std::string& text) {
    Log << QString::fromLatin1(kind) + QString::fromStdString(text);
  }
};

// Finds a descendant by object name and type. A missing control ends the whole test run through
// qFatal, so callers use the result without checking for null.
template <typename T>
T* Control(const QWidget& page, const char* name) {
  T* control = page.findChild<T*>(QString::fromLatin1(name));
  if (control == nullptr) qFatal("no control %s", name);
  return control;
}

// The named control must be a QLineEdit; any other type ends the run through Control.
inline void SetText(const QWidget& page, const char* name, const QString& text) {
  Control<QLineEdit>(page, name)->setText(text);
}

// DRAVINA_EXAMPLES is a string-literal macro joined with "/" at compile time, so
// Example("gorf.xyz") yields that directory followed by /gorf.xyz.
inline QString Example(const char* file) {
  return QStringLiteral(DRAVINA_EXAMPLES "/") + QString::fromLatin1(file);
}

}  // namespace dravina::testing
