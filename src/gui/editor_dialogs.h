// The questions and dialogs of the text editor page, behind one small port so
// that tests can answer them without native dialogs.
#pragma once

#include <QFont>
#include <QString>

#include <optional>

class QTextDocument;
class QWidget;

namespace dravina {

class EditorDialogs {
 public:
  enum class Answer { Yes, No, Cancel };

  virtual ~EditorDialogs() = default;

  // "Save changes to NAME before closing?" (or "... before exiting?").
  virtual Answer askSaveChanges(const QString& question) = 0;
  // "File exists! Overwrite?"
  virtual Answer askOverwrite(const QString& question) = 0;
  // A file to open, or nothing when the dialog was cancelled.
  virtual std::optional<QString> chooseOpenFile(const QString& start_directory) = 0;
  // A file name to save under, or nothing when the dialog was cancelled. The
  // dialog itself never asks about overwriting: the editor does that.
  virtual std::optional<QString> chooseSaveFile(const QString& start_directory) = 0;
  // The confirmed font, or nothing when the dialog was cancelled.
  virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
  // Shows the print dialog and prints the document if confirmed; true when printed.
  virtual bool print(QTextDocument& document) = 0;
  virtual void showError(const QString& message) = 0;
};

// The real dialogs: message boxes, file, font and print dialogs over `parent`.
class WidgetEditorDialogs : public EditorDialogs {
 public:
  explicit WidgetEditorDialogs(QWidget* parent) : parent_(parent) {}

  Answer askSaveChanges(const QString& question) override;
  Answer askOverwrite(const QString& question) override;
  std::optional<QString> chooseOpenFile(const QString& start_directory) override;
  std::optional<QString> chooseSaveFile(const QString& start_directory) override;
  std::optional<QFont> chooseFont(const QFont& initial) override;
  bool print(QTextDocument& document) override;
  void showError(const QString& message) override;

 private:
  QWidget* parent_;
};

}  // namespace dravina
