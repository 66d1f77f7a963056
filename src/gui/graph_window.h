// The modal window of the comparison analyses: a histogram of a resampling
// distribution, a confidence-interval chart and a second histogram, each on
// its own page (a ChartPanel) with Save As, Save data, Print, Setup and
// Close buttons. Only the pages the data fills are listed.
#pragma once

#include <QChart>
#include <QDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <memory>

#include "analysis/plot_data.h"
#include "basic/status.h"
#include "plots/chart_panel.h"

class QTabWidget;

namespace dravina {

class GraphWindow : public QDialog {
  Q_OBJECT

 public:
  enum class Page { Histogram, Intervals, Histogram2 };

  explicit GraphWindow(const GraphWindowData& data, QWidget* parent = nullptr);
  ~GraphWindow() override;

  // The panel and the chart of a page, or nullptr when the page is not filled.
  ChartPanel* panel(Page page) const;
  QChart* chart(Page page) const;

  // Saves a page's chart under path, in the format its extension chooses,
  // built for `size`.
  Status saveAs(Page page, const QString& path, const PictureSize& size = {});
  // Saves the data behind a page's chart as CSV.
  Status saveData(Page page, const QString& path);
  // Prints a page's chart on printer with the page's margins.
  Status print(Page page, QPrinter& printer);
  // The printer the Print buttons use; the Setup buttons change it.
  QPrinter& printer();

  // The dialogs every page asks; nullptr puts back the real ones.
  void setDialogs(ChartDialogs* dialogs);

  // The save dialog's filter entries, first preselected.
  static QStringList pictureFilters();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QTabWidget* pages_ = nullptr;
  ChartPanel* panels_[3] = {nullptr, nullptr, nullptr};
  std::unique_ptr<QPrinter> printer_;
  bool centred_ = false;
};

}  // namespace dravina
