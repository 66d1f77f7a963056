// Dialogs port: how a page talks to the user. The window shows modal message
// boxes; the command line writes to stderr and asks on a terminal; tests
// record what was said. Pages never show anything any other way.
#pragma once

#include <string>

#include "basic/status.h"

namespace dravina {

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  virtual void Warning(const std::string& text) = 0;
  virtual void Error(const std::string& text) = 0;
  virtual void Information(const std::string& text) = 0;
  // A question with the answers OK and Cancel; true for OK.
  virtual bool Question(const std::string& text) = 0;
  // Put the input focus on the named field of the page with its text selected.
  virtual void FocusField(const std::string& field) = 0;

  // Shows a message by its kind.
  void Show(const Message& message) {
    switch (message.Kind) {
      case Severity::Warning:
        Warning(message.Text);
        break;
      case Severity::Error:
        Error(message.Text);
        break;
      case Severity::Information:
        Information(message.Text);
        break;
    }
  }
};

}  // namespace dravina
