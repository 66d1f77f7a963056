// The text editor page, with its questions and dialogs answered by a script.
#include "gui/editor_page.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

#include <deque>

using dravina::EditorDialogs;
using dravina::EditorPage;
using Answer = EditorDialogs::Answer;

namespace {

// Answers each question from a queue; a question nobody scripted is recorded
// as unexpected and answered Cancel.
class ScriptedDialogs : public EditorDialogs {
 public:
  // Answers for the save-changes and overwrite questions, taken from the front, one per question.
  std::deque<Answer> SaveAnswers;
  std::deque<Answer> OverwriteAnswers;
  // Choices for the file dialogs; nullopt stands for a cancelled dialog.
  std::deque<std::optional<QString>> OpenChoices;
  std::deque<std::optional<QString>> SaveChoices;
  // Returned for every font question; an empty value means the dialog was cancelled.
  std::optional<QFont> FontChoice;

  // Every question text is recorded so tests can check its wording and how often it was asked.
  QStringList SaveQuestions;
  QStringList OverwriteQuestions;
  QStringList Errors;
  // cleanup fails the test when Errors or Unexpected is not empty, so tests that expect errors
  // clear Errors at the end.
  QStringList Unexpected;
  int Printed = 0;

  Answer askSaveChanges(const QString& question) override {
    SaveQuestions << question;
    return take(SaveAnswers, Answer::Cancel, "askSaveChanges");
  }
  Answer askOverwrite(const QString& question) override {
    OverwriteQuestions << question;
    return take(OverwriteAnswers, Answer::Cancel, "askOverwrite");
  }
  std::optional<QString> chooseOpenFile(const QString&) override {
    return take(OpenChoices, std::optional<QString>(), "chooseOpenFile");
  }
  std::optional<QString> chooseSaveFile(const QString&) override {
    return take(SaveChoices, std::optional<QString>(), "chooseSaveFile");
  }
  std::optional<QFont> chooseFont(const QFont&) override { return FontChoice; }
  // Counts print requests and reports success without printing anything.
  bool print(QTextDocument&) override {
    ++Printed;
    return true;
  }
  void showError(const QString& message) override { Errors << message; }

 private:
  template <typename T>
  T take(std::deque<T>& queue, T fallback, const char* what) {
    if (queue.empty()) {
      Unexpected << QString::fromLatin1(what);
      return fallback;
    }
    // The value is copied out before pop_front, which would destroy the front element.
    T value = queue.front();
    queue.pop_front();
    return value;
  }
};

QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  // A marker text rather than empty bytes, so a missing file never matches an expected empty
  // content.
  if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
  return file.readAll();
}

// A failing QVERIFY here returns from the helper only; the failure is still recorded for the
// running test.
void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  QCOMPARE(file.write(bytes), bytes.size());
}

// The cursor moves to the end first, so typing always appends, as expectations such as
// "first\nchanged" assume.
void Type(EditorPage& editor, const QString& text) {
  editor.textArea()->moveCursor(QTextCursor::End);
  editor.textArea()->insertPlainText(text);
}

}  // namespace

class EditorPageTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void closedAndOpenStates();
  void newAsksOnlyWhenModified();
  void openShowsNameAndModificationTime();
  void modificationTimePatterns_data();
  void modificationTimePatterns();
  void cancelInOpenQuestionKeepsDocument();
  void saveAsOntoExistingFile_data();
  void saveAsOntoExistingFile();
  void untitledSaveAsksForName();
  void untitledSaveCancelledWritesNothing();
  void yesWithCancelledNameCancelsTheAction();
  void unreadableFileLeavesDocument();
  void unwritableFileKeepsChanges();
  void filesRoundTripByteForByte_data();
  void filesRoundTripByteForByte();
  void fontAppliesToSelectionOnly();
  void editingOperations();

 private:
  QString path(const QString& name) const { return dir_->filePath(name); }
  void openFile(const QString& file);

  std::unique_ptr<QTemporaryDir> dir_;
  QString previous_directory_;
  std::unique_ptr<EditorPage> editor_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
};

// Each test runs in a fresh temporary folder made current, so relative names such as untitled land
// there and can be checked.
void EditorPageTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  previous_directory_ = QDir::currentPath();
  QVERIFY(QDir::setCurrent(dir_->path()));
  editor_ = std::make_unique<EditorPage>();
  dialogs_ = std::make_unique<ScriptedDialogs>();
  // The editor holds a plain pointer; cleanup resets editor_ before dialogs_ so the editor never
  // outlives its dialogs.
  editor_->setDialogs(dialogs_.get());
  editor_->resize(600, 400);
  editor_->show();
}

void EditorPageTest::cleanup() {
  // Any unscripted question or unexpected error fails the test here.
  QVERIFY2(dialogs_->Unexpected.isEmpty(), qPrintable(dialogs_->Unexpected.join(", ")));
  QVERIFY2(dialogs_->Errors.isEmpty(), qPrintable(dialogs_->Errors.join(", ")));
  editor_.reset();
  dialogs_.reset();
  // The previous folder is made current again before the temporary one is removed.
  QDir::setCurrent(previous_directory_);
  dir_.reset();
}

// The editor must be unmodified, or the open would first ask a save question nobody scripted.
void EditorPageTest::openFile(const QString& file) {
  dialogs_->OpenChoices.push_back(file);
  editor_->EditorOpenToolButtonClick();
  QCOMPARE(editor_->currentFile(), file);
}

void EditorPageTest::closedAndOpenStates() {
  // While closed, only New and Open stay enabled; every other button follows the open state.
  const QStringList always = {"EditorNewToolButton", "EditorOpenToolButton"};
  const QStringList when_open = {"EditorSaveToolButton",      "EditorSaveAsToolButton",
                                 "EditorUndoToolButton",      "EditorCutToolButton",
                                 "EditorCopyToolButton",      "EditorPasteToolButton",
                                 "EditorSelectAllToolButton", "EditorPrintToolButton",
                                 "EditorFontToolButton",      "EditorCloseToolButton"};
  auto check = [&](bool open) {
    QCOMPARE(editor_->isOpen(), open);
    QCOMPARE(editor_->textArea()->isEnabled(), open);
    const QColor base = editor_->textArea()->palette().color(QPalette::Base);
    if (open)
      QCOMPARE(base, QColor(Qt::white));
    else
      QVERIFY2(base != QColor(Qt::white) && base.lightness() < 240, qPrintable(base.name()));
    for (const QString& name : always) {
      auto* button = editor_->findChild<QToolButton*>(name);
      QVERIFY2(button != nullptr, qPrintable(name));
      QVERIFY2(button->isEnabled(), qPrintable(name));
    }
    for (const QString& name : when_open) {
      auto* button = editor_->findChild<QToolButton*>(name);
      QVERIFY2(button != nullptr, qPrintable(name));
      QVERIFY2(button->isEnabled() == open, qPrintable(name));
    }
  };

  check(false);
  // The labels read "File" and "Modified" while closed or untitled, and "file" and "modified" once
  // a real file is open, as the other tests show.
  QCOMPARE(editor_->currentFilePanelText(), QStringLiteral("Current File: "));
  QCOMPARE(editor_->lastModifiedPanelText(), QStringLiteral("Last Modified: "));

  editor_->findChild<QToolButton*>("EditorNewToolButton")->click();
  check(true);
  QCOMPARE(editor_->currentFile(), QStringLiteral("untitled"));
  QCOMPARE(editor_->currentFilePanelText(), QStringLiteral("Current File: untitled"));
  QCOMPARE(editor_->lastModifiedPanelText(), QStringLiteral("Last Modified: new file"));

  Type(*editor_, "text");
  // Closing a modified untitled document asks once, and No discards the text.
  dialogs_->SaveAnswers = {Answer::No};
  editor_->findChild<QToolButton*>("EditorCloseToolButton")->click();
  check(false);
  QCOMPARE(dialogs_->SaveQuestions,
           QStringList{QStringLiteral("Save changes to untitled before closing?")});
  QCOMPARE(editor_->textArea()->toPlainText(), QString());
  QCOMPARE(editor_->currentFilePanelText(), QStringLiteral("Current File: "));
  QCOMPARE(editor_->lastModifiedPanelText(), QStringLiteral("Last Modified: "));

  // The tool bar in order, "|" for a separator.
  auto* tool_bar = editor_->findChild<QToolBar*>();
  QVERIFY(tool_bar != nullptr);
  QStringList order;
  // Separators become "|", and an action whose widget is not a tool button adds nothing.
  for (QAction* action : tool_bar->actions()) {
    if (action->isSeparator())
      order << "|";
    else if (auto* button = qobject_cast<QToolButton*>(tool_bar->widgetForAction(action)))
      order << button->text();
  }
  QCOMPARE(order, (QStringList{"New", "Open", "Save", "|", "Undo", "Cut", "Copy", "Paste",
                               "Select All", "|", "Print", "|", "Close", "|", "Save As", "Font"}));
}

void EditorPageTest::newAsksOnlyWhenModified() {
  // Two New clicks on an unmodified document ask nothing; only a modified document triggers the
  // question.
  editor_->EditorNewToolButtonClick();
  editor_->EditorNewToolButtonClick();
  QVERIFY(dialogs_->SaveQuestions.isEmpty());

  Type(*editor_, "draft");
  QVERIFY(editor_->isModified());
  // Cancel keeps the text and the modified flag.
  dialogs_->SaveAnswers = {Answer::Cancel};
  editor_->EditorNewToolButtonClick();
  QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("draft"));
  QVERIFY(editor_->isModified());

  dialogs_->SaveAnswers = {Answer::No};
  editor_->EditorNewToolButtonClick();
  QCOMPARE(editor_->textArea()->toPlainText(), QString());
  QVERIFY(!editor_->isModified());
  QCOMPARE(dialogs_->SaveQuestions.size(), 2);
  // No never writes, so the folder stays empty.
  QVERIFY(QDir(dir_->path()).entryList(QDir::Files).isEmpty());
}

void EditorPageTest::openShowsNameAndModificationTime() {
  const QString file = path("landmarks.txt");
  WriteBytes(file, "line 1\nline 2\n");
  {
    // Giving the file a fixed modification time makes the panel text predictable.
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(QDateTime(QDate(2026, 12, 12), QTime(15, 7)),
                          QFileDevice::FileModificationTime));
  }
  openFile(file);
  QVERIFY(editor_->isOpen());
  QVERIFY(!editor_->isModified());
  QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("line 1\nline 2\n"));
  QCOMPARE(editor_->currentFilePanelText(), QStringLiteral("Current file: ") + file);
  // The opened file shows time and date, with two spaces between them as part of the pattern.
  QCOMPARE(editor_->lastModifiedPanelText(), QStringLiteral("Last modified: 3:07 pm  Dec 12 2026"));

  // Save writes the text back and shows the date only.
  Type(*editor_, "line 3\n");
  editor_->EditorSaveToolButtonClick();
  QCOMPARE(ReadBytes(file), QByteArray("line 1\nline 2\nline 3\n"));
  QVERIFY(!editor_->isModified());
  QCOMPARE(editor_->currentFilePanelText(), QStringLiteral("Current file: ") + file);
  // After a save the panel shows only the date, made by the same formatter.
  QCOMPARE(
      editor_->lastModifiedPanelText(),
      QStringLiteral("Last modified: ") + EditorPage::FormatModificationDate(QDate::currentDate()));
  // Saving over the current file itself never asks the overwrite question.
  QVERIFY(dialogs_->OverwriteQuestions.isEmpty());
}

void EditorPageTest::modificationTimePatterns_data() {
  QTest::addColumn<QDateTime>("time");
  QTest::addColumn<QString>("timeText");
  QTest::addColumn<QString>("dateText");
  // The rows cover the 12-hour change at midnight and noon, unpadded single-digit hours and days,
  // and dropped seconds.
  QTest::newRow("afternoon") << QDateTime(QDate(2026, 12, 12), QTime(15, 7))
                             << "3:07 pm  Dec 12 2026"
                             << "Dec 12 2026";
  QTest::newRow("after midnight") << QDateTime(QDate(2024, 1, 2), QTime(0, 5))
                                  << "12:05 am  Jan 2 2024"
                                  << "Jan 2 2024";
  QTest::newRow("noon") << QDateTime(QDate(2001, 5, 31), QTime(12, 0)) << "12:00 pm  May 31 2001"
                        << "May 31 2001";
  QTest::newRow("morning") << QDateTime(QDate(2002, 2, 1), QTime(9, 59, 59))
                           << "9:59 am  Feb 1 2002"
                           << "Feb 1 2002";
}

void EditorPageTest::modificationTimePatterns() {
  QFETCH(QDateTime, time);
  QFETCH(QString, timeText);
  QFETCH(QString, dateText);
  QCOMPARE(EditorPage::FormatModificationTime(time), timeText);
  QCOMPARE(EditorPage::FormatModificationDate(time.date()), dateText);
}

void EditorPageTest::cancelInOpenQuestionKeepsDocument() {
  const QString file = path("first.txt");
  WriteBytes(file, "first\n");
  openFile(file);
  Type(*editor_, "changed");
  const QString panel1 = editor_->currentFilePanelText();
  const QString panel2 = editor_->lastModifiedPanelText();

  dialogs_->SaveAnswers = {Answer::Cancel};
  editor_->EditorOpenToolButtonClick();  // no open choice scripted: the dialog must not appear
  // The question quotes the current file's full path.
  QCOMPARE(dialogs_->SaveQuestions, QStringList{QStringLiteral("Save changes to ") + file +
                                                QStringLiteral(" before closing?")});
  QCOMPARE(editor_->currentFile(), file);
  QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("first\nchanged"));
  QVERIFY(editor_->isModified());
  QCOMPARE(editor_->currentFilePanelText(), panel1);
  QCOMPARE(editor_->lastModifiedPanelText(), panel2);
  QCOMPARE(ReadBytes(file), QByteArray("first\n"));

  // Yes saves the first file before the second is opened.
  const QString second = path("second.txt");
  WriteBytes(second, "second\n");
  // Yes saves the modified first file, then openFile scripts and performs the open of the second.
  dialogs_->SaveAnswers = {Answer::Yes};
  openFile(second);
  QCOMPARE(ReadBytes(file), QByteArray("first\nchanged"));
  QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("second\n"));
}

void EditorPageTest::saveAsOntoExistingFile_data() {
  QTest::addColumn<Answer>("answer");
  QTest::addColumn<bool>("written");
  // Only Yes writes; No and Cancel both keep the existing file's bytes.
  QTest::newRow("No") << Answer::No << false;
  QTest::newRow("Cancel") << Answer::Cancel << false;
  QTest::newRow("Yes") << Answer::Yes << true;
}

void EditorPageTest::saveAsOntoExistingFile() {
  QFETCH(Answer, answer);
  QFETCH(bool, written);
  const QString file = path("report.out");
  const QString other = path("existing.out");
  WriteBytes(file, "report\n");
  WriteBytes(other, "keep me\n");
  openFile(file);
  Type(*editor_, "more\n");
  const QString panel1 = editor_->currentFilePanelText();
  const QString panel2 = editor_->lastModifiedPanelText();

  dialogs_->SaveChoices = {other};
  dialogs_->OverwriteAnswers = {answer};
  editor_->EditorSaveAsToolButtonClick();
  QCOMPARE(dialogs_->OverwriteQuestions, QStringList{QStringLiteral("File exists! Overwrite?")});
  QCOMPARE(ReadBytes(other), written ? QByteArray("report\nmore\n") : QByteArray("keep me\n"));
  // The modified flag clears only when the copy was actually written.
  QCOMPARE(editor_->isModified(), !written);
  // Save As never changes the current file or the panels, and never writes it.
  QCOMPARE(editor_->currentFile(), file);
  QCOMPARE(editor_->currentFilePanelText(), panel1);
  QCOMPARE(editor_->lastModifiedPanelText(), panel2);
  QCOMPARE(ReadBytes(file), QByteArray("report\n"));

  // A new name is written without a question.
  dialogs_->SaveChoices = {path("fresh.out")};
  editor_->EditorSaveAsToolButtonClick();
  // The count is still one, so a name that does not exist is written without a question.
  QCOMPARE(dialogs_->OverwriteQuestions.size(), 1);
  QCOMPARE(ReadBytes(path("fresh.out")), QByteArray("report\nmore\n"));
}

// Save on an untitled document goes through the save dialog and then adopts the chosen name.
void EditorPageTest::untitledSaveAsksForName() {
  editor_->EditorNewToolButtonClick();
  Type(*editor_, "new text\n");
  const QString file = path("named.txt");
  dialogs_->SaveChoices = {file};
  editor_->EditorSaveToolButtonClick();
  QCOMPARE(ReadBytes(file), QByteArray("new text\n"));
  QVERIFY(!editor_->isUntitled());
  QVERIFY(!editor_->isModified());
  QCOMPARE(editor_->currentFile(), file);
  QCOMPARE(editor_->currentFilePanelText(), QStringLiteral("Current file: ") + file);
  QVERIFY(editor_->lastModifiedPanelText().startsWith(QStringLiteral("Last modified: ")));
  // The placeholder name untitled is never written as a file.
  QVERIFY(!QFile::exists(path("untitled")));

  // The next Save goes to the same file without a dialog.
  Type(*editor_, "again\n");
  editor_->EditorSaveToolButtonClick();
  QCOMPARE(ReadBytes(file), QByteArray("new text\nagain\n"));

  // A chosen name that exists is only replaced after Yes.
  const QString existing = path("existing.txt");
  WriteBytes(existing, "old\n");
  // New on an unmodified named document asks nothing, so only the overwrite answer is scripted.
  editor_->EditorNewToolButtonClick();
  Type(*editor_, "x");
  dialogs_->SaveChoices = {existing};
  dialogs_->OverwriteAnswers = {Answer::No};
  editor_->EditorSaveToolButtonClick();
  QCOMPARE(ReadBytes(existing), QByteArray("old\n"));
  // After No, the document stays untitled and modified.
  QVERIFY(editor_->isUntitled());
  QVERIFY(editor_->isModified());
}

void EditorPageTest::untitledSaveCancelledWritesNothing() {
  editor_->EditorNewToolButtonClick();
  Type(*editor_, "unsaved");
  // nullopt is a cancelled save dialog; listing hidden files too also catches any temporary file
  // left behind.
  dialogs_->SaveChoices = {std::nullopt};
  editor_->EditorSaveToolButtonClick();
  QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
  QVERIFY(!QFile::exists(QStringLiteral("untitled")));
  QVERIFY(editor_->isModified());
  QVERIFY(editor_->isUntitled());
  QCOMPARE(editor_->currentFilePanelText(), QStringLiteral("Current File: untitled"));
  QCOMPARE(editor_->lastModifiedPanelText(), QStringLiteral("Last Modified: new file"));
}

void EditorPageTest::yesWithCancelledNameCancelsTheAction() {
  // For each action that asks the save-changes question: Yes on an untitled
  // document asks for a name; cancelling that dialog cancels the action.
  const QStringList actions = {"New", "Open", "Close"};
  for (const QString& action : actions) {
    // Each pass starts with a modified untitled document and ends by closing it with No, so the
    // next New asks nothing.
    editor_->EditorNewToolButtonClick();
    Type(*editor_, "precious");
    dialogs_->SaveAnswers = {Answer::Yes};
    dialogs_->SaveChoices = {std::nullopt};
    if (action == QLatin1String("New")) editor_->EditorNewToolButtonClick();
    if (action == QLatin1String("Open")) editor_->EditorOpenToolButtonClick();
    if (action == QLatin1String("Close")) editor_->EditorCloseToolButtonClick();
    QVERIFY2(editor_->isOpen(), qPrintable(action));
    QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("precious"));
    QVERIFY(editor_->isModified());
    QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Both queues are used up: one save question and one save dialog were shown, and Open never
    // reached its file dialog.
    QVERIFY(dialogs_->SaveAnswers.empty() && dialogs_->SaveChoices.empty());
    dialogs_->SaveAnswers = {Answer::No};
    editor_->EditorCloseToolButtonClick();
  }
}

void EditorPageTest::unreadableFileLeavesDocument() {
  const QString file = path("kept.txt");
  WriteBytes(file, "kept\n");
  openFile(file);
  Type(*editor_, "edit");

  // Missing, a folder, too large (sparse), a device without end.
  const QString big = path("big.txt");
  {
    QFile f(big);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // kMaxFileBytes + 1 is the smallest size that must be refused, and resize makes it without
    // writing the data.
    QVERIFY(f.resize(EditorPage::kMaxFileBytes + 1));
  }
  // /dev/zero never reaches end of file, so the open must be refused or stopped rather than read
  // forever.
  const QStringList bad = {path("missing.txt"), dir_->path(), big, QStringLiteral("/dev/zero")};
  for (const QString& name : bad) {
    dialogs_->Errors.clear();
    // The document stays modified after each failed open, so every pass must answer the save
    // question again.
    dialogs_->SaveAnswers = {Answer::No};
    dialogs_->OpenChoices = {name};
    editor_->EditorOpenToolButtonClick();
    QCOMPARE(dialogs_->Errors.size(), 1);
    const QString error = dialogs_->Errors.front();
    QVERIFY2(error.contains(name), qPrintable(error));
    // Everything after the first line is the reason, which must not be blank.
    const QString reason = error.section(QLatin1Char('\n'), 1);
    QVERIFY2(!reason.trimmed().isEmpty(), qPrintable(error));
    QCOMPARE(editor_->currentFile(), file);
    QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("kept\nedit"));
    QVERIFY(editor_->isModified());
  }
  // The expected errors are cleared so cleanup does not fail on them.
  dialogs_->Errors.clear();
}

void EditorPageTest::unwritableFileKeepsChanges() {
  const QString file = path("gone/report.txt");
  QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("gone")));
  WriteBytes(file, "report\n");
  openFile(file);
  Type(*editor_, "new");
  // Removing the folder after opening makes the later save fail when it writes.
  QVERIFY(QDir(path("gone")).removeRecursively());

  editor_->EditorSaveToolButtonClick();
  QCOMPARE(dialogs_->Errors.size(), 1);
  QVERIFY2(dialogs_->Errors.front().contains(file), qPrintable(dialogs_->Errors.front()));
  QVERIFY(editor_->isModified());
  QCOMPARE(editor_->currentFile(), file);

  // Yes in the question with a failed save does not go on.
  dialogs_->SaveAnswers = {Answer::Yes};
  editor_->EditorCloseToolButtonClick();
  QCOMPARE(dialogs_->Errors.size(), 2);
  QVERIFY(editor_->isOpen());
  QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("report\nnew"));
  dialogs_->Errors.clear();
}

void EditorPageTest::filesRoundTripByteForByte_data() {
  QTest::addColumn<QByteArray>("bytes");
  // The rows cover LF and CRLF line endings, tabs, non-ASCII bytes and a missing final newline;
  // each must come back unchanged.
  QTest::newRow("LF") << QByteArray("OBS_1\n1.0 2.0\n");
  QTest::newRow("CRLF") << QByteArray("OBS_1\r\n1.0\t2.0\r\n");
  QTest::newRow("UTF-8") << QByteArray(
      "Sch\xc3\xa4"
      "del\xc2\xa0"
      "1\n");
  QTest::newRow("Latin-1") << QByteArray(
      "Sch\xe4"
      "del\xa0"
      "1\n");
  QTest::newRow("no final newline") << QByteArray("a\n\nb");
}

void EditorPageTest::filesRoundTripByteForByte() {
  QFETCH(QByteArray, bytes);
  const QString file = path("data.txt");
  WriteBytes(file, bytes);
  openFile(file);
  QVERIFY(!editor_->isModified());
  // Saving right after opening must reproduce the file's bytes exactly.
  editor_->EditorSaveToolButtonClick();
  QCOMPARE(ReadBytes(file), bytes);
}

void EditorPageTest::fontAppliesToSelectionOnly() {
  editor_->EditorNewToolButtonClick();
  Type(*editor_, "alpha beta");
  // The font is captured before any change so the unselected text can be compared with it.
  const QFont original = editor_->CurrText();

  QTextCursor cursor = editor_->textArea()->textCursor();
  // Positions 6 to 10 select "beta" in "alpha beta".
  cursor.setPosition(6);
  cursor.setPosition(10, QTextCursor::KeepAnchor);
  editor_->textArea()->setTextCursor(cursor);
  QFont chosen(QStringLiteral("DejaVu Serif"), 20);
  chosen.setBold(true);
  dialogs_->FontChoice = chosen;
  editor_->EditorFontToolButtonClick();
  QVERIFY(editor_->CurrText().bold());
  QCOMPARE(editor_->CurrText().pointSize(), 20);

  auto font_at = [&](int position) {
    QTextCursor at(editor_->textArea()->document());
    // A cursor at a position reports the format of the character before it, so 8 falls in "beta"
    // and 3 in "alpha".
    at.setPosition(position);
    return at.charFormat().font();
  };
  QVERIFY(font_at(8).bold());   // inside "beta"
  QVERIFY(!font_at(3).bold());  // inside "alpha"
  QCOMPARE(font_at(3).pointSize(), original.pointSize());

  // Without a selection the default font changes.
  cursor.clearSelection();
  editor_->textArea()->setTextCursor(cursor);
  dialogs_->FontChoice = QFont(QStringLiteral("DejaVu Sans Mono"), 14);
  editor_->EditorFontToolButtonClick();
  QCOMPARE(editor_->textArea()->document()->defaultFont().pointSize(), 14);

  // A cancelled dialog changes nothing.
  dialogs_->FontChoice.reset();
  editor_->EditorFontToolButtonClick();
  QCOMPARE(editor_->textArea()->document()->defaultFont().pointSize(), 14);
}

void EditorPageTest::editingOperations() {
  editor_->EditorNewToolButtonClick();
  Type(*editor_, "abc");
  editor_->findChild<QToolButton*>("EditorSelectAllToolButton")->click();
  QCOMPARE(editor_->textArea()->textCursor().selectedText(), QStringLiteral("abc"));
  // Copy puts abc on the clipboard and Cut empties the text; two pastes give abcabc, and one undo
  // removes only the last paste.
  editor_->findChild<QToolButton*>("EditorCopyToolButton")->click();
  editor_->findChild<QToolButton*>("EditorCutToolButton")->click();
  QCOMPARE(editor_->textArea()->toPlainText(), QString());
  editor_->findChild<QToolButton*>("EditorPasteToolButton")->click();
  editor_->findChild<QToolButton*>("EditorPasteToolButton")->click();
  QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("abcabc"));
  editor_->findChild<QToolButton*>("EditorUndoToolButton")->click();
  QCOMPARE(editor_->textArea()->toPlainText(), QStringLiteral("abc"));

  editor_->findChild<QToolButton*>("EditorPrintToolButton")->click();
  // Print hands the document to the dialogs object once per click while a document is open.
  QCOMPARE(dialogs_->Printed, 1);

  dialogs_->SaveAnswers = {Answer::No};
  editor_->EditorCloseToolButtonClick();
  editor_->EditorPrintToolButtonClick();  // closed: nothing to print
  QCOMPARE(dialogs_->Printed, 1);
}

QTEST_MAIN(EditorPageTest)
#include "editor_page_test.moc"
