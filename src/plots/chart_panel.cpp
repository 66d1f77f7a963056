/*
 * Shows one chart in a view with a row of seven buttons and carries out Save As, Save data, Print
 * and Setup for it. Every user choice goes through a ChartDialogs object, which is either the
 * Qt-backed default held by the panel or one set from outside. Print and Setup share the QPrinter
 * from printer(): a supplied source if there is one, otherwise a printer the panel creates and
 * keeps. The chosen picture size is held in one static shared by all panels, so each Save As
 * starts from the last size chosen.
 */
#include "plots/chart_panel.h"

#include <QChartView>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include "plots/busy_cursor.h"
#include "plots/picture_size_dialog.h"

namespace dravina {

namespace {

QStringList PictureFilterLabels() {
  QStringList filters;
  for (const PictureFilter& filter : kPictureFilters) filters << QString::fromUtf8(filter.Label);
  return filters;
}

}  // namespace

// ---------------------------------------------------------------- dialogs

QString ChartDialogs::choosePictureFile(QWidget* parent, int* filter_index) {
  // The filter labels come from kPictureFilters in table order, so a label's position in the list
  // is its filter index.
  const QStringList filters = PictureFilterLabels();
  QString selected = filters.front();
  const QString name = QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), QString(),
                                                    filters.join(QStringLiteral(";;")), &selected);
  *filter_index = static_cast<int>(filters.indexOf(selected));
  return name;
}

std::optional<PictureSize> ChartDialogs::choosePictureSize(QWidget* parent,
                                                           const PictureSize& current,
                                                           bool bitmap) {
  PictureSizeDialog dialog(current, bitmap, parent);
  // Anything other than Accepted, including closing the dialog, counts as a cancel and gives no
  // size.
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.size();
}

QString ChartDialogs::chooseDataFile(QWidget* parent) {
  return QFileDialog::getSaveFileName(
      parent, QStringLiteral("Save Data"), QString(),
      QString::fromLatin1(kDataFilter) + QStringLiteral(";;All Files (*)"));
}

bool ChartDialogs::choosePrinter(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

bool ChartDialogs::setupPrinter(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

void ChartDialogs::showMessage(QWidget* parent, const Status& status) {
  // The message box takes its caption from the title of the parent's top-level window, or no
  // caption without a parent.
  const QString caption = parent != nullptr ? parent->window()->windowTitle() : QString();
  // Only the Error severity gets a critical box. Every other severity is shown as a warning.
  if (status.severity() == Severity::Error)
    QMessageBox::critical(parent, caption, QString::fromStdString(status.text()));
  else
    QMessageBox::warning(parent, caption, QString::fromStdString(status.text()));
}

// ---------------------------------------------------------------- panel

ChartPanel::ChartPanel(ChartContent content, const ChartPanelNames& names, QWidget* parent)
    : QWidget(parent), content_(std::move(content)) {
  setObjectName(QString::fromLatin1(names.Sheet));

  // The chart is laid out at the view's size at once, so that its parts are
  // in place even before the window is shown.
  std::unique_ptr<QChart> chart = content_.Make(ScreenChartStyle());
  // The view gets the raw pointer while the unique_ptr still owns the chart. The release on the
  // next line then leaves the scene as the only owner.
  view_ = new QChartView(chart.get(), this);  // the view's scene owns the chart
  LayOutChart(*chart.release(), QSizeF(kChartWidth, kChartHeight));
  view_->setObjectName(QString::fromLatin1(names.Chart));
  view_->setRenderHint(QPainter::Antialiasing);
  view_->setFrameShape(QFrame::NoFrame);
  view_->setFixedSize(kChartWidth, kChartHeight);

  struct Button {
    const char* name;
    const char* text;
    const char* hint;
  };
  // The order of this table fixes the made[] indices used below: 0 Reset, 1 Redraw, 2 Save As, 3
  // Save data, 4 Print, 5 Setup, 6 Close. Reordering it changes which slot each button reaches.
  const Button buttons[] = {
      {names.Reset, "Reset", "Not available"},
      {names.Redraw, "Redraw", "Not available"},
      {names.SaveAs, "Save As ...", "Save the chart as a picture (PNG, JPEG, BMP, SVG, PDF)"},
      {names.SaveData, "Save data ...", "Save the numbers behind the chart as a CSV table"},
      {names.Print, "Print ", "Print the chart"},
      {names.Setup, "Setup", "Choose the printer and the page"},
      {names.Close, "Close", "Close the window"},
  };
  auto* row = new QHBoxLayout;
  QPushButton* made[7];
  for (int i = 0; i < 7; ++i) {
    made[i] = new QPushButton(QString::fromUtf8(buttons[i].text), this);
    made[i]->setObjectName(QString::fromLatin1(buttons[i].name));
    made[i]->setToolTip(QString::fromUtf8(buttons[i].hint));
    // With auto-default off, none of these buttons becomes the default button pressed by Enter
    // when the panel sits in a dialog.
    made[i]->setAutoDefault(false);
    row->addWidget(made[i]);
  }
  made[0]->setEnabled(false);  // Reset and Redraw have no action
  made[1]->setEnabled(false);
  connect(made[2], &QPushButton::clicked, this, &ChartPanel::saveAsClicked);
  connect(made[3], &QPushButton::clicked, this, &ChartPanel::saveDataClicked);
  connect(made[4], &QPushButton::clicked, this, &ChartPanel::printClicked);
  connect(made[5], &QPushButton::clicked, this, &ChartPanel::setupClicked);
  // Close is connected straight to the panel's signal, so the window holding the panel decides
  // what closing means.
  connect(made[6], &QPushButton::clicked, this, &ChartPanel::closeRequested);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_);
  layout->addLayout(row);
}

ChartPanel::~ChartPanel() = default;

QChart* ChartPanel::chart() const { return view_->chart(); }

Status ChartPanel::savePicture(const QString& path, const PictureSize& size) {
  // The wait cursor lasts for the whole save and is restored when busy goes out of scope, even on
  // an early return.
  BusyCursor busy;
  return SaveChartPicture(content_.Make, path.toStdString(), size);
}

Status ChartPanel::saveData(const QString& path) {
  return SaveChartData(content_.Csv, path.toStdString());
}

Status ChartPanel::print(QPrinter& target) {
  BusyCursor busy;
  return PrintChart(content_.Make, target, content_.Margins);
}

void ChartPanel::setDialogs(ChartDialogs* dialogs) { dialogs_ = dialogs; }

void ChartPanel::setPrinterSource(std::function<QPrinter&()> printer) {
  printer_source_ = std::move(printer);
}

PictureSize& ChartPanel::LastPictureSize() {
  // One size is shared by every panel and lives for the whole program. It starts
  // default-constructed until a Save As stores a choice.
  static PictureSize last;
  return last;
}

// With no injected dialogs, the panel's own default_dialogs_ member is used.
ChartDialogs& ChartPanel::dialogs() { return dialogs_ != nullptr ? *dialogs_ : default_dialogs_; }

// A supplied source always wins. Otherwise the printer is created on first use and kept, so
// choices made in Setup are still there for the next Print.
QPrinter& ChartPanel::printer() {
  if (printer_source_) return printer_source_();
  if (!own_printer_) own_printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return *own_printer_;
}

void ChartPanel::saveAsClicked() {
  int filter_index = 0;
  const QString name = dialogs().choosePictureFile(this, &filter_index);
  if (name.isEmpty()) return;
  const std::string path = WithPictureExtension(name.toStdString(), filter_index);
  PictureFormat format{};
  // The format is checked before the size dialog, so a refused extension gets a message and the
  // size is never asked for.
  if (Status status = PictureFormatOf(path, &format); !status) {
    dialogs().showMessage(this, status);
    return;
  }
  const std::optional<PictureSize> size =
      dialogs().choosePictureSize(this, LastPictureSize(), IsBitmap(format));
  if (!size) return;
  // The chosen size is stored before saving, so it is offered again even if the save then fails.
  LastPictureSize() = *size;
  if (Status status = savePicture(QString::fromStdString(path), *size); !status)
    dialogs().showMessage(this, status);
}

void ChartPanel::saveDataClicked() {
  const QString name = dialogs().chooseDataFile(this);
  if (name.isEmpty()) return;
  // The chosen name goes through WithDataExtension before saving.
  const QString path = QString::fromStdString(WithDataExtension(name.toStdString()));
  if (Status status = saveData(path); !status) dialogs().showMessage(this, status);
}

void ChartPanel::printClicked() {
  QPrinter& target = printer();
  if (!dialogs().choosePrinter(this, target)) return;
  if (Status status = print(target); !status) dialogs().showMessage(this, status);
}

// The setup result is not checked. On acceptance the dialog changes the shared printer in place,
// and that is what later prints use.
void ChartPanel::setupClicked() { dialogs().setupPrinter(this, printer()); }

}  // namespace dravina
