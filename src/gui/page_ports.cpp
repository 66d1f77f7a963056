/*
 * Provides the Qt side of the Dialogs and Progress ports. Each dialog call opens a modal message
 * box over the parent widget. QtProgress writes loop progress into up to two attached pairs of bar
 * and counter, and repaints them at once. A progress call does nothing for an index outside those
 * two slots, or for a slot where the bar or the counter was never attached.
 */
#include "gui/page_ports.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>

#include <algorithm>

namespace dravina {

void MessageBoxDialogs::Warning(const std::string& text) {
  QMessageBox::warning(parent_, QStringLiteral("Warning"), QString::fromStdString(text));
}

void MessageBoxDialogs::Error(const std::string& text) {
  QMessageBox::critical(parent_, QStringLiteral("Error"), QString::fromStdString(text));
}

void MessageBoxDialogs::Information(const std::string& text) {
  QMessageBox::information(parent_, QStringLiteral("Information"), QString::fromStdString(text));
}

// Only an explicit Ok counts as yes; Cancel, or Escape, which Qt maps to Cancel here, returns
// false.
bool MessageBoxDialogs::Question(const std::string& text) {
  return QMessageBox::question(parent_, QStringLiteral("Confirm"), QString::fromStdString(text),
                               QMessageBox::Ok | QMessageBox::Cancel,
                               QMessageBox::Ok) == QMessageBox::Ok;
}

void QtProgress::attach(int bar, QProgressBar* progress, QLabel* counter) {
  if (bar < 0 || bar >= static_cast<int>(controls_.size())) return;
  controls_[static_cast<std::size_t>(bar)] = Controls{progress, counter};
}

QtProgress::Controls* QtProgress::find(int bar) {
  if (bar < 0 || bar >= static_cast<int>(controls_.size())) return nullptr;
  Controls& c = controls_[static_cast<std::size_t>(bar)];
  return c.Bar != nullptr && c.Counter != nullptr ? &c : nullptr;
}

void QtProgress::repaintNow(Controls& controls) {
  controls.Bar->repaint();
  controls.Counter->repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void QtProgress::start(int bar, int total) {
  Controls* c = find(bar);
  if (c == nullptr) return;
  // A total of 0 or less still gives the range 0..1 rather than 0..0, which Qt would show as a
  // busy indicator. For example, total 0 gives range 0..1 with value 0.
  c->Bar->setRange(0, std::max(total, 1));
  c->Bar->setValue(0);
  c->Counter->setText(QStringLiteral("0"));
  repaintNow(*c);
}

void QtProgress::step(int bar, int done) {
  Controls* c = find(bar);
  if (c == nullptr) return;
  // Only the bar's value is clamped; the counter shows the raw number. For example, done 120 on a
  // 0..100 bar fills the bar and the counter reads "120".
  c->Bar->setValue(std::clamp(done, c->Bar->minimum(), c->Bar->maximum()));
  c->Counter->setText(QString::number(done));
  repaintNow(*c);
}

void QtProgress::reset() {
  for (int bar = 0; bar < static_cast<int>(controls_.size()); ++bar) {
    Controls* c = find(bar);
    if (c == nullptr) continue;
    c->Bar->setRange(0, 100);
    c->Bar->setValue(0);
    c->Counter->setText(QStringLiteral("0"));
    repaintNow(*c);
  }
}

}  // namespace dravina
