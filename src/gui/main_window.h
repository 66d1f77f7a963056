// The main window: one tab per analysis and utility, plus the text editor, the
// configuration and the information pages.
//
// Every page is a frame with the page's content above a row holding the help
// button (always unavailable) and "Exit". Analysis pages start as unavailable
// placeholders ("Not available in this version") until their content is
// installed with setPageWidget(); the frame supplies "Exit" and help, so page
// content must not add its own.
#pragma once

#include "gui/about_page.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <map>

class QCloseEvent;
class QPushButton;
class QTabWidget;

namespace dravina {

class EditorPage;

// Shown for the program in the task bar (the application name).
inline constexpr const char* kApplicationTitle = "Dravina 1.0.1 beta (5/31/2001)";
// The main window's caption.
inline constexpr const char* kMainWindowCaption = "Dravina version 1.0.1 beta (2/1/2002)";
inline constexpr int kMainWindowWidth = 863;
inline constexpr int kMainWindowHeight = 648;
// The note on analysis pages whose content is not installed.
inline constexpr const char* kNotAvailableNote = "Not available in this version";

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The captions of the main tabs in order ("R&S" as written, not escaped).
  static QStringList PageCaptions();
  // The captions of the sub-pages of "Util".
  static QStringList UtilityCaptions();

  // Installs `content` as the content of the page named `name` and makes the
  // page available. `name` is a main tab caption ("Est", "Form", "Grow", ...)
  // or the caption of a sub-page of "Util" ("PermSub", "Screen", "Scale").
  // Only analysis pages take content; returns false (and leaves `content`
  // alone) for an unknown name or a page that cannot take content. The window
  // takes ownership of `content`; installing again replaces the previous content.
  bool setPageWidget(const QString& name, QWidget* content);

  // The page frame of a main tab or of a sub-page of "Util"; nullptr if unknown.
  QWidget* page(const QString& name) const;
  // Whether the page's controls can be used (main tabs and "Util" sub-pages).
  bool isPageAvailable(const QString& name) const;
  // Shows the page of a main tab.
  void showPage(const QString& caption);

  QTabWidget* pageControl() const { return pages_; }
  QTabWidget* utilityPageControl() const { return util_pages_; }
  EditorPage* editor() const { return editor_; }
  AboutPage* about() const { return about_; }

  // Replaces how documents and addresses are opened (About buttons, help).
  void setUrlOpener(UrlOpener opener);

 protected:
  // Every way of ending the program (an "Exit" button, the close button) asks
  // the editor's save-changes question first.
  void closeEvent(QCloseEvent* event) override;

 private:
  struct Slot {
    QWidget* Frame = nullptr;    // the page (main tab or Util sub-page)
    QWidget* Holder = nullptr;   // where installed content goes
    QTabWidget* Tabs = nullptr;  // the tab control holding `Frame`
    bool Installable = false;
    bool Available = false;
  };

  QWidget* makeFrame(const QString& caption, QWidget* content, QPushButton* exit_button = nullptr);
  QWidget* makePlaceholder(const QString& name, bool installable);
  void addMainPage(const QString& caption, const QString& hint, QWidget* frame, QWidget* holder,
                   bool installable, bool available);
  void setAvailable(Slot& slot, bool available);
  void centreOnScreen();

  QTabWidget* pages_ = nullptr;
  QTabWidget* util_pages_ = nullptr;
  EditorPage* editor_ = nullptr;
  AboutPage* about_ = nullptr;
  UrlOpener opener_;
  std::map<QString, Slot> slots_;
};

}  // namespace dravina
