// The histogram and confidence-interval window, driven without native dialogs.
#include <QAreaSeries>
#include <QChartView>
#include <QDoubleSpinBox>
#include <QFile>
#include <QGraphicsLineItem>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScatterSeries>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolTip>
#include <QtTest>

#include "analysis/plot_text.h"
#include "gui/graph_window.h"
#include "plots/charts.h"
#include "plots/picture_size_dialog.h"

using namespace dravina;

namespace {

HistogramPlot Histogram(const char* title, int classes) {
  HistogramPlot h;
  h.Title = title;
  h.BottomTitle = "T*";
  h.LeftTitle = "Frequency (200 resamples)";
  for (int i = 0; i < classes; ++i) {
    h.Mids.push_back(1.0 + 0.02 * (i + 0.5));
    h.Counts.push_back(i == 7 ? 0 : 10);
  }
  h.ClassWidth = 0.02;
  h.ObservedX = 1.13;
  return h;
}

IntervalPlot Intervals() {
  IntervalPlot p;
  p.Title = "FDM Confidence Intervals";
  p.Estimate = {0.9, 1.0, 1.1};
  p.Lower = {0.8, 0.95, 1.02};
  p.Upper = {0.97, 1.06, 1.3};
  p.First = {1, 1, 2};
  p.Second = {2, 3, 3};
  p.LandmarkLabels = {"LND_1", "LND_2", "LND_3"};
  return p;
}

GraphWindowData FullWindow() {
  GraphWindowData data;
  data.Caption = "Shape";
  data.Histogram = Histogram("Bootstrap Distribution of Z", 20);
  data.Intervals = Intervals();
  data.Histogram2 = Histogram("Scaling Factor", 20);
  return data;
}

// Stands in for the file, size, print and page set-up dialogs.
class ScriptedDialogs : public ChartDialogs {
 public:
  QString NextFile;
  int NextFilter = 0;
  std::optional<PictureSize> NextSize = PictureSize{};
  QString NextDataFile;
  QString PdfOutput;  // where the "printer" writes
  QPrinter* SetupSaw = nullptr;
  QPrinter* PrintSaw = nullptr;
  QList<bool> SizeAskedForBitmap;
  QStringList Messages;

  QString choosePictureFile(QWidget*, int* filter_index) override {
    *filter_index = NextFilter;
    return NextFile;
  }
  std::optional<PictureSize> choosePictureSize(QWidget*, const PictureSize&, bool bitmap) override {
    SizeAskedForBitmap << bitmap;
    return NextSize;
  }
  QString chooseDataFile(QWidget*) override { return NextDataFile; }
  bool choosePrinter(QWidget*, QPrinter& printer) override {
    PrintSaw = &printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(PdfOutput);
    return true;
  }
  bool setupPrinter(QWidget*, QPrinter& printer) override {
    SetupSaw = &printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    return true;
  }
  void showMessage(QWidget*, const Status& status) override {
    Messages << QString::fromStdString(status.text());
  }
};

QPushButton* Button(QWidget& w, const char* name) {
  return w.findChild<QPushButton*>(QLatin1String(name));
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class GraphWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void onlyIntervalPageListsOneTab();
  void pagesButtonsAndCaptions();
  void histogramPagesShowBarsAndObservedPoint();
  void saveAsAsksForNameThenSize();
  void saveDataWritesTheChartsTable();
  void saveAsRefusesMetafiles();
  void sizeDialogOffersTheDefaults();
  void setupChoiceIsUsedByNextPrint();
  void hoverNamesTheInterval();
  void fixedSizeAndCloses();
};

void GraphWindowTest::onlyIntervalPageListsOneTab() {
  GraphWindowData data;
  data.Caption = "Form";
  data.Intervals = Intervals();
  GraphWindow window(data);
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("GraphicsPageControl"));
  QVERIFY(tabs);
  QCOMPARE(tabs->count(), 1);
  QCOMPARE(tabs->tabText(0), QStringLiteral("FDM Confidence Intervals"));
  QCOMPARE(tabs->widget(0)->objectName(), QStringLiteral("TabSheet2"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Form"));
  QVERIFY(window.findChild<QChartView*>(QStringLiteral("CIChart")));
  QVERIFY(!window.findChild<QChartView*>(QStringLiteral("HistoChart")));
  QVERIFY(!window.chart(GraphWindow::Page::Histogram));
  QVERIFY(!window.saveAs(GraphWindow::Page::Histogram, QStringLiteral("x.png")).ok());
  QVERIFY(!window.saveData(GraphWindow::Page::Histogram, QStringLiteral("x.csv")).ok());
}

void GraphWindowTest::pagesButtonsAndCaptions() {
  GraphWindow window(FullWindow());
  auto* tabs = window.findChild<QTabWidget*>(QStringLiteral("GraphicsPageControl"));
  QCOMPARE(tabs->count(), 3);
  QCOMPARE(tabs->tabText(0), QStringLiteral("Bootstrap Distribution of Z"));
  QCOMPARE(tabs->tabText(2), QStringLiteral("Scaling Factor"));
  for (const char* chart : {"HistoChart", "CIChart", "HistoChart2"}) {
    QVERIFY2(window.findChild<QChartView*>(QLatin1String(chart)), chart);
  }

  struct Expect {
    const char* name;
    const char* text;
    bool enabled;
  };
  const Expect buttons[] = {
      {"ResetButton1", "Reset", false},
      {"RedrawButton1", "Redraw", false},
      {"SaveAsButton1", "Save As ...", true},
      {"SaveDataButton1", "Save data ...", true},
      {"PrintButton1", "Print ", true},
      {"SetupButton1", "Setup", true},
      {"CloseButton1", "Close", true},
      {"ResetButton2", "Reset", false},
      {"RedrawButton2", "Redraw", false},
      {"SaveAsButton2", "Save As ...", true},
      {"SaveDataButton2", "Save data ...", true},
      {"PrintButton2", "Print ", true},
      {"SetupButton2", "Setup", true},
      {"CloseButton2", "Close", true},
      {"Histo2ResetButton", "Reset", false},
      {"Histo2RedrawButton", "Redraw", false},
      {"Histo2SaveAsButton", "Save As ...", true},
      {"Histo2SaveDataButton", "Save data ...", true},
      {"Histo2PrintButton", "Print ", true},
      {"Histo2SetupButton", "Setup", true},
      {"Histo2CloseButton", "Close", true},
  };
  for (const Expect& e : buttons) {
    QPushButton* b = Button(window, e.name);
    QVERIFY2(b, e.name);
    QCOMPARE(b->text(), QString::fromUtf8(e.text));
    QCOMPARE(b->isEnabled(), e.enabled);
  }
  QCOMPARE(
      GraphWindow::pictureFilters(),
      (QStringList{"PNG (*.png)", "JPEG (*.jpg)", "Bitmap (*.bmp)", "SVG (*.svg)", "PDF (*.pdf)"}));
}

void GraphWindowTest::histogramPagesShowBarsAndObservedPoint() {
  GraphWindow window(FullWindow());
  for (auto [page, bars, point] :
       {std::tuple{GraphWindow::Page::Histogram, "Series1", "Series2"},
        std::tuple{GraphWindow::Page::Histogram2, "BarSeries1", "PointSeries1"}}) {
    QChart* chart = window.chart(page);
    QVERIFY(chart);
    QCOMPARE(chart->size(), QSizeF(kChartWidth, kChartHeight));
    int bar_count = 0;
    QList<QPointF> observed;
    for (QAbstractSeries* s : chart->series()) {
      if (s->objectName() == QLatin1String(bars) && qobject_cast<QAreaSeries*>(s)) ++bar_count;
      if (auto* p = qobject_cast<QScatterSeries*>(s); p && s->objectName() == QLatin1String(point))
        observed << p->points();
    }
    QCOMPARE(bar_count, 19);  // the empty class has no bar
    QCOMPARE(observed, QList<QPointF>{QPointF(1.13, 0.0)});
  }
}

void GraphWindowTest::saveAsAsksForNameThenSize() {
  QTemporaryDir dir;
  GraphWindow window(FullWindow());
  ScriptedDialogs dialogs;
  window.setDialogs(&dialogs);
  struct Case {
    const char* button;
    const char* typed;
    int filter;
    const char* saved;
    bool bitmap;
  };
  const Case cases[] = {{"SaveAsButton1", "hist", 3, "hist.svg", false},
                        {"SaveAsButton2", "ci", 4, "ci.pdf", false},
                        {"Histo2SaveAsButton", "scaling.BMP", 0, "scaling.BMP", true}};
  dialogs.NextSize = PictureSize{40, 30, 200};
  for (const Case& c : cases) {
    dialogs.NextFile = dir.filePath(QLatin1String(c.typed));
    dialogs.NextFilter = c.filter;
    Button(window, c.button)->click();
    QVERIFY2(QFile::exists(dir.filePath(QLatin1String(c.saved))), c.saved);
    QCOMPARE(dialogs.SizeAskedForBitmap.takeLast(), c.bitmap);
  }
  // 40 x 30 mm at 200 dpi: 315 x 236 pixels.
  QCOMPARE(QImage(dir.filePath(QStringLiteral("scaling.BMP"))).size(), QSize(315, 236));
  QCOMPARE(ChartPanel::LastPictureSize(), (PictureSize{40, 30, 200}));
  QVERIFY(dialogs.Messages.isEmpty());

  // A cancelled name or size saves nothing and says nothing.
  dialogs.NextFile.clear();
  Button(window, "SaveAsButton1")->click();
  dialogs.NextFile = dir.filePath(QStringLiteral("later.png"));
  dialogs.NextSize.reset();
  Button(window, "SaveAsButton1")->click();
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
  QVERIFY(dialogs.Messages.isEmpty());
  ChartPanel::LastPictureSize() = PictureSize{};
}

void GraphWindowTest::saveDataWritesTheChartsTable() {
  QTemporaryDir dir;
  GraphWindow window(FullWindow());
  ScriptedDialogs dialogs;
  window.setDialogs(&dialogs);
  dialogs.NextDataFile = dir.filePath(QStringLiteral("ci"));
  Button(window, "SaveDataButton2")->click();
  QCOMPARE(ReadAll(dir.filePath(QStringLiteral("ci.csv"))),
           QByteArray::fromStdString(IntervalCsv(Intervals())));
  dialogs.NextDataFile = dir.filePath(QStringLiteral("hist.txt"));
  Button(window, "SaveDataButton1")->click();
  QVERIFY(
      ReadAll(dir.filePath(QStringLiteral("hist.txt"))).startsWith("class,lower,upper,mid,count"));
  dialogs.NextDataFile = dir.filePath(QStringLiteral("missing/x.csv"));
  Button(window, "Histo2SaveDataButton")->click();
  QCOMPARE(dialogs.Messages.size(), 1);
  QVERIFY(dialogs.Messages[0].startsWith(QStringLiteral("Could not write the data file")));
}

void GraphWindowTest::saveAsRefusesMetafiles() {
  QTemporaryDir dir;
  GraphWindow window(FullWindow());
  ScriptedDialogs dialogs;
  window.setDialogs(&dialogs);
  dialogs.NextFile = dir.filePath(QStringLiteral("chart.emf"));
  Button(window, "SaveAsButton2")->click();
  QCOMPARE(dialogs.Messages, QStringList{"Windows metafiles (.emf, .wmf) are not available on this "
                                         "platform; choose .svg or .pdf"});
  QVERIFY(dialogs.SizeAskedForBitmap.isEmpty());  // refused before the size is asked
  QVERIFY(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

void GraphWindowTest::sizeDialogOffersTheDefaults() {
  PictureSizeDialog dialog(PictureSize{40, 30, 200}, true);
  auto* width = dialog.findChild<QDoubleSpinBox*>(QStringLiteral("PictureWidthSpin"));
  auto* dpi = dialog.findChild<QSpinBox*>(QStringLiteral("PictureDpiSpin"));
  auto* note = dialog.findChild<QLabel*>(QStringLiteral("PictureSizeNote"));
  QVERIFY(width && dpi && note);
  QCOMPARE(note->text(), QStringLiteral("315 x 236 pixels; text is 7 to 8 pt at this size."));
  Button(dialog, "PictureDefaultsButton")->click();
  QCOMPARE(dialog.size(), PictureSize{});
  QCOMPARE(note->text(), QStringLiteral("1004 x 709 pixels; text is 7 to 8 pt at this size."));
  width->setValue(170);
  QCOMPARE(dialog.size().WidthMm, 170.0);
  PictureSizeDialog vector(PictureSize{}, false);
  QVERIFY(!vector.findChild<QSpinBox*>(QStringLiteral("PictureDpiSpin"))->isEnabled());
}

void GraphWindowTest::setupChoiceIsUsedByNextPrint() {
  QTemporaryDir dir;
  GraphWindow window(FullWindow());
  ScriptedDialogs dialogs;
  window.setDialogs(&dialogs);
  dialogs.PdfOutput = dir.filePath(QStringLiteral("print.pdf"));
  Button(window, "SetupButton2")->click();  // the set-up of the interval page works too
  QVERIFY(dialogs.SetupSaw);
  Button(window, "Histo2PrintButton")->click();
  QCOMPARE(dialogs.PrintSaw, dialogs.SetupSaw);
  QCOMPARE(&window.printer(), dialogs.SetupSaw);
  QCOMPARE(window.printer().pageLayout().orientation(), QPageLayout::Landscape);
  QVERIFY(dialogs.Messages.isEmpty());
  QVERIFY(ReadAll(dialogs.PdfOutput).startsWith("%PDF"));
}

// Pointing at an interval bar shows its pair and numbers.
void GraphWindowTest::hoverNamesTheInterval() {
  GraphWindowData data;
  data.Caption = "Form";
  data.Intervals = Intervals();
  GraphWindow window(data);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* view = window.findChild<QChartView*>(QStringLiteral("CIChart"));
  const auto bars = IntervalBarItems(*view->chart());
  QCOMPARE(bars.size(), size_t(3));
  // The middle of the first bar, a little beside it: the bar is easy to point at.
  const QPointF middle = bars[0]->mapToScene(bars[0]->line().center()) + QPointF(2, 0);
  const QPoint at = view->mapFromScene(middle);
  QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
  QCoreApplication::sendEvent(view->viewport(), &help);
  QTRY_COMPARE(QToolTip::text(), QStringLiteral("LND_1 - LND_2: 0.900 [0.800, 0.970]"));
  QToolTip::hideText();
}

void GraphWindowTest::fixedSizeAndCloses() {
  GraphWindow window(FullWindow());
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.minimumSize(), window.maximumSize());
  // Shown, the chart keeps its size.
  QCOMPARE(window.chart(GraphWindow::Page::Intervals)->size(), QSizeF(kChartWidth, kChartHeight));
  Button(window, "CloseButton2")->click();
  QVERIFY(!window.isVisible());
  QCOMPARE(window.result(), int(QDialog::Accepted));
}

QTEST_MAIN(GraphWindowTest)
#include "graph_window_test.moc"
