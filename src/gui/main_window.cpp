/*
 * Builds the main window from the table returned by Tabs(): each entry placed on the main bar
 * becomes a tab whose frame comes from makeFrame, and the Utilities entry gathers the Util-placed
 * entries into a tab widget of its own. Each tab and Util sub-page gets a Slot in slots_, keyed by
 * caption, recording its frame, the holder that receives content, its tab widget and whether it
 * can take content. setAvailable keeps the slot's flag, the holder's enabled state and the tab's
 * text colour in step. setPageWidget later swaps a holder's content and marks the page available.
 * Closing is refused during a run and is otherwise left to the editor's save-changes question.
 */
#include "gui/main_window.h"

#include "app/page_table.h"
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

QString Text(std::string_view text) {
  // The conversion uses the view's explicit length, so the text need not be null-terminated.
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Analysis pages, built or still to come, take content; every other tab is
// made here.
bool Installable(TabKind kind) { return kind == TabKind::Page || kind == TabKind::Planned; }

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
  // "&&" displays a literal ampersand, so "R&S" shows as written with no shortcut; FitTabsInOneRow
  // undoes this before measuring.
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The style of the main tab bar: the base style with a narrower horizontal
// padding in the tabs, so that all twenty tabs fit in one visible row.
class CompactTabStyle : public QProxyStyle {
 public:
  // The proxy wraps a fresh instance of the application's current style, created by name, and owns
  // that instance instead of sharing the application's style object.
  explicit CompactTabStyle(int padding)
      : QProxyStyle(QStyleFactory::create(QApplication::style()->name())), padding_(padding) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    // Only the horizontal tab padding is overridden; every other metric comes from the base style.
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
  // With no tabs there is nothing to fit, and returning here also keeps the later division by the
  // tab count from dividing by zero.
  if (bar->count() == 0) return;
  const int padding = bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar);
  int text = 0;
  for (int i = 0; i < bar->count(); ++i) {
    QString caption = bar->tabText(i);
    // Undoes TabText's escaping, so each "&&" is measured as the single "&" that is shown.
    caption.replace(QStringLiteral("&&"), QStringLiteral("&"));
    text += bar->fontMetrics().horizontalAdvance(caption);
  }
  const int room = width - 8;  // the frame and the tab overlap at the ends
  // The tabs already fit with the style's own padding, so the style is left alone.
  if (text + padding * bar->count() <= room) return;
  constexpr int kMinPadding = 8;
  // The leftover room is shared evenly and clamped between 8 and the original padding. With room
  // 855 across 20 tabs, text 600 gives 12. Text 760 gives 4, which is raised to 8, and the scroll
  // buttons take the overflow.
  auto* style = new CompactTabStyle(std::clamp((room - text) / bar->count(), kMinPadding, padding));
  // Parented to the bar so the style is deleted with it; setStyle does not take ownership.
  style->setParent(bar);
  bar->setStyle(style);
}

QUrl HelpUrl(const char* file) {
  // Help files are looked up in the executable's own directory.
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
  // Each call adds one label-and-edit row and advances `row`, so fields stack in call order, named
  // Cfg<name>Label and Cfg<name>Edit.
  auto add_field = [&](const char* name, const char* label, const char* value, const char* hint) {
    auto* caption = new QLabel(QString::fromLatin1(label), page);
    caption->setObjectName(QStringLiteral("Cfg%1Label").arg(QString::fromLatin1(name)));
    auto* edit = new QLineEdit(QString::fromLatin1(value), page);
    edit->setObjectName(QStringLiteral("Cfg%1Edit").arg(QString::fromLatin1(name)));
    edit->setToolTip(QString::fromLatin1(hint));
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  };
  add_field("HelpDir", "Directory for Help (HTML) Files:", "C:\\Dravina\\Dravinadoc",
            "Directory of the help files");
  add_field("ProgramDir", "Directory for DRAVINA.EXE:  ", "C:\\Dravina",
            "Directory of the program");
  add_field("MissingValue", "Missing-Value Indicator:", "9999",
            "First coordinate that marks a missing landmark");
  // Buttons go on the current row at the given column; the caller advances `row` after each pair.
  auto add_button = [&](const char* name, const char* caption, const char* hint, int column) {
    auto* button = new QPushButton(QString::fromLatin1(caption), page);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    grid->addWidget(button, row, column);
  };
  add_button("CfgModifyButton", "Modify DRAVINA.CFG", "Write the settings", 0);
  add_button("CfgDefaultsButton", "Restore Defaults", "Put back the default settings", 1);
  ++row;
  add_button("CfgDimmerButton", "Dimmer test", "Display test", 0);
  add_button("CfgBrighterButton", "Bright test", "Display test", 1);
  ++row;
  auto* construction = new QLabel(QStringLiteral("Under Construction "), page);
  construction->setObjectName(QStringLiteral("CfgUnderConstructionLabel"));
  grid->addWidget(construction, row, 0);
  // A stretching empty row below pushes the controls to the top.
  grid->setRowStretch(row + 1, 1);

  // findChildren searches recursively, so every label, edit and button is disabled and hidden,
  // which leaves the page blank.
  for (QWidget* child : page->findChildren<QWidget*>()) {
    child->setEnabled(false);
    child->setVisible(false);
  }
  return page;
}

}  // namespace

// opener_ starts as DesktopUrlOpener(); setUrlOpener replaces it for the help buttons and the
// About page.
MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), opener_(DesktopUrlOpener()) {
  setObjectName(QStringLiteral("TEDMAForm"));
  setWindowTitle(QString::fromLatin1(kMainWindowCaption));
  setWindowIconText(QString::fromLatin1(kApplicationTitle));  // the task bar's name of the program
  // Because CustomizeWindowHint lists the hints explicitly, the maximize button is left out, in
  // keeping with the fixed size set at the end.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("PageControl"));
  pages_->setUsesScrollButtons(true);
  // With no eliding and no expanding, tabs keep their full captions at natural width, which is
  // what FitTabsInOneRow measures.
  pages_->setElideMode(Qt::ElideNone);
  pages_->tabBar()->setExpanding(false);
  setCentralWidget(pages_);

  for (const TabEntry& tab : Tabs()) {
    // Util entries are built inside the Utilities tab instead.
    if (tab.Place != TabPlace::Main) continue;
    const QString caption = Text(tab.Caption);
    const QString hint = Text(tab.Hint);
    switch (tab.Kind) {
      case TabKind::Page:
      case TabKind::Planned:
      case TabKind::Unavailable: {
        // Page and Planned entries get the "not available" note and can take content later;
        // Unavailable entries get an empty holder and never can. All three start unavailable.
        const bool installable = Installable(tab.Kind);
        QWidget* holder = makePlaceholder(caption, installable);
        addMainPage(caption, hint, makeFrame(caption, holder), holder, installable, false);
        break;
      }
      case TabKind::DistancesAngles: {
        // The sub tab widget is itself the holder, so marking the page unavailable disables both
        // empty sub-tabs.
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
      case TabKind::View: {
        auto* empty = new QWidget;
        // View pages have an empty holder, are available at once and never take content.
        addMainPage(caption, hint, makeFrame(caption, empty), empty, false, true);
        break;
      }
      case TabKind::Edit: {
        // closeEvent and editor() use this pointer.
        editor_ = new EditorPage;
        connect(editor_, &EditorPage::exitRequested, this, &QWidget::close);
        auto* exit = new QPushButton(QStringLiteral("Exit"));
        exit->setObjectName(QStringLiteral("EditorCloseButton"));
        exit->setToolTip(QStringLiteral("Close the program"));
        // The editor's Exit goes to EditorCloseButtonClick rather than straight to close; the
        // editor's exitRequested signal then closes the window.
        connect(exit, &QPushButton::clicked, editor_, &EditorPage::EditorCloseButtonClick);
        addMainPage(caption, hint, makeFrame(caption, editor_, exit), editor_, false, true);
        break;
      }
      case TabKind::Utilities: {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* construction = new QLabel(QStringLiteral("Under Construction"), content);
        construction->setObjectName(QStringLiteral("UtilUnderConstructionLabel"));
        layout->addWidget(construction);
        util_pages_ = new QTabWidget(content);
        util_pages_->setObjectName(QStringLiteral("UtilPageControl"));
        util_pages_->setUsesScrollButtons(true);
        util_pages_->setElideMode(Qt::ElideNone);
        // Stretch 1 gives the sub-pages all the space below the label.
        layout->addWidget(util_pages_, 1);
        for (const TabEntry& util : Tabs()) {
          if (util.Place != TabPlace::Util) continue;
          const QString name = Text(util.Caption);
          QWidget* holder = makePlaceholder(name, Installable(util.Kind));
          const int index = util_pages_->addTab(holder, TabText(name));
          util_pages_->setTabToolTip(index, Text(util.Hint));
          // A Util sub-page has no frame of its own: its holder serves as both Frame and Holder,
          // and it starts unavailable.
          Slot& slot = slots_[name];
          slot.Frame = holder;
          slot.Holder = holder;
          slot.Tabs = util_pages_;
          slot.Installable = Installable(util.Kind);
          setAvailable(slot, false);
        }
        addMainPage(caption, hint, makeFrame(caption, content), content, false, true);
        break;
      }
      case TabKind::Configuration: {
        // Created without a parent; adding it to makeFrame's layout reparents it.
        QWidget* content = MakeConfigurationPage(nullptr);
        addMainPage(caption, hint, makeFrame(caption, content), content, false, true);
        break;
      }
      case TabKind::About: {
        about_ = new AboutPage;
        // The About page gets the same opener as the help buttons.
        about_->setUrlOpener(opener_);
        addMainPage(caption, hint, makeFrame(caption, about_), about_, false, true);
        break;
      }
    }
  }

  // Measured only after every tab exists, against the fixed width set next.
  FitTabsInOneRow(pages_, kMainWindowWidth);
  setFixedSize(kMainWindowWidth, kMainWindowHeight);
  // Starts on the About tab; showPage does nothing if the table has no such caption.
  showPage(QStringLiteral("About"));
  centreOnScreen();
}

MainWindow::~MainWindow() = default;

// Read from the table rather than from widgets, so no window is needed.
QStringList MainWindow::PageCaptions() {
  QStringList captions;
  for (const TabEntry& tab : Tabs())
    if (tab.Place == TabPlace::Main) captions << Text(tab.Caption);
  return captions;
}

QStringList MainWindow::UtilityCaptions() {
  QStringList captions;
  for (const TabEntry& tab : Tabs())
    if (tab.Place == TabPlace::Util) captions << Text(tab.Caption);
  return captions;
}

QWidget* MainWindow::makeFrame(const QString& caption, QWidget* content, QPushButton* exit_button) {
  // Object names use only the caption's letters and digits, e.g. "R&S" gives RSPage and
  // RSHelpButton.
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
  // About's help points to mainhelp.html, and every other page's help points to mainhelp.htm.
  const char* help_file = caption == QLatin1String("About") ? "mainhelp.html" : "mainhelp.htm";
  connect(help, &QPushButton::clicked, this, [this, help_file] {
    // An empty opener is skipped.
    if (opener_) opener_(HelpUrl(help_file));
  });
  row->addWidget(help);
  // A page without an Exit button of its own gets one that closes the window, which goes through
  // closeEvent.
  if (exit_button == nullptr) {
    exit_button = new QPushButton(QStringLiteral("Exit"));
    exit_button->setObjectName(name + QStringLiteral("ExitButton"));
    exit_button->setToolTip(QStringLiteral("Close the program"));
    connect(exit_button, &QPushButton::clicked, this, &QWidget::close);
  }
  // Reparenting makes the frame own the Exit button, including one the caller passed in.
  exit_button->setParent(frame);
  row->addWidget(exit_button);
  layout->addLayout(row);
  return frame;
}

QWidget* MainWindow::makePlaceholder(const QString& name, bool installable) {
  auto* holder = new QWidget;
  holder->setObjectName(NamePart(name) + QStringLiteral("Content"));
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  // Only installable pages show the note; either way the holder has a layout, which setPageWidget
  // relies on.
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
  // Keyed by the unescaped caption; a repeated caption overwrites the earlier slot.
  Slot& slot = slots_[caption];
  slot.Frame = frame;
  slot.Holder = holder;
  slot.Tabs = pages_;
  slot.Installable = installable;
  setAvailable(slot, available);
}

void MainWindow::setAvailable(Slot& slot, bool available) {
  slot.Available = available;
  slot.Holder->setEnabled(available);
  // The tab is found by its frame, so this works for main tabs and Util sub-pages alike.
  const int index = slot.Tabs->indexOf(slot.Frame);
  const QColor grey = slot.Tabs->palette().color(QPalette::Disabled, QPalette::WindowText);
  // A default QColor restores the normal text colour; an unavailable tab uses the palette's
  // disabled text colour.
  slot.Tabs->tabBar()->setTabTextColor(index, available ? QColor() : grey);
}

bool MainWindow::setPageWidget(const QString& name, QWidget* content) {
  const auto found = slots_.find(name);
  // A rejected call does not take ownership, so the caller keeps `content`.
  if (content == nullptr || found == slots_.end() || !found->second.Installable) return false;
  Slot& slot = found->second;
  auto* layout = slot.Holder->layout();
  // Empties the holder's layout, whether it held the note label or earlier content, freeing each
  // layout item.
  while (QLayoutItem* item = layout->takeAt(0)) {
    if (QWidget* old = item->widget()) {
      old->hide();
      // Deletion is deferred, so a widget that is still handling an event is not destroyed while
      // it does so.
      old->deleteLater();
    }
    delete item;
  }
  content->setParent(slot.Holder);
  layout->addWidget(content);
  // setParent leaves a widget hidden, so it must be shown explicitly.
  content->show();
  setAvailable(slot, true);
  return true;
}

QWidget* MainWindow::page(const QString& name) const {
  const auto found = slots_.find(name);
  return found == slots_.end() ? nullptr : found->second.Frame;
}

bool MainWindow::isPageAvailable(const QString& name) const {
  const auto found = slots_.find(name);
  return found != slots_.end() && found->second.Available;
}

void MainWindow::showPage(const QString& caption) {
  // Only main-tab frames are in pages_, so a Util sub-page caption is ignored.
  if (QWidget* frame = page(caption); frame != nullptr && pages_->indexOf(frame) >= 0)
    pages_->setCurrentWidget(frame);
}

void MainWindow::setUrlOpener(UrlOpener opener) {
  opener_ = std::move(opener);
  // The help buttons read opener_ only when clicked, so they pick up the new opener without
  // rewiring.
  about_->setUrlOpener(opener_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // No other input during a run, closing the window included.
  if (PageWidget::AnyRunning()) {
    event->ignore();
    return;
  }
  // The window closes only if the editor's save-changes question, asked for exiting, allows it.
  if (editor_->QuerySaveChanges(EditorPage::Purpose::Exiting))
    event->accept();
  else
    event->ignore();
}

void MainWindow::centreOnScreen() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect available = screen->availableGeometry();
  // Centres using the window's own size, e.g. an 863×648 window on an area centred at (960,520)
  // goes to (529,196).
  QPoint top_left = available.center() - QPoint(width() / 2, height() / 2);
  // A screen smaller than the window: keep the title bar reachable.
  top_left.setX(std::max(top_left.x(), available.left()));
  top_left.setY(std::max(top_left.y(), available.top()));
  move(top_left);
}

}  // namespace dravina
