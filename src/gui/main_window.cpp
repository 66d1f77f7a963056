#include "gui/main_window.h"

#include "gui/page_widget.h"

#include "gui/editor_page.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace dravina {

namespace {

enum class Kind { Analysis, Unavailable, DistancesAngles, View, Edit, Utilities, Cfg, About };

struct PageInfo {
  const char* caption;
  const char* hint;
  Kind kind;
};

constexpr PageInfo kPages[] = {
    {"Est", "Estimation of the mean form and Sigma K", Kind::Analysis},
    {"Form", "Form difference between two samples", Kind::Analysis},
    {"Influ", "Influential landmarks", Kind::Analysis},
    {"Grow", "Growth difference between two ages", Kind::Analysis},
    {"Shape", "Shape difference between two samples", Kind::Analysis},
    {"Asym", "Asymmetry (unavailable)", Kind::Unavailable},
    {"R&S", "Distances and angles (unavailable)", Kind::DistancesAngles},
    {"Ord", "Ordination of the specimens of one sample", Kind::Analysis},
    {"Clust", "Clustering of the specimens of one sample", Kind::Analysis},
    {"Class", "Classification (unavailable)", Kind::Unavailable},
    {"Rand", "Monte Carlo data from a mean form and Sigma K", Kind::Analysis},
    {"Signal", "Signal (unavailable)", Kind::Unavailable},
    {"Hypo", "Hypothetical form", Kind::Analysis},
    {"Cliq", "Clique analysis", Kind::Analysis},
    {"Fuzz", "Fuzz (unavailable)", Kind::Unavailable},
    {"View", "View", Kind::View},
    {"Edit", "Text editor for data files and reports", Kind::Edit},
    {"Util", "Data utilities", Kind::Utilities},
    {"Cfg", "Configuration", Kind::Cfg},
    {"About", "About Dravina", Kind::About},
};

struct UtilityInfo {
  const char* caption;
  const char* hint;
  bool installable;
};

constexpr UtilityInfo kUtilities[] = {
    {"Outliers", "Outliers (unavailable)", false},
    {"PermSub", "Write a landmark file reduced to a subset", true},
    {"Convert", "Convert (unavailable)", false},
    {"Screen", "Screen a data file for missing data", true},
    {"Scale", "Scale a data file", true},
    {"ModTest", "ModTest (unavailable)", false},
    {"MeasErr", "MeasErr (unavailable)", false},
    {"Header", "Header (unavailable)", false},
    {"DBIO", "DBIO (unavailable)", false},
    {"Mscribe", "Mscribe (unavailable)", false},
    {"Concat/Break", "Concat/Break (unavailable)", false},
};

// "R&S" -> "RS", "Concat/Break" -> "ConcatBreak": a base for object names.
QString NamePart(const QString& caption) {
  QString part;
  for (QChar c : caption)
    if (c.isLetterOrNumber()) part += c;
  return part;
}

// Tab texts treat '&' as a shortcut marker.
QString TabText(const QString& caption) {
  QString text = caption;
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The style of the main tab bar: the base style with a narrower horizontal
// padding in the tabs, so that all twenty tabs fit in one visible row.
class CompactTabStyle : public QProxyStyle {
 public:
  explicit CompactTabStyle(int padding)
      : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), padding_(padding) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return padding_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

 private:
  int padding_;
};

// Narrows the padding of the tabs of `tabs` when, with the style's padding,
// the row would be wider than `width`. Should a large font still not fit,
// the tab widget's scroll buttons take over.
void FitTabsInOneRow(QTabWidget* tabs, int width) {
  QTabBar* bar = tabs->tabBar();
  if (bar->count() == 0) return;
  const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
  int text = 0;
  for (int i = 0; i < bar->count(); ++i) {
    QString caption = bar->tabText(i);
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    text += bar->fontMetrics().horizontalAdvance(caption);
  }
  const int room = width - 8;  // the frame and the tab overlap at the ends
  if (text + padding * bar->count() <= room) return;
  constexpr int kMinPadding = 8;
  auto* style = new CompactTabStyle(std::clamp((room - text) / bar->count(), kMinPadding, padding));
  style->setParent(bar);
  bar->setStyle(style);
}

QUrl HelpUrl(const char* file) {
  return QUrl::fromLocalFile(
      QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(file)));
}

// The configuration page: its settings are not used by the program (the
// missing-value code is fixed at 9999), so every control is present but
// hidden and unavailable.
QWidget* MakeConfigurationPage(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("ConfigurationPage"));
  auto* grid = new QGridLayout(page);
  int row = 0;
  auto addField = [&](const char* name, const char* label, const char* value, const char* hint) {
    auto* caption = new QLabel(QString::fromLatin1(label), page);
    caption->setObjectName(QStringLiteral("Cfg%1Label").arg(QString::fromLatin1(name)));
    auto* edit = new QLineEdit(QString::fromLatin1(value), page);
    edit->setObjectName(QStringLiteral("Cfg%1Edit").arg(QString::fromLatin1(name)));
    edit->setToolTip(QString::fromLatin1(hint));
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  };
  addField("HelpDir", "Directory for Help (HTML) Files:", "C:\\Dravina\\Dravinadoc",
           "Directory of the help files");
  addField("ProgramDir", "Directory for DRAVINA.EXE:  ", "C:\\Dravina", "Directory of the program");
  addField("MissingValue", "Missing-Value Indicator:", "9999",
           "First coordinate that marks a missing landmark");
  auto addButton = [&](const char* name, const char* caption, const char* hint, int column) {
    auto* button = new QPushButton(QString::fromLatin1(caption), page);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    grid->addWidget(button, row, column);
  };
  addButton("CfgModifyButton", "Modify DRAVINA.CFG", "Write the settings", 0);
  addButton("CfgDefaultsButton", "Restore Defaults", "Put back the default settings", 1);
  ++row;
  addButton("CfgDimmerButton", "Dimmer test", "Display test", 0);
  addButton("CfgBrighterButton", "Bright test", "Display test", 1);
  ++row;
  auto* construction = new QLabel(QStringLiteral("Under Construction "), page);
  construction->setObjectName(QStringLiteral("CfgUnderConstructionLabel"));
  grid->addWidget(construction, row, 0);
  grid->setRowStretch(row + 1, 1);

  for (QWidget* child : page->findChildren<QWidget*>()) {
    child->setEnabled(false);
    child->setVisible(false);
  }
  return page;
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), opener_(DesktopUrlOpener()) {
  setObjectName(QStringLiteral("TEDMAForm"));
  setWindowTitle(QString::fromLatin1(kMainWindowCaption));
  setWindowIconText(QString::fromLatin1(kApplicationTitle));  // the task bar's name of the program
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl"));
  pages_->setUsesScrollButtons(true);
  pages_->setElideMode(Qt::ElideNone);
  pages_->tabBar()->setExpanding(false);
  setCentralWidget(pages_);

  for (const PageInfo& info : kPages) {
    const QString caption = QString::fromLatin1(info.caption);
    const QString hint = QString::fromLatin1(info.hint);
    switch (info.kind) {
      case Kind::Analysis:
      case Kind::Unavailable: {
        const bool installable = info.kind == Kind::Analysis;
        QWidget* holder = makePlaceholder(caption, installable);
        addMainPage(caption, hint, makeFrame(caption, holder), holder, installable, false);
        break;
      }
      case Kind::DistancesAngles: {
        auto* sub = new QTabWidget;
        sub->setObjectName(QStringLiteral("RSPageControl"));
        for (const char* name : {"Distances", "Angles"}) {
          auto* empty = new QWidget;
          empty->setObjectName(QStringLiteral("RS%1Page").arg(QString::fromLatin1(name)));
          sub->addTab(empty, QString::fromLatin1(name));
        }
        addMainPage(caption, hint, makeFrame(caption, sub), sub, false, false);
        break;
      }
      case Kind::View: {
        auto* empty = new QWidget;
        addMainPage(caption, hint, makeFrame(caption, empty), empty, false, true);
        break;
      }
      case Kind::Edit: {
        editor_ = new EditorPage;
        connect(editor_, &EditorPage::exitRequested, this, &QWidget::close);
        auto* exit = new QPushButton(QStringLiteral("Exit"));
        exit->setObjectName(QStringLiteral("EditorCloseButton"));
        exit->setToolTip(QStringLiteral("Close the program"));
        connect(exit, &QPushButton::clicked, editor_, &EditorPage::EditorCloseButtonClick);
        addMainPage(caption, hint, makeFrame(caption, editor_, exit), editor_, false, true);
        break;
      }
      case Kind::Utilities: {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* construction = new QLabel(QStringLiteral("Under Construction"), content);
        construction->setObjectName(QStringLiteral("UtilUnderConstructionLabel"));
        layout->addWidget(construction);
        utilPages_ = new QTabWidget(content);
        utilPages_->setObjectName(QStringLiteral("UtilPageControl"));
        utilPages_->setUsesScrollButtons(true);
        utilPages_->setElideMode(Qt::ElideNone);
        layout->addWidget(utilPages_, 1);
        for (const UtilityInfo& util : kUtilities) {
          const QString name = QString::fromLatin1(util.caption);
          QWidget* holder = makePlaceholder(name, util.installable);
          const int index = utilPages_->addTab(holder, TabText(name));
          utilPages_->setTabToolTip(index, QString::fromLatin1(util.hint));
          Slot& slot = slots_[name];
          slot.frame = holder;
          slot.holder = holder;
          slot.tabs = utilPages_;
          slot.installable = util.installable;
          setAvailable(slot, false);
        }
        addMainPage(caption, hint, makeFrame(caption, content), content, false, true);
        break;
      }
      case Kind::Cfg: {
        QWidget* content = MakeConfigurationPage(nullptr);
        addMainPage(caption, hint, makeFrame(caption, content), content, false, true);
        break;
      }
      case Kind::About: {
        about_ = new AboutPage;
        about_->setUrlOpener(opener_);
        addMainPage(caption, hint, makeFrame(caption, about_), about_, false, true);
        break;
      }
    }
  }

  FitTabsInOneRow(pages_, kMainWindowWidth);
  setFixedSize(kMainWindowWidth, kMainWindowHeight);
  showPage(QStringLiteral("About"));
  centreOnScreen();
}

MainWindow::~MainWindow() = default;

QStringList MainWindow::PageCaptions() {
  QStringList captions;
  for (const PageInfo& info : kPages) captions << QString::fromLatin1(info.caption);
  return captions;
}

QStringList MainWindow::UtilityCaptions() {
  QStringList captions;
  for (const UtilityInfo& info : kUtilities) captions << QString::fromLatin1(info.caption);
  return captions;
}

QWidget* MainWindow::makeFrame(const QString& caption, QWidget* content, QPushButton* exitButton) {
  const QString name = NamePart(caption);
  auto* frame = new QWidget;
  frame->setObjectName(name + QStringLiteral("Page"));
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->addWidget(content, 1);

  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* help = new QPushButton(QStringLiteral("Help"), frame);
  help->setObjectName(name + QStringLiteral("HelpButton"));
  help->setToolTip(QStringLiteral("Help for this page (not available in this version)"));
  help->setEnabled(false);
  const char* helpFile = caption == QLatin1String("About") ? "mainhelp.html" : "mainhelp.htm";
  connect(help, &QPushButton::clicked, this, [this, helpFile] {
    if (opener_) opener_(HelpUrl(helpFile));
  });
  row->addWidget(help);
  if (exitButton == nullptr) {
    exitButton = new QPushButton(QStringLiteral("Exit"));
    exitButton->setObjectName(name + QStringLiteral("ExitButton"));
    exitButton->setToolTip(QStringLiteral("Close the program"));
    connect(exitButton, &QPushButton::clicked, this, &QWidget::close);
  }
  exitButton->setParent(frame);
  row->addWidget(exitButton);
  layout->addLayout(row);
  return frame;
}

QWidget* MainWindow::makePlaceholder(const QString& name, bool installable) {
  auto* holder = new QWidget;
  holder->setObjectName(NamePart(name) + QStringLiteral("Content"));
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  if (installable) {
    auto* note = new QLabel(QString::fromLatin1(kNotAvailableNote), holder);
    note->setObjectName(NamePart(name) + QStringLiteral("NotAvailableLabel"));
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
  }
  return holder;
}

void MainWindow::addMainPage(const QString& caption, const QString& hint, QWidget* frame,
                             QWidget* holder, bool installable, bool available) {
  const int index = pages_->addTab(frame, TabText(caption));
  pages_->setTabToolTip(index, hint);
  Slot& slot = slots_[caption];
  slot.frame = frame;
  slot.holder = holder;
  slot.tabs = pages_;
  slot.installable = installable;
  setAvailable(slot, available);
}

void MainWindow::setAvailable(Slot& slot, bool available) {
  slot.available = available;
  slot.holder->setEnabled(available);
  const int index = slot.tabs->indexOf(slot.frame);
  const QColor grey = slot.tabs->palette().color(QPalette::Disabled, QPalette::WindowText);
  slot.tabs->tabBar()->setTabTextColor(index, available ? QColor() : grey);
}

bool MainWindow::setPageWidget(const QString& name, QWidget* content) {
  const auto found = slots_.find(name);
  if (content == nullptr || found == slots_.end() || !found->second.installable) return false;
  Slot& slot = found->second;
  auto* layout = slot.holder->layout();
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      old->deleteLater();
    }
    delete item;
  }
  content->setParent(slot.holder);
  layout->addWidget(content);
  content->show();
  setAvailable(slot, true);
  return true;
}

QWidget* MainWindow::page(const QString& name) const {
  const auto found = slots_.find(name);
  return found == slots_.end() ? nullptr : found->second.frame;
}

bool MainWindow::isPageAvailable(const QString& name) const {
  const auto found = slots_.find(name);
  return found != slots_.end() && found->second.available;
}

void MainWindow::showPage(const QString& caption) {
  if (QWidget* frame = page(caption); frame != nullptr && pages_->indexOf(frame) >= 0)
    pages_->setCurrentWidget(frame);
}

void MainWindow::setUrlOpener(UrlOpener opener) {
  opener_ = std::move(opener);
  about_->setUrlOpener(opener_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // No other input during a run, closing the window included.
  if (PageWidget::AnyRunning()) {
    event->ignore();
    return;
  }
  if (editor_->QuerySaveChanges(EditorPage::Purpose::Exiting))
    event->accept();
  else
    event->ignore();
}

void MainWindow::centreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  QPoint topLeft = available.center() - QPoint(width() / 2, height() / 2);
  // A screen smaller than the window: keep the title bar reachable.
  topLeft.setX(std::max(topLeft.x(), available.left()));
  topLeft.setY(std::max(topLeft.y(), available.top()));
  move(topLeft);
}

}  // namespace dravina
