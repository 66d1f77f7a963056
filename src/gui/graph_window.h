// The modal window of the comparison analyses: a histogram of a resampling
// distribution, a confidence-interval plot and a second histogram, each on
// its own page with Save As, Print, Setup and Close buttons. Only the pages
// the data fills are listed.
#pragma once

#include <QChart>
#include <QDialog>
#include <QPrinter>
#include <QString>
#include <memory>

#include "analysis/plot_data.h"
#include "basic/status.h"

class QChartView;
class QTabWidget;

namespace dravina {

class GraphWindow : public QDialog {
  Q_OBJECT

 public:
  enum class Page { Histogram, Intervals, Histogram2 };

  explicit GraphWindow(const GraphWindowData& data, QWidget* parent = nullptr);
  ~GraphWindow() override;

  // The chart of a page, or nullptr when the page is not filled.
  QChart* chart(Page page) const;

  // Saves a page's chart under path, in the format its extension chooses.
  Status saveAs(Page page, const QString& path);
  // Prints a page's chart on printer with the page's margins.
  Status print(Page page, QPrinter& printer);
  // The printer the Print buttons use; the Setup buttons change it.
  QPrinter& printer();

  // The save dialog's filter entries, first preselected.
  static QStringList pictureFilters();

 protected:
  // The dialogs, overridable so that the buttons can be driven without them.
  // A file name (empty when cancelled) and the index of the chosen filter entry.
  virtual QString chooseSaveFile(int* filter_index);
  virtual bool choosePrinter(QPrinter& printer);  // true to print
  virtual bool setupPrinter(QPrinter& printer);
  virtual void showMessage(const Status& status);

  void showEvent(QShowEvent* event) override;

 private:
  struct PageWidgets {
    QChartView* View = nullptr;
  };

  QWidget* makePage(Page page, const char* sheet_name, const char* chart_name,
                    std::unique_ptr<QChart> chart, const char* const button_names[6]);
  void saveAsClicked(Page page);
  void printClicked(Page page);
  void setupClicked();

  QTabWidget* pages_ = nullptr;
  PageWidgets widgets_[3];
  std::unique_ptr<QPrinter> printer_;
  bool centred_ = false;
};

}  // namespace dravina
