// The window's side of the page model's ports: message boxes for Dialogs, and
// progress bars with counters for Progress.
#pragma once

#include <array>
#include <string>

#include "app/dialogs.h"
#include "basic/progress.h"

class QLabel;
class QProgressBar;
class QWidget;

namespace dravina {

// Modal message boxes over `parent`: warnings, errors and information with
// the page's texts, and the OK/Cancel question. Focusing a field is the
// page's business (PageWidget::focusField), so FocusField does nothing here.
class MessageBoxDialogs : public Dialogs {
 public:
  explicit MessageBoxDialogs(QWidget* parent) : parent_(parent) {}

  void Warning(const std::string& text) override;
  void Error(const std::string& text) override;
  void Information(const std::string& text) override;
  bool Question(const std::string& text) override;
  void FocusField(const std::string&) override {}

 private:
  QWidget* parent_;
};

// Progress shown on a page's bars (kBootstrapBar, kIntervalBar) and counters.
// A loop sets its bar's range to its number of steps; each step sets the bar
// and the counter (the resample number) and repaints both at once. Pending
// events other than user input are handled, so the window stays painted
// while no click or key press reaches it during a run.
class QtProgress : public Progress {
 public:
  // Attaches the controls of a bar; unattached bars are ignored.
  void attach(int bar, QProgressBar* progress, QLabel* counter);

  void start(int bar, int total) override;
  void step(int bar, int done) override;
  // Every bar back to 0 of 100, every counter "0".
  void reset() override;

 private:
  struct Controls {
    QProgressBar* Bar = nullptr;
    QLabel* Counter = nullptr;
  };
  Controls* find(int bar);
  static void repaintNow(Controls& controls);

  std::array<Controls, 2> controls_{};
};

}  // namespace dravina
