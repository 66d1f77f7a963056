// An analysis page in the window: the controls of a PageModel and its three
// buttons "Read Data ...", "Run" and "Reset".
//
// The widget owns its page model. Each control is bound to a field or option
// of the model by name; before every operation the controls' contents are
// copied into the model's values, and Reset copies the model's Reset values
// back into the controls. Which controls are available follows the model's
// state: the option controls and "Run" only while options_available().
// Everything the page says goes through the Dialogs port (message boxes
// unless a test puts its own in), a run's progress through a QtProgress on
// the page's bars, and the plots of a run open a modal GraphWindow.
//
// The page layouts (gui/pages/*_page_widget.cpp) create the controls with
// the building blocks below, naming each by the page's typed key, and
// arrange them; captions and defaults come from the model, object names
// from the layout.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/dialogs.h"
#include "app/page_description.h"
#include "app/page_fields.h"
#include "app/page_model.h"
#include "basic/report_clock.h"
#include "gui/page_ports.h"

class QButtonGroup;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace dravina {

class GraphWindow;

// Shows a filled plot window; by default it is shown modally (exec).
using GraphWindowDisplay = std::function<void(GraphWindow&)>;
// Asks for a file name for a field: the field's caption, the current text,
// whether the file is to be written and the file dialog's filter entries
// (FileFilters). An empty result leaves the field as it is.
using FileChooser = std::function<QString(const QString& caption, const QString& current,
                                          bool for_writing, const QStringList& filters)>;

// The filter entries of the file dialog of a field of `kind`: its own kind
// first (preselected), then landmark files, matrix files and reports, then
// all files.
QStringList FileFilters(FileKind kind);

class PageWidget : public QWidget {
  Q_OBJECT

 public:
  // Makes the page's model; it receives the sink that shows the run's plots.
  using ModelFactory = std::function<PageModel(PlotSink)>;

  // `prefix` starts the object names of the buttons ("Form" gives
  // FormReadDataButton, FormRunButton, FormCancelButton).
  PageWidget(const QString& prefix, const ModelFactory& make, QWidget* parent = nullptr);
  ~PageWidget() override;

  PageModel& model() { return model_; }
  // Whether an analysis of any page is running (the window then refuses to
  // close: a run handles no other input until it ends).
  static bool AnyRunning() { return running_ > 0; }
  const PageModel& model() const { return model_; }

  // Where messages and questions go; nullptr puts back the message boxes.
  // The page keeps the pointer; it must outlive the page or be replaced.
  void setDialogs(Dialogs* dialogs);
  void setGraphWindowDisplay(GraphWindowDisplay display);
  void setFileChooser(FileChooser chooser);
  // The clock the page's reports are dated with.
  void setReportClock(ReportClock clock) { model_.SetClock(clock); }

  // The three operations, as their buttons run them.
  void readData();
  void run();
  void reset();

  // Puts the input focus on the control of a field or option (or "seed",
  // "threads") and selects its text.
  void focusField(const std::string& name);
  // The control bound to a field or option name; nullptr when none is.
  QWidget* fieldWidget(const std::string& name) const;
  // Fields and options of the model that no control is bound to.
  std::vector<std::string> unboundNames() const;

  QPushButton* readDataButton() const { return read_button_; }
  QPushButton* runButton() const { return run_button_; }
  QPushButton* resetButton() const { return reset_button_; }

  // ---------------------------------------------------------- building blocks

  // A file field (input, subset, output, or a file option) in row `row` of
  // `grid`: its caption in column 0 (the model's unless `caption` is given),
  // the edit `editName` in column 1 and a browse button "..." in column 2.
  // The caption and button are named after the edit ("FormNumeratorEdit":
  // FormNumeratorLabel, FormNumeratorSelectButton).
  // The file dialog lists files of the field's kind first (FileKind of the
  // description).
  QLineEdit* addFileRow(QGridLayout* grid, int row, FileKey field, const QString& edit_name,
                        const QString& caption = {});
  // The three controls of a file field, for layouts that place them apart.
  struct FileControls {
    QLabel* Caption;
    QLineEdit* Edit;
    QPushButton* Browse;
  };
  FileControls fileControls(FileKey field, const QString& edit_name, const QString& caption = {});
  // The kind of file a field names, from the description.
  FileKind fileKind(const std::string& field) const;
  // A check box; the options that follow it (OptionSpec::Follows) are
  // available only while it is ticked.
  QCheckBox* switchBox(SwitchKey option, const QString& name);
  // A titled box of radio buttons, one per item of a choice option.
  QGroupBox* choiceGroup(ChoiceKey option, const QString& name);
  QLineEdit* textEdit(TextKey option, const QString& name);
  // A caption for another control; `name` empty leaves it unnamed.
  QLabel* caption(const QString& text, const QString& name = {});
  // The caption the model gives an option.
  template <OptionKind K>
  QString optionCaption(FieldKey<K> option) const {
    return optionCaptionByName(std::string(option.Name));
  }
  // The run settings: the seed of the random generators (empty: from the
  // clock) and the number of threads of the resampling loops (empty: every
  // core; results do not depend on it).
  QLineEdit* seedEdit(const QString& name);
  QLineEdit* threadsEdit(const QString& name);
  // A progress bar and its counter ("0") for a bar of the Progress port.
  QProgressBar* progressBar(int bar, const QString& bar_name, const QString& counter_name);
  QLabel* counter(int bar) const;
  // Controls made available with the options (group boxes, their captions).
  void addOptionWidget(QWidget* widget);
  // The page's status line: what the last Read Data read, one line per file.
  QLabel* statusLine(const QString& name);
  // The row of "Read Data ...", "Run" and "Reset".
  QWidget* buttonRow();

  // Copies the controls into the model's values and back.
  void copyToModel();
  void copyFromModel();

 private:
  class PortDialogs;
  enum class BindingKind { File, Switch, Choice, Text };
  struct Binding {
    std::string Name;
    BindingKind Kind;
    QLineEdit* Edit = nullptr;
    QCheckBox* Check = nullptr;
    QButtonGroup* Group = nullptr;
  };

  const OptionSpec& option(const std::string& name) const;
  QString optionCaptionByName(const std::string& name) const;
  QString fileCaption(const std::string& field) const;
  bool fileIsWritten(const std::string& field) const;
  void bind(Binding binding, QWidget* focus_target, std::vector<QWidget*> parts = {});
  void browse(const std::string& field, QLineEdit* edit, const QString& caption);
  // Reads the seed and thread fields into the model's settings
  // (ParseRunSettings); false after a warning about one of them.
  bool copySettings();
  void showPlots(const GraphWindowData& data);
  void updateAvailability();

  QString prefix_;
  PageModel model_;
  std::unique_ptr<MessageBoxDialogs> message_boxes_;
  Dialogs* dialogs_ = nullptr;
  std::unique_ptr<PortDialogs> port_;
  QtProgress progress_;
  GraphWindowDisplay display_;
  FileChooser chooser_;

  std::vector<Binding> bindings_;
  std::map<std::string, QWidget*> focus_targets_;
  std::vector<QWidget*> option_widgets_;
  // The controls of each field and option (edit, browse button, group box;
  // their captions are found by buddy).
  std::map<std::string, std::vector<QWidget*>> parts_;
  QLabel* status_line_ = nullptr;
  QLineEdit* seed_ = nullptr;
  QLineEdit* threads_ = nullptr;
  QLabel* counters_[2] = {nullptr, nullptr};
  QPushButton* read_button_ = nullptr;
  QPushButton* run_button_ = nullptr;
  QPushButton* reset_button_ = nullptr;
  bool busy_ = false;
  static inline int running_ = 0;
};

}  // namespace dravina
