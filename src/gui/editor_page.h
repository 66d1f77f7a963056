// The "Edit" page: a small plain-text editor for data files and reports.
//
// One document at a time, shown in a rich-text area (the font of a selection
// can be changed) but read and written as plain text. Two states: closed (the
// area is grey and unavailable, only New and Open work) and open.
#pragma once

#include "gui/editor_dialogs.h"

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QWidget>

#include <memory>

class QLabel;
class QTextEdit;
class QToolButton;

namespace dravina {

class EditorPage : public QWidget {
  Q_OBJECT

 public:
  explicit EditorPage(QWidget* parent = nullptr);
  ~EditorPage() override;

  // Replaces the dialogs (not owned; nullptr restores the real dialogs).
  void setDialogs(EditorDialogs* dialogs);

  // What the save-changes question says the user is about to do.
  enum class Purpose { Closing, Exiting };
  // Asks "Save changes to NAME before closing?" (or "... before exiting?") when
  // the document is modified. True when the caller may go on: nothing to save,
  // answered No, or answered Yes and the document was saved.
  bool QuerySaveChanges(Purpose purpose);

  bool isOpen() const { return open_; }
  bool isModified() const;
  bool isUntitled() const { return untitled_; }
  // The current file name: "untitled" for a new document, empty when closed.
  QString currentFile() const { return current_file_; }
  QString currentFilePanelText() const;
  QString lastModifiedPanelText() const;
  QTextEdit* textArea() const { return text_; }

  // The font to change: that of the selection when text is selected,
  // otherwise the document's default font.
  QFont CurrText() const;
  void SetCurrText(const QFont& font);

  // "3:07 pm  Dec 12 2026" and "Dec 12 2026".
  static QString FormatModificationTime(const QDateTime& time);
  static QString FormatModificationDate(const QDate& date);

  // Files larger than this are not opened.
  static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;

 public slots:
  void EditorNewToolButtonClick();
  void EditorOpenToolButtonClick();
  void EditorSaveToolButtonClick();
  void EditorSaveAsToolButtonClick();
  void EditorUndoToolButtonClick();
  void EditorCutToolButtonClick();
  void EditorCopyToolButtonClick();
  void EditorPasteToolButtonClick();
  void EditorSelectAllToolButtonClick();
  void EditorPrintToolButtonClick();
  void EditorFontToolButtonClick();
  void EditorCloseToolButtonClick();
  // The page's "Exit": asks for the program to end. The save-changes question
  // (" before exiting?") is asked by the main window when it closes, so that
  // every way of ending the program asks it once.
  void EditorCloseButtonClick();

 signals:
  void exitRequested();

 private:
  enum class LineEnding { Lf, CrLf };
  enum class Encoding { Utf8, Latin1 };

  EditorDialogs& dialogs();
  QToolButton* addToolButton(const QString& object_name, const QString& caption,
                             const QString& hint, void (EditorPage::*handler)());
  void setOpenState(bool open);
  void setPanels(const QString& file, const QString& modified);
  // Saves to the current file, asking for a name when the document is untitled.
  bool save();
  // Writes the text to `name`; shows the reason and returns false on failure.
  bool writeTo(const QString& name);

  std::unique_ptr<EditorDialogs> own_dialogs_;
  EditorDialogs* dialogs_ = nullptr;
  QTextEdit* text_ = nullptr;
  QLabel* file_panel_ = nullptr;
  QLabel* modified_panel_ = nullptr;
  QList<QToolButton*> open_only_buttons_;
  bool open_ = false;
  bool untitled_ = false;
  QString current_file_;
  LineEnding line_ending_ = LineEnding::Lf;
  Encoding encoding_ = Encoding::Utf8;
};

}  // namespace dravina
