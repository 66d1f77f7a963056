/*
 * Implements the Edit page: a tool bar whose buttons call the page's slots, a plain-text editing
 * area and two status panels. The fields open_, untitled_ and current_file_, together with the
 * encoding and line ending detected on Open, decide what each action does. Open detects UTF-8 or
 * Latin-1 and CRLF or LF, and save and writeTo write the text back in the same form. New, Open and
 * Close go through QuerySaveChanges first, and every question and error goes through the dialog
 * port, which setDialogs can replace.
 */
#include "gui/editor_page.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPalette>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace dravina {

namespace {

// The name held in current_file_ for a new document; whether save asks for a name is decided by
// untitled_, not by this string.
const QString kUntitled = QStringLiteral("untitled");

// The document as plain text, with the paragraph and line separators of the
// editing area turned back into line feeds. Unlike QTextDocument::toPlainText
// this keeps non-breaking spaces as they were read.
QString DocumentText(const QTextDocument& document) {
  // The raw text keeps the separators the editing area uses between paragraphs and lines, so they
  // are turned into line feeds here.
  QString text = document.toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  text.replace(QChar::LineSeparator, QLatin1Char('\n'));
  text.remove(QChar(0xFDD0));  // frame markers; plain text has none, but be safe
  text.remove(QChar(0xFDD1));
  return text;
}

}  // namespace

EditorPage::EditorPage(QWidget* parent)
    : QWidget(parent), own_dialogs_(std::make_unique<WidgetEditorDialogs>(this)) {
  // dialogs_ starts at the owned real dialogs, so dialogs() has a target before setDialogs is ever
  // called.
  dialogs_ = own_dialogs_.get();
  setObjectName(QStringLiteral("EditorPage"));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  auto* tool_bar = new QToolBar(this);
  tool_bar->setObjectName(QStringLiteral("EditorToolBar"));
  tool_bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tool_bar->setMovable(false);
  layout->addWidget(tool_bar);

  // Creates a button, places it on the tool bar and, for open_only buttons, records it so
  // setOpenState can enable or disable them together; New and Open are the only buttons left
  // usable while closed.
  auto add = [&](const char* name, const char* caption, const char* hint,
                 void (EditorPage::*handler)(), bool open_only) {
    QToolButton* button = addToolButton(QString::fromLatin1(name), QString::fromLatin1(caption),
                                        QString::fromLatin1(hint), handler);
    tool_bar->addWidget(button);
    if (open_only) open_only_buttons_.append(button);
  };
  add("EditorNewToolButton", "New", "Start a new text", &EditorPage::EditorNewToolButtonClick,
      false);
  add("EditorOpenToolButton", "Open", "Open a text file", &EditorPage::EditorOpenToolButtonClick,
      false);
  add("EditorSaveToolButton", "Save", "Save the text to the current file",
      &EditorPage::EditorSaveToolButtonClick, true);
  tool_bar->addSeparator();
  add("EditorUndoToolButton", "Undo", "Undo the last change",
      &EditorPage::EditorUndoToolButtonClick, true);
  add("EditorCutToolButton", "Cut", "Cut the selection to the clipboard",
      &EditorPage::EditorCutToolButtonClick, true);
  add("EditorCopyToolButton", "Copy", "Copy the selection to the clipboard",
      &EditorPage::EditorCopyToolButtonClick, true);
  add("EditorPasteToolButton", "Paste", "Paste the clipboard text",
      &EditorPage::EditorPasteToolButtonClick, true);
  add("EditorSelectAllToolButton", "Select All", "Select the whole text",
      &EditorPage::EditorSelectAllToolButtonClick, true);
  tool_bar->addSeparator();
  add("EditorPrintToolButton", "Print", "Print the text", &EditorPage::EditorPrintToolButtonClick,
      true);
  tool_bar->addSeparator();
  add("EditorCloseToolButton", "Close", "Close the text", &EditorPage::EditorCloseToolButtonClick,
      true);
  tool_bar->addSeparator();
  add("EditorSaveAsToolButton", "Save As", "Save a copy of the text under another name",
      &EditorPage::EditorSaveAsToolButtonClick, true);
  add("EditorFontToolButton", "Font", "Change the font of the selected text",
      &EditorPage::EditorFontToolButtonClick, true);

  text_ = new QTextEdit(this);
  text_->setObjectName(QStringLiteral("EditorRichEdit"));
  text_->setAcceptRichText(false);  // pasted text arrives as plain text, as it is saved
  text_->setLineWrapMode(QTextEdit::NoWrap);
  text_->setToolTip(QStringLiteral("The text being edited"));
  // The TypeWriter style hint lets Qt fall back to another monospaced font when this family is not
  // installed.
  QFont fixed(QStringLiteral("DejaVu Sans Mono"));
  fixed.setStyleHint(QFont::TypeWriter);
  text_->document()->setDefaultFont(fixed);
  layout->addWidget(text_, 1);

  // The status bar: two sunken panels, the current file and its last modification.
  auto* status = new QWidget(this);
  status->setObjectName(QStringLiteral("EditorStatusBar"));
  auto* status_layout = new QHBoxLayout(status);
  status_layout->setContentsMargins(0, 0, 0, 0);
  status_layout->setSpacing(4);
  file_panel_ = new QLabel(status);
  file_panel_->setObjectName(QStringLiteral("EditorFilePanel"));
  file_panel_->setToolTip(QStringLiteral("The file being edited"));
  modified_panel_ = new QLabel(status);
  modified_panel_->setObjectName(QStringLiteral("EditorModifiedPanel"));
  modified_panel_->setToolTip(QStringLiteral("When the file was last modified"));
  for (QLabel* panel : {file_panel_, modified_panel_}) {
    panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    panel->setMargin(2);
    panel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    panel->setMinimumWidth(1);  // a long file name must not widen the page
  }
  // The stretch factors share the status width 3:2 between the file panel and the modification
  // panel.
  status_layout->addWidget(file_panel_, 3);
  status_layout->addWidget(modified_panel_, 2);
  layout->addWidget(status);

  // The page starts closed: empty panel labels and a disabled, grey editing area.
  setPanels(QStringLiteral("Current File: "), QStringLiteral("Last Modified: "));
  setOpenState(false);
}

EditorPage::~EditorPage() = default;

void EditorPage::setDialogs(EditorDialogs* dialogs) {
  // The page never owns a replaced port; the caller must keep it alive while it is set.
  dialogs_ = dialogs != nullptr ? dialogs : own_dialogs_.get();
}

EditorDialogs& EditorPage::dialogs() { return *dialogs_; }

QToolButton* EditorPage::addToolButton(const QString& object_name, const QString& caption,
                                       const QString& hint, void (EditorPage::*handler)()) {
  auto* button = new QToolButton(this);
  button->setObjectName(object_name);
  button->setText(caption);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  connect(button, &QToolButton::clicked, this, handler);
  return button;
}

bool EditorPage::isModified() const { return text_->document()->isModified(); }

QString EditorPage::currentFilePanelText() const { return file_panel_->text(); }

QString EditorPage::lastModifiedPanelText() const { return modified_panel_->text(); }

QString EditorPage::FormatModificationTime(const QDateTime& time) {
  // The C locale keeps English month names and am/pm whatever the user's locale is.
  return QLocale::c().toString(time, QStringLiteral("h:mm ap  MMM d yyyy"));
}

QString EditorPage::FormatModificationDate(const QDate& date) {
  return QLocale::c().toString(date, QStringLiteral("MMM d yyyy"));
}

void EditorPage::setPanels(const QString& file, const QString& modified) {
  file_panel_->setText(file);
  modified_panel_->setText(modified);
}

void EditorPage::setOpenState(bool open) {
  open_ = open;
  text_->setEnabled(open);
  QPalette palette = text_->palette();
  // The Base colour is set in every group, the Disabled one included, so a closed area shows a
  // darker shade of the window colour and an open one shows white, whatever the style would
  // otherwise use.
  const QColor base = open ? QColor(Qt::white) : palette.color(QPalette::Window).darker(112);
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
    palette.setColor(group, QPalette::Base, base);
  text_->setPalette(palette);
  for (QToolButton* button : open_only_buttons_) button->setEnabled(open);
}

bool EditorPage::QuerySaveChanges(Purpose purpose) {
  // A closed or unmodified document needs no question, so the caller may go on.
  if (!open_ || !isModified()) return true;
  const QString question = QStringLiteral("Save changes to ") + current_file_ +
                           (purpose == Purpose::Exiting ? QStringLiteral(" before exiting?")
                                                        : QStringLiteral(" before closing?"));
  // Yes returns the result of save(), so a cancelled name dialog or a failed write stops the
  // caller from discarding the text.
  switch (dialogs().askSaveChanges(question)) {
    case EditorDialogs::Answer::Yes:
      return save();
    case EditorDialogs::Answer::No:
      return true;
    case EditorDialogs::Answer::Cancel:
      break;
  }
  // Cancel leaves the switch and reports false.
  return false;
}

bool EditorPage::writeTo(const QString& name) {
  QString text = DocumentText(*text_->document());
  // A file read with CRLF endings gets them back, e.g. "a\nb" is written as "a\r\nb".
  if (line_ending_ == LineEnding::CrLf) text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  QStringEncoder encoder(encoding_ == Encoding::Utf8 ? QStringEncoder::Utf8
                                                     : QStringEncoder::Latin1);
  const QByteArray bytes = encoder(text);

  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing file as it was.
  QSaveFile file(name);
  QString reason;
  if (!file.open(QIODevice::WriteOnly)) {
    reason = file.errorString();
  } else if (file.write(bytes) != bytes.size()) {
    reason = file.errorString();
    // On a short write, cancelWriting keeps the target from being replaced.
    file.cancelWriting();
  } else if (!file.commit()) {
    reason = file.errorString();
  } else {
    return true;
  }
  // Every failure branch reaches this point with the file's own error text in reason.
  dialogs().showError(QStringLiteral("Cannot write the file %1:\n%2").arg(name, reason));
  return false;
}

bool EditorPage::save() {
  QString name = current_file_;
  // An untitled document gets its name here; because the save dialog does not ask about
  // overwriting, an existing file is confirmed here, and any answer other than Yes ends the save
  // with false.
  if (untitled_) {
    const std::optional<QString> chosen = dialogs().chooseSaveFile(QDir::currentPath());
    if (!chosen) return false;
    if (QFileInfo::exists(*chosen) && dialogs().askOverwrite(QStringLiteral(
                                          "File exists! Overwrite?")) != EditorDialogs::Answer::Yes)
      return false;
    name = *chosen;
  }
  // The name, the untitled flag and the modified flag change only after a successful write, so a
  // failed save leaves the document untitled and modified.
  if (!writeTo(name)) return false;
  current_file_ = name;
  untitled_ = false;
  text_->document()->setModified(false);
  // After a save the panel shows only the date, e.g. "Last modified: Dec 12 2026".
  setPanels(QStringLiteral("Current file: ") + name,
            QStringLiteral("Last modified: ") +
                FormatModificationDate(QFileInfo(name).lastModified().date()));
  return true;
}

void EditorPage::EditorNewToolButtonClick() {
  if (!QuerySaveChanges(Purpose::Closing)) return;
  current_file_ = kUntitled;
  untitled_ = true;
  // A new text is always written as UTF-8 with LF endings until it is replaced by an opened file.
  line_ending_ = LineEnding::Lf;
  encoding_ = Encoding::Utf8;
  setPanels(QStringLiteral("Current File: untitled"), QStringLiteral("Last Modified: new file"));
  setOpenState(true);
  text_->clear();
  // The flag is cleared last so that the emptied text counts as unchanged.
  text_->document()->setModified(false);
  text_->setFocus();
}

void EditorPage::EditorOpenToolButtonClick() {
  // The save question comes before the file dialog; cancelling either one leaves the current
  // document untouched.
  if (!QuerySaveChanges(Purpose::Closing)) return;
  const std::optional<QString> chosen = dialogs().chooseOpenFile(QDir::currentPath());
  if (!chosen) return;
  const QString& name = *chosen;

  QFile file(name);
  QByteArray bytes;
  QString reason;
  if (!file.open(QIODevice::ReadOnly)) {
    reason = file.errorString();
  } else {
    // Read in pieces, so that a device without end (a pipe, /dev/zero) cannot
    // make the editor allocate without limit.
    char piece[64 * 1024];
    for (;;) {
      // read returns 0 at the end of the file and a negative value on an error.
      const qint64 n = file.read(piece, sizeof piece);
      if (n < 0) {
        reason = file.errorString();
        break;
      }
      if (n == 0) break;
      // The limit is checked before appending, so bytes never exceeds kMaxFileBytes: a file of
      // exactly 32 MiB loads, but one byte more is refused once the next piece would pass the
      // limit.
      if (bytes.size() + n > kMaxFileBytes) {
        // With kMaxFileBytes of 32 * 1024 * 1024, the message reads "larger than 32 MB".
        reason =
            QStringLiteral("The file is larger than %1 MB.").arg(kMaxFileBytes / (1024 * 1024));
        break;
      }
      bytes.append(piece, n);
    }
  }
  // On any read failure the open document, its name and its encoding stay as they were.
  if (!reason.isEmpty()) {
    dialogs().showError(QStringLiteral("Cannot read the file %1:\n%2").arg(name, reason));
    return;
  }

  // Text is taken as UTF-8; bytes that are not valid UTF-8 mean an 8-bit file,
  // read and written back as Latin-1 so that no byte is lost.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8(bytes);
  encoding_ = Encoding::Utf8;
  // hasError is checked after decoding the whole buffer, so a single invalid sequence switches the
  // whole file to Latin-1.
  if (utf8.hasError()) {
    text = QString::fromLatin1(bytes);
    encoding_ = Encoding::Latin1;
  }
  // One CRLF anywhere marks the whole file as CRLF: "a\r\nb\nc" becomes "a\nb\nc" in the editor
  // and is saved as "a\r\nb\r\nc".
  line_ending_ = text.contains(QStringLiteral("\r\n")) ? LineEnding::CrLf : LineEnding::Lf;
  if (line_ending_ == LineEnding::CrLf) text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

  setOpenState(true);
  current_file_ = name;
  untitled_ = false;
  setPanels(
      QStringLiteral("Current file: ") + name,
      QStringLiteral("Last modified: ") + FormatModificationTime(QFileInfo(name).lastModified()));
  text_->setPlainText(text);
  text_->setFocus();
  // The modified flag is cleared after setPlainText, because loading the text itself changes the
  // document.
  text_->document()->setModified(false);
}

void EditorPage::EditorSaveToolButtonClick() {
  // The slot can still be called while the page is closed, so it checks open_ itself.
  if (open_) save();
}

// Save As writes a copy: the current name, the untitled flag and the panels stay as they were, and
// only the modified flag is cleared, so an untitled document stays untitled.
void EditorPage::EditorSaveAsToolButtonClick() {
  if (!open_) return;
  const std::optional<QString> chosen = dialogs().chooseSaveFile(QDir::currentPath());
  if (!chosen) return;
  if (QFileInfo::exists(*chosen) && dialogs().askOverwrite(QStringLiteral(
                                        "File exists! Overwrite?")) != EditorDialogs::Answer::Yes)
    return;
  if (writeTo(*chosen)) text_->document()->setModified(false);
}

void EditorPage::EditorUndoToolButtonClick() { text_->undo(); }

void EditorPage::EditorCutToolButtonClick() { text_->cut(); }

void EditorPage::EditorCopyToolButtonClick() { text_->copy(); }

void EditorPage::EditorPasteToolButtonClick() { text_->paste(); }

void EditorPage::EditorSelectAllToolButtonClick() { text_->selectAll(); }

void EditorPage::EditorPrintToolButtonClick() {
  if (open_) dialogs().print(*text_->document());
}

QFont EditorPage::CurrText() const {
  const QTextCursor cursor = text_->textCursor();
  if (cursor.hasSelection()) {
    // The format at the start of the selection.
    QTextCursor start(text_->document());
    start.setPosition(cursor.selectionStart());
    // The character format at a cursor position is that of the character before it, so the cursor
    // moves one character past the start of the selection to read the first selected character.
    start.movePosition(QTextCursor::NextCharacter);
    return start.charFormat().font();
  }
  return text_->document()->defaultFont();
}

// With a selection, only the selected characters change; otherwise the default font changes for
// the whole document. Either way the font is lost on saving, since writeTo stores plain text.
void EditorPage::SetCurrText(const QFont& font) {
  QTextCursor cursor = text_->textCursor();
  if (cursor.hasSelection()) {
    QTextCharFormat format;
    format.setFont(font);
    cursor.mergeCharFormat(format);
  } else {
    text_->document()->setDefaultFont(font);
  }
}

void EditorPage::EditorFontToolButtonClick() {
  if (!open_) return;
  // A cancelled font dialog changes nothing.
  if (const std::optional<QFont> font = dialogs().chooseFont(CurrText())) SetCurrText(*font);
}

void EditorPage::EditorCloseToolButtonClick() {
  if (!QuerySaveChanges(Purpose::Closing)) return;
  text_->clear();
  text_->document()->setModified(false);
  // Close empties the name and clears untitled_, returning to the state before any New or Open.
  current_file_.clear();
  untitled_ = false;
  setPanels(QStringLiteral("Current File: "), QStringLiteral("Last Modified: "));
  setOpenState(false);
}

void EditorPage::EditorCloseButtonClick() { emit exitRequested(); }

}  // namespace dravina
