#include "gui/graph_window.h"

#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

#include "plots/chart_output.h"

namespace dravina {

namespace {

constexpr ChartPanelNames kHistogramNames{"TabSheet1",     "HistoChart",    "ResetButton1",
                                          "RedrawButton1", "SaveAsButton1", "SaveDataButton1",
                                          "PrintButton1",  "SetupButton1",  "CloseButton1"};
constexpr ChartPanelNames kIntervalNames{"TabSheet2",     "CIChart",       "ResetButton2",
                                         "RedrawButton2", "SaveAsButton2", "SaveDataButton2",
                                         "PrintButton2",  "SetupButton2",  "CloseButton2"};
constexpr ChartPanelNames kHistogram2Names{
    "TabSheet3",          "HistoChart2",        "Histo2ResetButton",
    "Histo2RedrawButton", "Histo2SaveAsButton", "Histo2SaveDataButton",
    "Histo2PrintButton",  "Histo2SetupButton",  "Histo2CloseButton"};

int Index(GraphWindow::Page page) { return static_cast<int>(page); }

QString TabCaption(const std::string& title, const char* fallback) {
  return title.empty() ? QString::fromUtf8(fallback) : QString::fromStdString(title);
}

}  // namespace

GraphWindow::GraphWindow(const GraphWindowData& data, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("NewGraphicsForm"));
  setWindowTitle(QString::fromStdString(data.Caption));
  setModal(true);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("GraphicsPageControl"));
  for (ChartContent& content : GraphWindowContents(data)) {
    Page page = Page::Histogram;
    const ChartPanelNames* names = &kHistogramNames;
    QString caption = TabCaption(data.Histogram ? data.Histogram->Title : "", "Histogram");
    if (content.Name == "intervals") {
      page = Page::Intervals;
      names = &kIntervalNames;
      caption = TabCaption(data.Intervals->Title, "Confidence Intervals");
    } else if (content.Name == "histogram2") {
      page = Page::Histogram2;
      names = &kHistogram2Names;
      caption = TabCaption(data.Histogram2->Title, "Histogram");
    }
    auto* panel = new ChartPanel(std::move(content), *names);
    panel->setPrinterSource([this]() -> QPrinter& { return printer(); });
    connect(panel, &ChartPanel::closeRequested, this, &QDialog::accept);
    panels_[Index(page)] = panel;
    pages_->addTab(panel, caption);
  }

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->setSizeConstraint(QLayout::SetFixedSize);  // not resizable
}

GraphWindow::~GraphWindow() = default;

ChartPanel* GraphWindow::panel(Page page) const { return panels_[Index(page)]; }

QChart* GraphWindow::chart(Page page) const {
  ChartPanel* p = panel(page);
  return p == nullptr ? nullptr : p->chart();
}

Status GraphWindow::saveAs(Page page, const QString& path, const PictureSize& size) {
  ChartPanel* p = panel(page);
  if (p == nullptr) return Status::Error("This page has no chart");
  return p->savePicture(path, size);
}

Status GraphWindow::saveData(Page page, const QString& path) {
  ChartPanel* p = panel(page);
  if (p == nullptr) return Status::Error("This page has no chart");
  return p->saveData(path);
}

Status GraphWindow::print(Page page, QPrinter& target) {
  ChartPanel* p = panel(page);
  if (p == nullptr) return Status::Error("This page has no chart");
  return p->print(target);
}

QPrinter& GraphWindow::printer() {
  if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *printer_;
}

void GraphWindow::setDialogs(ChartDialogs* dialogs) {
  for (ChartPanel* p : panels_)
    if (p != nullptr) p->setDialogs(dialogs);
}

QStringList GraphWindow::pictureFilters() {
  QStringList filters;
  for (const PictureFilter& filter : kPictureFilters) filters << QString::fromUtf8(filter.Label);
  return filters;
}

void GraphWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (centred_) return;
  centred_ = true;
  if (QScreen* s = screen()) move(s->availableGeometry().center() - rect().center());
}

}  // namespace dravina
