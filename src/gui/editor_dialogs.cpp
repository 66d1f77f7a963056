/*
 * Implements the editor's dialog port with Qt's standard dialogs, each opened over the widget
 * given at construction. Both questions share one Yes/No/Cancel message box, and the file, font
 * and print dialogs turn a cancelled choice into an empty optional or false, so the editor page
 * only ever sees its own answer types and never a Qt button or an empty string.
 */
#include "gui/editor_dialogs.h"

#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>

namespace dravina {

namespace {

// Yes is the default button, so Enter answers Yes; any result other than Yes or No, such as
// closing the box, counts as Cancel.
EditorDialogs::Answer AskYesNoCancel(QWidget* parent, const QString& question) {
  const auto button = QMessageBox::question(
      parent, QStringLiteral("Confirm"), question,
      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
  if (button == QMessageBox::Yes) return EditorDialogs::Answer::Yes;
  if (button == QMessageBox::No) return EditorDialogs::Answer::No;
  return EditorDialogs::Answer::Cancel;
}

}  // namespace

EditorDialogs::Answer WidgetEditorDialogs::askSaveChanges(const QString& question) {
  return AskYesNoCancel(parent_, question);
}

EditorDialogs::Answer WidgetEditorDialogs::askOverwrite(const QString& question) {
  return AskYesNoCancel(parent_, question);
}

std::optional<QString> WidgetEditorDialogs::chooseOpenFile(const QString& start_directory) {
  const QString name =
      QFileDialog::getOpenFileName(parent_, QStringLiteral("Open"), start_directory,
                                   QStringLiteral("All files (*);;Text files (*.txt)"));
  // An empty name is how QFileDialog reports a cancelled dialog.
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QString> WidgetEditorDialogs::chooseSaveFile(const QString& start_directory) {
  // DontConfirmOverwrite leaves the overwrite question to the editor's askOverwrite, so it is
  // asked only once.
  const QString name =
      QFileDialog::getSaveFileName(parent_, QStringLiteral("Save As"), start_directory,
                                   QStringLiteral("All files (*);;Text files (*.txt)"), nullptr,
                                   QFileDialog::DontConfirmOverwrite);
  if (name.isEmpty()) return std::nullopt;
  return name;
}

std::optional<QFont> WidgetEditorDialogs::chooseFont(const QFont& initial) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, parent_, QStringLiteral("Font"));
  // When the dialog is cancelled, ok stays false and the returned font is not used.
  if (!ok) return std::nullopt;
  return font;
}

bool WidgetEditorDialogs::print(QTextDocument& document) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, parent_);
  // A rejected dialog prints nothing and reports false.
  if (dialog.exec() != QDialog::Accepted) return false;
  document.print(&printer);
  return true;
}

void WidgetEditorDialogs::showError(const QString& message) {
  QMessageBox::critical(parent_, QStringLiteral("Error"), message);
}

}  // namespace dravina
