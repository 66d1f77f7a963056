/*
 * Builds the modal chart dialog from GraphWindowData: the constructor adds one tab for each plot
 * the data fills, and makePage puts that plot's chart in a fixed-size view, records the view in
 * widgets_ by page index and wires the page's six buttons. The Save As and Print buttons go
 * through the protected dialog hooks (chooseSaveFile, choosePrinter, setupPrinter, showMessage).
 * They then call the public saveAs and print, which look the chart up again through chart(). One
 * high-resolution printer, made on first use, is shared by every page's Print and Setup buttons.
 * The first show centres the dialog on its screen.
 */
#include "gui/graph_window.h"

#include <QChartView>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "plots/chart_output.h"
#include "plots/charts.h"

namespace dravina {

namespace {

// Object names of each page's six buttons, in the order makePage creates them: Reset, Redraw, Save
// As, Print, Setup, Close.
constexpr const char* kHistogramButtons[6] = {"ResetButton1", "RedrawButton1", "SaveAsButton1",
                                              "PrintButton1", "SetupButton1",  "CloseButton1"};
constexpr const char* kIntervalButtons[6] = {"ResetButton2", "RedrawButton2", "SaveAsButton2",
                                             "PrintButton2", "SetupButton2",  "CloseButton2"};
constexpr const char* kHistogram2Buttons[6] = {"Histo2ResetButton",  "Histo2RedrawButton",
                                               "Histo2SaveAsButton", "Histo2PrintButton",
                                               "Histo2SetupButton",  "Histo2CloseButton"};

// The Page values 0, 1 and 2 are the indexes into widgets_, so the enum's order must match its
// three slots.
int Index(GraphWindow::Page page) { return static_cast<int>(page); }

// An empty title falls back to the fixed text, e.g. an untitled interval plot gets the tab
// "Confidence Intervals".
QString TabCaption(const std::string& title, const char* fallback) {
  return title.empty() ? QString::fromUtf8(fallback) : QString::fromStdString(title);
}

// The busy cursor for the life of the object.
class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  // Pairs with the constructor's override, so the cursor is restored however the enclosing scope
  // is left.
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  // Copying is forbidden so that one override is never restored twice.
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

GraphWindow::GraphWindow(const GraphWindowData& data, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NewGraphicsForm"));
  setWindowTitle(QString::fromStdString(data.Caption));
  setModal(true);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("GraphicsPageControl"));
  // Tabs are added only for filled data, so a tab's index need not equal its Page value; lookups
  // go through widgets_ instead.
  if (data.Histogram) {
    QWidget* sheet = makePage(Page::Histogram, "TabSheet1", "HistoChart",
                              MakeHistogramChart(*data.Histogram), kHistogramButtons);
    pages_->addTab(sheet, TabCaption(data.Histogram->Title, "Histogram"));
  }
  if (data.Intervals) {
    QWidget* sheet = makePage(Page::Intervals, "TabSheet2", "CIChart",
                              MakeIntervalChart(*data.Intervals), kIntervalButtons);
    pages_->addTab(sheet, TabCaption(data.Intervals->Title, "Confidence Intervals"));
  }
  if (data.Histogram2) {
    auto chart = MakeHistogramChart(*data.Histogram2);
    // On the second histogram the bar series, recognised by kBarSeriesName, is renamed BarSeries1
    // and any other series PointSeries1.
    for (QAbstractSeries* series : chart->series()) {
      series->setName(series->name() == QLatin1String(kBarSeriesName)
                          ? QStringLiteral("BarSeries1")
                          : QStringLiteral("PointSeries1"));
    }
    QWidget* sheet = makePage(Page::Histogram2, "TabSheet3", "HistoChart2", std::move(chart),
                              kHistogram2Buttons);
    pages_->addTab(sheet, TabCaption(data.Histogram2->Title, "Histogram"));
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  // The dialog takes the size its fixed-size chart views and buttons give the layout.
  layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
}

GraphWindow::~GraphWindow() = default;

QWidget* GraphWindow::makePage(Page page, const char* sheet_name, const char* chart_name,
                               std::unique_ptr<QChart> chart, const char* const button_names[6]) {
  auto* sheet = new QWidget;
  sheet->setObjectName(QString::fromUtf8(sheet_name));

  // The chart is laid out at the view's size at once, so that it prints and
  // saves at its on-screen size even before the window is shown.
  chart->resize(kChartWidth, kChartHeight);
  // The view takes ownership of the released chart, so the unique_ptr no longer holds it.
  auto* view = new QChartView(chart.release(), sheet);
  view->setObjectName(QString::fromUtf8(chart_name));
  view->setRenderHint(QPainter::Antialiasing);
  view->setFrameShape(QFrame::NoFrame);
  view->setFixedSize(kChartWidth, kChartHeight);
  // Recorded so that chart(page) can find the chart later; a page never built keeps a null view,
  // which saveAs and print report as an error.
  widgets_[Index(page)].View = view;

  const char* texts[6] = {"Reset", "Redraw", "Save As ...", "Print ", "Setup", "Close"};
  QPushButton* buttons[6];
  auto* row = new QHBoxLayout;
  for (int i = 0; i < 6; ++i) {
    buttons[i] = new QPushButton(QString::fromUtf8(texts[i]), sheet);
    buttons[i]->setObjectName(QString::fromUtf8(button_names[i]));
    // With autoDefault off, pressing Enter in the dialog does not press any of these buttons.
    buttons[i]->setAutoDefault(false);
    row->addWidget(buttons[i]);
  }
  buttons[0]->setEnabled(false);  // Reset and Redraw have no action
  buttons[1]->setEnabled(false);
  // The page is captured by value, so each page's buttons act on that page's own chart.
  connect(buttons[2], &QPushButton::clicked, this, [this, page] { saveAsClicked(page); });
  connect(buttons[3], &QPushButton::clicked, this, [this, page] { printClicked(page); });
  connect(buttons[4], &QPushButton::clicked, this, [this] { setupClicked(); });
  // Close ends the dialog as accepted.
  connect(buttons[5], &QPushButton::clicked, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(sheet);
  layout->addWidget(view);
  layout->addLayout(row);
  return sheet;
}

QChart* GraphWindow::chart(Page page) const {
  QChartView* view = widgets_[Index(page)].View;
  return view == nullptr ? nullptr : view->chart();
}

Status GraphWindow::saveAs(Page page, const QString& path) {
  QChart* c = chart(page);
  if (c == nullptr) return Status::Error("This page has no chart");
  return SaveChartPicture(*c, path.toStdString());
}

Status GraphWindow::print(Page page, QPrinter& printer) {
  QChart* c = chart(page);
  if (c == nullptr) return Status::Error("This page has no chart");
  BusyCursor busy;
  // The interval page has its own print margins; both histogram pages share
  // kHistogramPrintMargins.
  return PrintChart(*c, printer,
                    page == Page::Intervals ? kIntervalPrintMargins : kHistogramPrintMargins);
}

QPrinter& GraphWindow::printer() {
  // Kept for the dialog's life, so settings made through Setup carry into later prints on any
  // page.
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

QStringList GraphWindow::pictureFilters() {
  QStringList filters;
  for (const PictureFilter& filter : kPictureFilters) filters << QString::fromUtf8(filter.Label);
  return filters;
}

QString GraphWindow::chooseSaveFile(int* filter_index) {
  const QStringList filters = pictureFilters();
  // The first entry is preselected; after the dialog, `selected` holds the entry the user picked,
  // and its position in the list is handed back.
  QString selected = filters.front();
  const QString name = QFileDialog::getSaveFileName(this, QStringLiteral("Save As"), QString(),
                                                    filters.join(QStringLiteral(";;")), &selected);
  *filter_index = static_cast<int>(filters.indexOf(selected));
  return name;
}

bool GraphWindow::choosePrinter(QPrinter& printer) {
  QPrintDialog dialog(&printer, this);
  return dialog.exec() == QDialog::Accepted;
}

bool GraphWindow::setupPrinter(QPrinter& printer) {
  QPageSetupDialog dialog(&printer, this);
  return dialog.exec() == QDialog::Accepted;
}

void GraphWindow::showMessage(const Status& status) {
  // Errors get a critical box; every other severity gets a warning box.
  if (status.severity() == Severity::Error) {
    QMessageBox::critical(this, windowTitle(), QString::fromStdString(status.text()));
  } else {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(status.text()));
  }
}

void GraphWindow::saveAsClicked(Page page) {
  int filter_index = 0;
  const QString name = chooseSaveFile(&filter_index);
  // An empty name means the user cancelled.
  if (name.isEmpty()) return;
  // The chosen filter's index is passed with the name to WithPictureExtension, and the extension
  // of the resulting path picks the saved format in saveAs.
  const QString path =
      QString::fromStdString(WithPictureExtension(name.toStdString(), filter_index));
  // A successful save is silent; only a failing status is shown.
  if (Status status = saveAs(page, path); !status) showMessage(status);
}

void GraphWindow::printClicked(Page page) {
  QPrinter& target = printer();
  // A cancelled print dialog prints nothing.
  if (!choosePrinter(target)) return;
  if (Status status = print(page, target); !status) showMessage(status);
}

// The result is ignored; any accepted setup stays on the shared printer.
void GraphWindow::setupClicked() { setupPrinter(printer()); }

void GraphWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog is centred only on its first show, so if it is shown again it stays where it was
  // moved.
  if (centred_) return;
  centred_ = true;
  // Centre to centre: an available area 1920×1040 at (0,0) has centre (959,519), and a 600×400
  // dialog has rect centre (299,199), so it moves to (660,320).
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace dravina
