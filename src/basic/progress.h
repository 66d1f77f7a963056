// Progress port: analyses that resample report their position through it.
// The window repaints a progress bar and a counter; the command line draws a
// bar on a terminal; tests and quiet runs ignore it.
#pragma once

namespace dravina {

class Progress {
 public:
  virtual ~Progress() = default;
  // A loop of `total` steps starts on the named bar ("bootstrap", "ci").
  virtual void start(int bar, int total) {
    (void)bar;
    (void)total;
  }
  // Step `done` (1..total) of the current loop has been reached.
  virtual void step(int bar, int done) {
    (void)bar;
    (void)done;
  }
  // Bars back to 0, counters "0".
  virtual void reset() {}
};

// Bar numbers used by the resampling analyses.
inline constexpr int kBootstrapBar = 0;
inline constexpr int kIntervalBar = 1;

// A progress port that shows nothing.
class NullProgress : public Progress {};

}  // namespace dravina
