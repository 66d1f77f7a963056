// One chart in a plot window with its row of buttons: "Reset" and "Redraw"
// (unavailable), "Save As ..." (a picture file, then its size), "Save data
// ..." (the chart's data as CSV), "Print ", "Setup" and "Close". Every plot
// window shows its charts in these panels, built from ChartContents.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "analysis/picture_size.h"
#include "basic/status.h"
#include "plots/chart_output.h"

class QChart;
class QChartView;
class QPrinter;

namespace dravina {

// The dialogs a panel asks. The defaults are Qt's file, print and page
// set-up dialogs, the picture size dialog and message boxes; tests put
// their own in.
class ChartDialogs {
 public:
  virtual ~ChartDialogs() = default;
  // A picture file name (empty when cancelled) and the chosen filter entry.
  virtual QString choosePictureFile(QWidget* parent, int* filter_index);
  // The picture's size, starting from `current`; nothing when cancelled.
  virtual std::optional<PictureSize> choosePictureSize(QWidget* parent, const PictureSize& current,
                                                       bool bitmap);
  // A data file name; empty when cancelled.
  virtual QString chooseDataFile(QWidget* parent);
  virtual bool choosePrinter(QWidget* parent, QPrinter& printer);  // true to print
  virtual bool setupPrinter(QWidget* parent, QPrinter& printer);
  virtual void showMessage(QWidget* parent, const Status& status);
};

// Object names of a panel and its controls.
struct ChartPanelNames {
  const char* Sheet;
  const char* Chart;
  const char* Reset;
  const char* Redraw;
  const char* SaveAs;
  const char* SaveData;
  const char* Print;
  const char* Setup;
  const char* Close;
};

class ChartPanel : public QWidget {
  Q_OBJECT

 public:
  ChartPanel(ChartContent content, const ChartPanelNames& names, QWidget* parent = nullptr);
  ~ChartPanel() override;

  // The chart as the window shows it, laid out at kChartWidth x kChartHeight.
  QChart* chart() const;
  const ChartContent& content() const { return content_; }

  // Saves the chart as a picture built for `size`, in the format the
  // extension of path chooses.
  Status savePicture(const QString& path, const PictureSize& size = {});
  Status saveData(const QString& path);
  Status print(QPrinter& printer);

  // nullptr puts back the real dialogs. The panel keeps the pointer.
  void setDialogs(ChartDialogs* dialogs);
  // Where Print and Setup find the printer (a window's pages share one).
  void setPrinterSource(std::function<QPrinter&()> printer);

  // The size Save As offers first: the last one chosen in this session.
  static PictureSize& LastPictureSize();

 signals:
  void closeRequested();

 private:
  void saveAsClicked();
  void saveDataClicked();
  void printClicked();
  void setupClicked();
  ChartDialogs& dialogs();
  QPrinter& printer();

  ChartContent content_;
  QChartView* view_ = nullptr;
  ChartDialogs default_dialogs_;
  ChartDialogs* dialogs_ = nullptr;
  std::function<QPrinter&()> printer_source_;
  std::unique_ptr<QPrinter> own_printer_;
};

}  // namespace dravina
