// The histogram and confidence-interval window, driven without native dialogs.
#include <QAreaSeries>
#include <QChartView>
#include <QFile>
#include <QPushButton>
#include <QScatterSeries>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "gui/graph_window.h"
#include "plots/charts.h"

using namespace dravina;

namespace {

// Builds a histogram of `classes` bars, each with count 10, whose mids step by 0.02 from 1.01.
// With 20 classes the last mid is 1.0 + 0.02 * 19.5 = 1.39, so ObservedX 1.13 falls inside the
// plotted range.
HistogramPlot Histogram(const char* title, int classes) {
  HistogramPlot h;
  h.Title = title;
  h.BottomTitle = "T*";
  h.LeftTitle = "Frequency (200 resamples)";
  for (int i = 0; i < classes; ++i) {
    h.Mids.push_back(1.0 + 0.02 * (i + 0.5));
    h.Counts.push_back(10);
  }
  h.ObservedX = 1.13;
  return h;
}

// Three intervals, each estimate lying between its own lower and upper bound, e.g. 0.9 in [0.8,
// 0.97] and 1.1 in [1.02, 1.3].
IntervalPlot Intervals() {
  IntervalPlot p;
  p.Title = "FDM Confidence Intervals";
  p.Estimate = {0.9, 1.0, 1.1};
  p.Lower = {0.8, 0.95, 1.02};
  p.Upper = {0.97, 1.06, 1.3};
  return p;
}

// Fills all three pages. Both histograms have 20 classes, which the bar-count test relies on.
GraphWindowData FullWindow() {
  GraphWindowData data;
  data.Caption = "Shape";
  data.Histogram = Histogram("Bootstrap Distribition of Z", 20);
  data.Intervals = Intervals();
  data.Histogram2 = Histogram("Scaling Factor", 20);
  return data;
}

// Stands in for the file, print and page set-up dialogs.
class ScriptedWindow : public GraphWindow {
 public:
  using GraphWindow::GraphWindow;

  // Path handed back by the next save dialog. An empty value acts as a cancelled dialog.
  QString NextFile;
  // Filter index handed back with NextFile. It selects a pictureFilters() entry by position, e.g.
  // 3 gives SVG and 4 gives PDF.
  int NextFilter = 0;
  QString PdfOutput;  // where the "printer" writes
  // The two printer pointers record the QPrinter handed to each hook, so a test can check that
  // set-up and print received the same object.
  QPrinter* SetupSaw = nullptr;
  QPrinter* PrintSaw = nullptr;
  QStringList Messages;

 protected:
  // Writes the scripted filter index into the out-parameter and returns the scripted path without
  // showing any dialog.
  QString chooseSaveFile(int* filter_index) override {
    *filter_index = NextFilter;
    return NextFile;
  }
  // Redirects printing to a PDF file so the output can be inspected on disk. Returning true
  // reports the dialog as accepted.
  bool choosePrinter(QPrinter& printer) override {
    PrintSaw = &printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PdfOutput);
    return true;
  }
  // Switches to landscape as a visible marker that a later print reuses this set-up.
  bool setupPrinter(QPrinter& printer) override {
    SetupSaw = &printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    return true;
  }
  // Collects status texts instead of displaying them, so tests can assert either that no message
  // appeared or what its exact text was.
  void showMessage(const Status& status) override {
    Messages << QString::fromStdString(status.text());
  }
};

// Searches all descendants of w by object name and returns null if there is no match.
QPushButton* Button(QWidget& w, const char* name) {
  return w.findChild<QPushButton*>(QLatin1String(name));
}

}  // namespace

class GraphWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyIntervalPageListsOneTab();
  void pagesButtonsAndCaptions();
  void histogramPageShowsBarsAndObservedPoint();
  void saveAsAppendsFilterExtension();
  void saveAsRefusesMetafiles();
  void setupChoiceIsUsedByNextPrint();
  void fixedSizeAndCloses();
};

// With only interval data there is a single tab, and the histogram page does not exist, so chart()
// returns null and saveAs on that page returns a non-ok status.
void GraphWindowTest::onlyIntervalPageListsOneTab() {
  GraphWindowData data;
  data.Caption = "Form";
  data.Intervals = Intervals();
  GraphWindow window(data);
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("GraphicsPageControl"));
  QVERIFY(tabs);
  QCOMPARE(tabs->count(), 1);
  QCOMPARE(tabs->tabText(0), QStringLiteral("FDM Confidence Intervals"));
  // The interval page keeps the object name TabSheet2 even when it is the only tab, at index 0.
  QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("TabSheet2"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
  QVERIFY(window.findChild<QChartView*>(QStringLiteral("CIChart")));
  QVERIFY(!window.findChild<QChartView*>(QStringLiteral("HistoChart")));
  QVERIFY(!window.chart(GraphWindow::Page::Histogram));
  QVERIFY(!window.saveAs(GraphWindow::Page::Histogram, QStringLiteral("x.png")).ok());
}

void GraphWindowTest::pagesButtonsAndCaptions() {
  GraphWindow window(FullWindow());
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("GraphicsPageControl"));
  QCOMPARE(tabs->count(), 3);
  QCOMPARE(tabs->tabText(0), QStringLiteral("Bootstrap Distribition of Z"));
  QCOMPARE(tabs->tabText(2), QStringLiteral("Scaling Factor"));
  for (const char* chart : {"HistoChart", "CIChart", "HistoChart2"}) {
    QVERIFY2(window.findChild<QChartView*>(QLatin1String(chart)), chart);
  }

  struct Expect {
    const char* Name;
    const char* Text;
    bool Enabled;
  };
  // On all three pages Reset and Redraw are disabled, while Save As, Print, Setup and Close are
  // enabled. The three pages name the same six buttons in different schemes.
  const Expect buttons[] = {
      {"ResetButton1", "Reset", false},
      {"RedrawButton1", "Redraw", false},
      {"SaveAsButton1", "Save As ...", true},
      {"PrintButton1", "Print ", true},
      {"SetupButton1", "Setup", true},
      {"CloseButton1", "Close", true},
      {"ResetButton2", "Reset", false},
      {"RedrawButton2", "Redraw", false},
      {"SaveAsButton2", "Save As ...", true},
      {"PrintButton2", "Print ", true},
      {"SetupButton2", "Setup", true},
      {"CloseButton2", "Close", true},
      {"Histo2ResetButton", "Reset", false},
      {"Histo2RedrawButton", "Redraw", false},
      {"Histo2SaveAsButton", "Save As ...", true},
      {"Histo2PrintButton", "Print ", true},
      {"Histo2SetupButton", "Setup", true},
      {"Histo2CloseButton", "Close", true},
  };
  for (const Expect& e : buttons) {
    QPushButton* b = Button(window, e.Name);
    QVERIFY2(b, e.Name);
    QCOMPARE(b->text(), QString::fromUtf8(e.Text));
    QCOMPARE(b->isEnabled(), e.Enabled);
  }
  // The order matters, because the save dialog's filter index picks an entry by position.
  QCOMPARE(
      GraphWindow::pictureFilters(),
      (QStringList{"PNG (*.png)", "JPEG (*.jpg)", "Bitmap (*.bmp)", "SVG (*.svg)", "PDF (*.pdf)"}));
}

void GraphWindowTest::histogramPageShowsBarsAndObservedPoint() {
  GraphWindow window(FullWindow());
  // The two histogram pages name their series differently, so each page is checked with its own
  // pair of bar and point names.
  for (auto [page, bars, point] :
       {std::tuple{GraphWindow::Page::Histogram, "Series1", "Series2"},
        std::tuple{GraphWindow::Page::Histogram2, "BarSeries1", "PointSeries1"}}) {
    QChart* chart = window.chart(page);
    QVERIFY(chart);
    int bar_count = 0;
    QList<QPointF> observed;
    for (QAbstractSeries* s : chart->series()) {
      // Each bar is its own QAreaSeries, so 20 classes give 20 area series carrying the bar name.
      if (s->name() == QLatin1String(bars) && qobject_cast<QAreaSeries*>(s)) ++bar_count;
      if (auto* p = qobject_cast<QScatterSeries*>(s); p && s->name() == QLatin1String(point))
        observed << p->points();
    }
    QCOMPARE(bar_count, 20);
    // The observed statistic is a single scatter point on the axis at (ObservedX, 0), here (1.13,
    // 0).
    QCOMPARE(observed, QList<QPointF>{QPointF(1.13, 0.0)});
  }
}

void GraphWindowTest::saveAsAppendsFilterExtension() {
  QTemporaryDir dir;
  ScriptedWindow window(FullWindow());
  struct Case {
    const char* Button;
    const char* Typed;
    int Filter;
    const char* Saved;
  };
  // A bare name gets the chosen filter's extension (3 gives .svg, 4 gives .pdf). A typed extension
  // is kept even in upper case and even when it differs from the filter: filter 0 is PNG, yet the
  // file stays scaling.BMP.
  const Case cases[] = {{"SaveAsButton1", "hist", 3, "hist.svg"},
                        {"SaveAsButton2", "ci", 4, "ci.pdf"},
                        {"Histo2SaveAsButton", "scaling.BMP", 0, "scaling.BMP"}};
  for (const Case& c : cases) {
    window.NextFile = dir.filePath(QLatin1String(c.Typed));
    window.NextFilter = c.Filter;
    Button(window, c.Button)->click();
    QVERIFY2(QFile::exists(dir.filePath(QLatin1String(c.Saved))), c.Saved);
  }
  // A raster save is rendered at the fixed chart size, not at the on-screen widget size.
  QCOMPARE(QImage(dir.filePath(QStringLiteral("scaling.BMP"))).size(),
           QSize(kChartWidth, kChartHeight));
  QVERIFY(window.Messages.isEmpty());

  // A cancelled dialog saves nothing and says nothing.
  window.NextFile.clear();
  Button(window, "SaveAsButton1")->click();
  // Only the three earlier files exist, so the cancelled dialog wrote nothing.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
  QVERIFY(window.Messages.isEmpty());
}

// An .emf name is refused with an explanatory message, and no file is created.
void GraphWindowTest::saveAsRefusesMetafiles() {
  QTemporaryDir dir;
  ScriptedWindow window(FullWindow());
  window.NextFile = dir.filePath(QStringLiteral("chart.emf"));
  Button(window, "SaveAsButton2")->click();
  QCOMPARE(window.Messages, QStringList{"Windows metafiles (.emf, .wmf) are not available on this "
                                        "platform; choose .svg or .pdf"});
  QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

// The printer configured by one page's Setup is the one used by another page's Print: here the
// interval page's set-up, then the second histogram's print.
void GraphWindowTest::setupChoiceIsUsedByNextPrint() {
  QTemporaryDir dir;
  ScriptedWindow window(FullWindow());
  window.PdfOutput = dir.filePath(QStringLiteral("print.pdf"));
  Button(window, "SetupButton2")->click();  // the set-up of the interval page works too
  QVERIFY(window.SetupSaw);
  Button(window, "Histo2PrintButton")->click();
  // Equal pointers mean the window passes one shared QPrinter to both hooks.
  QCOMPARE(window.PrintSaw, window.SetupSaw);
  QCOMPARE(window.printer().pageLayout().orientation(), QPageLayout::Landscape);
  QVERIFY(window.Messages.isEmpty());
  QFile pdf(window.PdfOutput);
  QVERIFY(pdf.open(QIODevice::ReadOnly));
  // The PDF header proves the print reached the file set in choosePrinter.
  QVERIFY(pdf.readAll().startsWith("%PDF"));
}

void GraphWindowTest::fixedSizeAndCloses() {
  GraphWindow window(FullWindow());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Equal minimum and maximum sizes keep the dialog at a fixed size.
  QCOMPARE(window.minimumSize(), window.maximumSize());
  // Shown, the chart keeps the size it is saved and printed at.
  QCOMPARE(window.chart(GraphWindow::Page::Intervals)->size(), QSizeF(kChartWidth, kChartHeight));
  Button(window, "CloseButton2")->click();
  QVERIFY(!window.isVisible());
  // Close accepts the dialog rather than rejecting it.
  QCOMPARE(window.result(), int(QDialog::Accepted));
}

QTEST_MAIN(GraphWindowTest)
#include "graph_window_test.moc"
