/*
 * Builds an analysis page. The building-block methods create controls and register each under a
 * model field or option name in bindings_, focus_targets_ and parts_, and the page layouts then
 * arrange them. The three operations copy the controls into the PageModel, call it through the
 * PortDialogs wrapper, and afterwards enable or disable controls from the model's state. Run also
 * parses the seed and thread settings, marks the page busy and counts it among the running pages.
 * Messages go to an injected Dialogs or the owned message boxes, plots to an injected display or a
 * modal GraphWindow, and file browsing to an injected chooser or the Qt file dialogs.
 */
#include "gui/page_widget.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <charconv>
#include <limits>
#include <stdexcept>

#include "gui/graph_window.h"
#include "plots/busy_cursor.h"

namespace dravina {

namespace {

// The cursor shown while an override (the busy cursor) is active is put back
// to the arrow for the life of the object, so that message boxes and plot
// windows opened during a run get the normal cursor.
class NormalCursor {
 public:
  // The arrow is pushed only when an override is already on the stack, so outside a run the cursor
  // stack is left alone. The destructor pops exactly what was pushed.
  NormalCursor() : active_(QGuiApplication::overrideCursor() != nullptr) {
    if (active_) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~NormalCursor() {
    if (active_) QGuiApplication::restoreOverrideCursor();
  }
  NormalCursor(const NormalCursor&) = delete;
  NormalCursor& operator=(const NormalCursor&) = delete;

 private:
  bool active_;
};

// "FormNumeratorEdit" -> "FormNumerator" + suffix.
QString Renamed(const QString& edit_name, const char* suffix) {
  QString base = edit_name;
  // A name without the "Edit" ending is kept whole, so "FormSeed" with suffix "Label" gives
  // "FormSeedLabel".
  if (base.endsWith(QLatin1String("Edit"))) base.chop(4);
  return base + QLatin1String(suffix);
}

}  // namespace

// The Dialogs the page model talks to: messages and questions go to the
// page's current Dialogs with the normal cursor; focus requests are carried
// out by the page and passed on.
class PageWidget::PortDialogs : public Dialogs {
 public:
  explicit PortDialogs(PageWidget& page) : page_(page) {}

  void Warning(const std::string& text) override {
    NormalCursor cursor;
    target().Warning(text);
  }
  void Error(const std::string& text) override {
    NormalCursor cursor;
    target().Error(text);
  }
  void Information(const std::string& text) override {
    NormalCursor cursor;
    target().Information(text);
  }
  bool Question(const std::string& text) override {
    NormalCursor cursor;
    return target().Question(text);
  }
  void FocusField(const std::string& field) override {
    // The page moves the focus first, then the current target gets the same request;
    // MessageBoxDialogs ignores it.
    page_.focusField(field);
    target().FocusField(field);
  }

 private:
  // dialogs_ is read on every call, so a setDialogs call affects the next message without
  // rebuilding this wrapper.
  Dialogs& target() { return page_.dialogs_ != nullptr ? *page_.dialogs_ : *page_.message_boxes_; }
  PageWidget& page_;
};

PageWidget::PageWidget(const QString& prefix, const ModelFactory& make, QWidget* parent)
    : QWidget(parent),
      prefix_(prefix),
      model_(make([this](const GraphWindowData& data) { showPlots(data); })),
      message_boxes_(std::make_unique<MessageBoxDialogs>(this)),
      port_(std::make_unique<PortDialogs>(*this)) {
  // For example, prefix "Form" gives the object name "FormPageWidget".
  setObjectName(prefix + QStringLiteral("PageWidget"));
}

PageWidget::~PageWidget() = default;

void PageWidget::setDialogs(Dialogs* dialogs) { dialogs_ = dialogs; }
void PageWidget::setGraphWindowDisplay(GraphWindowDisplay display) {
  display_ = std::move(display);
}
void PageWidget::setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }

// ---------------------------------------------------------------- operations

void PageWidget::readData() {
  // Refused while this page is running an analysis.
  if (busy_) return;
  copyToModel();
  model_.ReadData(*port_);
  updateAvailability();
}

void PageWidget::run() {
  // Nothing happens unless the model reports its options available. copyToModel comes before
  // copySettings, so the model holds the control values even when the settings are refused and the
  // run stops.
  if (busy_ || !model_.options_available()) return;
  copyToModel();
  if (!copySettings()) return;
  busy_ = true;
  // running_ is static and shared by all pages, so AnyRunning sees a run on any page, while busy_
  // covers only this page.
  ++running_;
  {
    // The inner scope limits the busy cursor to the model's Run; the cursor is restored before
    // running_ and busy_ are cleared.
    BusyCursor cursor;
    progress_.clear();  // the counts of the last run were shown until now
    model_.Run(*port_, progress_);
  }
  --running_;
  busy_ = false;
  updateAvailability();
}

void PageWidget::reset() {
  if (busy_) return;
  model_.Reset(*port_);
  // The seed and thread edits have no binding, so Reset clears them directly; copyFromModel
  // restores only bound controls.
  if (seed_ != nullptr) seed_->clear();
  if (threads_ != nullptr) threads_->clear();
  copyFromModel();
  progress_.clear();
  updateAvailability();
}

void PageWidget::updateAvailability() {
  const bool available = model_.options_available();
  for (QWidget* widget : option_widgets_) widget->setEnabled(available);
  if (run_button_ != nullptr) run_button_->setEnabled(available);
  // Sub-fields follow their switch; a caption follows the control it names.
  for (const OptionSpec& o : model_.layout().Options) {
    if (o.Follows.empty()) continue;
    // A dependent option starts from the page-wide availability. It is switched off when the
    // switch it follows is bound and unticked, so available true with an unticked switch gives
    // off. If the followed name has no switch binding, availability alone decides.
    bool on = available;
    for (const Binding& b : bindings_)
      if (b.Name == o.Follows && b.Check != nullptr) on = on && b.Check->isChecked();
    const auto found = parts_.find(o.Name);
    if (found == parts_.end()) continue;
    for (QWidget* part : found->second) part->setEnabled(on);
    // Captions are not stored in parts_; every label on the page whose buddy is one of the
    // option's controls is enabled or disabled with it.
    for (QLabel* label : findChildren<QLabel*>())
      for (QWidget* part : found->second)
        if (label->buddy() == part) label->setEnabled(on);
  }
  if (status_line_ != nullptr) {
    QStringList lines;
    // One line per summary entry; an empty summary blanks the status line.
    for (const std::string& line : model_.read_summary()) lines << QString::fromStdString(line);
    status_line_->setText(lines.join(QLatin1Char('\n')));
  }
}

bool PageWidget::copySettings() {
  const std::string seed = seed_ != nullptr ? seed_->text().toStdString() : std::string();
  const std::string threads = threads_ != nullptr ? threads_->text().toStdString() : std::string();
  // On failure the status's detail names the refused field, which focusField looks up in
  // focus_targets_, where seedEdit and threadsEdit registered their edits.
  Result<RunSettings> settings = ParseRunSettings(seed, threads);
  if (!settings) {
    const Status refused = settings.status();
    port_->Show(refused.message());
    port_->FocusField(refused.detail().Field);
    return false;
  }
  // The settings are stored only when both values parse, so a refusal leaves the previous settings
  // in the model.
  model_.settings() = *settings;
  return true;
}

void PageWidget::showPlots(const GraphWindowData& data) {
  // Reached through the model's sink during Run, under the busy cursor. NormalCursor keeps the
  // arrow until display_ returns or the modal window closes. The window's parent is the top-level
  // window.
  GraphWindow window(data, this->window());
  NormalCursor cursor;
  if (display_)
    display_(window);
  else
    window.exec();
}

// ---------------------------------------------------------------- values

void PageWidget::copyToModel() {
  PageValues& values = model_.values();
  for (const Binding& b : bindings_) {
    switch (b.Kind) {
      case BindingKind::File:
        values.SetFileByName(b.Name, b.Edit->text().toStdString());
        break;
      case BindingKind::Text:
        values.SetOptionByName(b.Name, b.Edit->text().toStdString());
        break;
      case BindingKind::Switch:
        values.SetOptionByName(b.Name, b.Check->isChecked());
        break;
      case BindingKind::Choice:
        // checkedId is -1 when no radio button is checked; max maps that to item 0.
        values.SetOptionByName(b.Name, std::max(b.Group->checkedId(), 0));
        break;
    }
  }
}

void PageWidget::copyFromModel() {
  const PageValues& values = model_.values();
  for (const Binding& b : bindings_) {
    switch (b.Kind) {
      case BindingKind::File:
        b.Edit->setText(QString::fromStdString(values.RawFileByName(b.Name)));
        break;
      case BindingKind::Text:
        // std::get throws if the model stores another type under this name, so a binding's kind
        // must match the option's type.
        b.Edit->setText(QString::fromStdString(std::get<std::string>(values.OptionByName(b.Name))));
        break;
      case BindingKind::Switch:
        b.Check->setChecked(std::get<bool>(values.OptionByName(b.Name)));
        break;
      case BindingKind::Choice:
        // An index with no matching radio button leaves the group's selection unchanged.
        if (QAbstractButton* button = b.Group->button(std::get<int>(values.OptionByName(b.Name))))
          button->setChecked(true);
        break;
    }
  }
}

void PageWidget::focusField(const std::string& name) {
  QWidget* target = fieldWidget(name);
  if (target == nullptr) return;
  target->setFocus(Qt::OtherFocusReason);
  if (auto* edit = qobject_cast<QLineEdit*>(target)) edit->selectAll();
}

QWidget* PageWidget::fieldWidget(const std::string& name) const {
  const auto found = focus_targets_.find(name);
  if (found == focus_targets_.end()) return nullptr;
  // A choice is focused on its selected item.
  for (const Binding& b : bindings_)
    if (b.Name == name && b.Kind == BindingKind::Choice && b.Group->checkedButton() != nullptr)
      return b.Group->checkedButton();
  return found->second;
}

std::vector<std::string> PageWidget::unboundNames() const {
  // Lists, in the layout's order of inputs, subset, outputs and options, every name that has no
  // focus target registered by bind, seedEdit or threadsEdit.
  std::vector<std::string> names;
  const PageLayout& layout = model_.layout();
  auto check = [&](const std::string& name) {
    if (focus_targets_.count(name) == 0) names.push_back(name);
  };
  for (const auto& field : layout.Inputs) check(field.Name);
  if (layout.Subset) check(layout.Subset->Name);
  for (const auto& field : layout.Outputs) check(field.Name);
  for (const auto& o : layout.Options) check(o.Name);
  return names;
}

// ---------------------------------------------------------------- building blocks

const OptionSpec& PageWidget::option(const std::string& name) const {
  for (const auto& o : model_.layout().Options)
    if (o.Name == name) return o;
  // A layout that names an option its model lacks throws here while the page is being built.
  throw std::invalid_argument("Option '" + name + "' is not on this page");
}

QString PageWidget::optionCaptionByName(const std::string& name) const {
  return QString::fromStdString(option(name).Caption);
}

QString PageWidget::fileCaption(const std::string& field) const {
  const PageLayout& layout = model_.layout();
  for (const auto& f : layout.Inputs)
    if (f.Name == field) return QString::fromStdString(f.Caption);
  if (layout.Subset && layout.Subset->Name == field)
    return QString::fromStdString(layout.Subset->Caption);
  for (const auto& f : layout.Outputs)
    if (f.Name == field) return QString::fromStdString(f.Caption);
  // Names that are not among the inputs, subset or outputs are looked up as options, which throws
  // for an unknown name.
  return optionCaptionByName(field);
}

bool PageWidget::fileIsWritten(const std::string& field) const {
  const PageLayout& layout = model_.layout();
  for (const auto& f : layout.Inputs)
    if (f.Name == field) return false;
  if (layout.Subset && layout.Subset->Name == field) return false;
  // Anything that is neither an input nor the subset counts as written, including names no list of
  // the layout contains.
  return true;  // outputs and the files of saved results
}

void PageWidget::bind(Binding binding, QWidget* focus_target, std::vector<QWidget*> parts) {
  // Without explicit parts, only the focus target is enabled and disabled. Binding the same name
  // again replaces its parts and focus target, but appends a second Binding.
  if (parts.empty()) parts.push_back(focus_target);
  parts_[binding.Name] = std::move(parts);
  focus_targets_[binding.Name] = focus_target;
  bindings_.push_back(std::move(binding));
}

PageWidget::FileControls PageWidget::fileControls(FileKey key, const QString& edit_name,
                                                  const QString& caption_text) {
  const std::string field(key.Name);
  // The visible caption falls back to the model's, but the tooltip always uses the model's caption
  // without a trailing colon; a caption ending "file:" gives a tooltip ending "file".
  const QString text = caption_text.isEmpty() ? fileCaption(field) : caption_text;
  auto* label = caption(text, Renamed(edit_name, "Label"));
  auto* edit = new QLineEdit(this);
  edit->setObjectName(edit_name);
  QString hint = fileCaption(field);
  if (hint.endsWith(QLatin1Char(':'))) hint.chop(1);
  edit->setToolTip(hint);
  label->setBuddy(edit);
  auto* button = new QPushButton(QStringLiteral("..."), this);
  button->setObjectName(Renamed(edit_name, "SelectButton"));
  button->setToolTip(QStringLiteral("Choose the file"));
  button->setAutoDefault(false);
  // The button is as wide as the "..." text plus 16 pixels.
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 16);
  connect(button, &QPushButton::clicked, this,
          [this, field, edit, hint] { browse(field, edit, hint); });
  bind(Binding{field, BindingKind::File, edit, nullptr, nullptr}, edit, {edit, button});
  return {label, edit, button};
}

QLineEdit* PageWidget::addFileRow(QGridLayout* grid, int row, FileKey field,
                                  const QString& edit_name, const QString& caption_text) {
  const FileControls c = fileControls(field, edit_name, caption_text);
  grid->addWidget(c.Caption, row, 0);
  grid->addWidget(c.Edit, row, 1);
  grid->addWidget(c.Browse, row, 2);
  return c.Edit;
}

void PageWidget::browse(const std::string& field, QLineEdit* edit, const QString& hint) {
  const bool writing = fileIsWritten(field);
  // The field's kind decides which filter entry comes first. Qt's dialogs preselect the first
  // entry of the ";;"-joined list when no selected filter is passed.
  const QStringList filters = FileFilters(fileKind(field));
  const QString filter = filters.join(QStringLiteral(";;"));
  QString name;
  if (chooser_) {
    name = chooser_(hint, edit->text(), writing, filters);
  } else if (writing) {
    // The page asks before overwriting a report; the dialog does not.
    name = QFileDialog::getSaveFileName(this, hint, edit->text(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
  } else {
    name = QFileDialog::getOpenFileName(this, hint, edit->text(), filter);
  }
  // A cancelled dialog returns an empty name, which leaves the edit as it was.
  if (!name.isEmpty()) edit->setText(name);
}

QCheckBox* PageWidget::switchBox(SwitchKey key, const QString& object_name) {
  const std::string name(key.Name);
  auto* box = new QCheckBox(optionCaptionByName(name), this);
  box->setObjectName(object_name);
  box->setToolTip(optionCaptionByName(name));
  bind(Binding{name, BindingKind::Switch, nullptr, box, nullptr}, box);
  // Toggling runs updateAvailability again, so the options that follow this box change as soon as
  // it is clicked.
  connect(box, &QCheckBox::toggled, this, &PageWidget::updateAvailability);
  return box;
}

QGroupBox* PageWidget::choiceGroup(ChoiceKey key, const QString& object_name) {
  const std::string name(key.Name);
  const OptionSpec& spec = option(name);
  auto* box = new QGroupBox(QString::fromStdString(spec.Caption), this);
  box->setObjectName(object_name);
  auto* group = new QButtonGroup(box);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(6, 2, 6, 2);
  layout->setSpacing(0);
  for (std::size_t i = 0; i < spec.Choices.size(); ++i) {
    auto* radio = new QRadioButton(QString::fromStdString(spec.Choices[i].Caption), box);
    radio->setObjectName(object_name + QString::number(i));
    radio->setToolTip(QString::fromStdString(spec.Caption) + QLatin1Char(' ') +
                      QString::fromStdString(spec.Choices[i].Caption));
    // The button id equals the item's index, which copyToModel and copyFromModel use as the
    // option's int value; the third radio button has id 2.
    group->addButton(radio, static_cast<int>(i));
    layout->addWidget(radio);
  }
  // The group box, not a radio button, is the focus target and the only part, so enabling or
  // disabling acts on all of its radio buttons together.
  bind(Binding{name, BindingKind::Choice, nullptr, nullptr, group}, box);
  return box;
}

QLineEdit* PageWidget::textEdit(TextKey key, const QString& object_name) {
  const std::string name(key.Name);
  auto* edit = new QLineEdit(this);
  edit->setObjectName(object_name);
  QString hint = optionCaptionByName(name);
  if (hint.endsWith(QLatin1Char(':'))) hint.chop(1);
  edit->setToolTip(hint);
  bind(Binding{name, BindingKind::Text, edit, nullptr, nullptr}, edit);
  return edit;
}

QLabel* PageWidget::caption(const QString& text, const QString& name) {
  auto* label = new QLabel(text, this);
  if (!name.isEmpty()) label->setObjectName(name);
  return label;
}

QLineEdit* PageWidget::seedEdit(const QString& name) {
  seed_ = new QLineEdit(this);
  seed_->setObjectName(name);
  seed_->setToolTip(QStringLiteral("Seed of the random numbers; empty: from the clock"));
  // The seed and thread fields can be reached by focusField and are not reported by unboundNames.
  // They get no Binding, so copyToModel does not copy them; copySettings reads them instead.
  focus_targets_[std::string(kSeedField.Name)] = seed_;
  return seed_;
}

QLineEdit* PageWidget::threadsEdit(const QString& name) {
  threads_ = new QLineEdit(this);
  threads_->setObjectName(name);
  threads_->setToolTip(QStringLiteral("Threads of the resampling loops; empty: every core"));
  focus_targets_[std::string(kThreadsField.Name)] = threads_;
  return threads_;
}

QProgressBar* PageWidget::progressBar(int bar, const QString& bar_name,
                                      const QString& counter_name) {
  auto* progress = new QProgressBar(this);
  progress->setObjectName(bar_name);
  progress->setRange(0, 100);
  progress->setValue(0);
  auto* count = new QLabel(QStringLiteral("0"), this);
  count->setObjectName(counter_name);
  count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The minimum width fits six digits, so counts up to that length fit without widening the label.
  count->setMinimumWidth(count->fontMetrics().horizontalAdvance(QStringLiteral("000000")));
  progress_.attach(bar, progress, count);
  // Only indices 0 and 1 are kept, matching QtProgress's two slots; for any other index the bar is
  // never updated.
  if (bar >= 0 && bar < 2) counters_[bar] = count;
  return progress;
}

// Kind Matrix gives Matrix, Landmark, Report, then All files. Kind Subset gives Subset, Landmark,
// Matrix, Report, then All files. The subset entry appears only for subset fields.
QStringList FileFilters(FileKind kind) {
  struct Entry {
    FileKind Kind;
    const char* Filter;
  };
  static constexpr Entry kEntries[] = {
      {FileKind::Landmark, "Landmark files (*.xyz *.mxyz *.txt)"},
      {FileKind::Matrix,
       "Matrix files (*.dist *.ddm *.fdm *.gdm *.sdm *.fm *.gm *.trans *.svcv *.fvcv *.txt)"},
      {FileKind::Report, "Reports (*.txt *.out)"},
      {FileKind::Subset, "Subset files (*.sub *.txt)"},
  };
  QStringList filters;
  for (const Entry& e : kEntries)
    if (e.Kind == kind) filters << QString::fromLatin1(e.Filter);
  for (const Entry& e : kEntries)
    if (e.Kind != kind && e.Kind != FileKind::Subset) filters << QString::fromLatin1(e.Filter);
  filters << QStringLiteral("All files (*)");
  return filters;
}

FileKind PageWidget::fileKind(const std::string& field) const {
  const PageLayout& layout = model_.layout();
  for (const auto& f : layout.Inputs)
    if (f.Name == field) return f.FileType;
  if (layout.Subset && layout.Subset->Name == field) return FileKind::Subset;
  for (const auto& f : layout.Outputs)
    if (f.Name == field) return f.Report ? FileKind::Report : f.FileType;
  return option(field).FileType;  // the files of saved results
}

QLabel* PageWidget::statusLine(const QString& name) {
  status_line_ = new QLabel(this);
  status_line_->setObjectName(name);
  status_line_->setTextFormat(Qt::PlainText);
  status_line_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  status_line_->setToolTip(QStringLiteral("What Read Data read"));
  // Shows the current read summary as soon as the label exists.
  updateAvailability();
  return status_line_;
}

QLabel* PageWidget::counter(int bar) const {
  // Indices other than 0 and 1 give nullptr.
  return bar >= 0 && bar < 2 ? counters_[bar] : nullptr;
}

void PageWidget::addOptionWidget(QWidget* widget) {
  option_widgets_.push_back(widget);
  // A widget added while the model reports options unavailable starts disabled.
  widget->setEnabled(model_.options_available());
}

QWidget* PageWidget::buttonRow() {
  auto* row = new QWidget(this);
  row->setObjectName(prefix_ + QStringLiteral("ButtonRow"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  auto make = [&](const char* text, const char* role, const char* hint) {
    auto* button = new QPushButton(QString::fromLatin1(text), row);
    button->setObjectName(prefix_ + QLatin1String(role));
    button->setToolTip(QString::fromLatin1(hint));
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
  };
  read_button_ = make("Read Data ...", "ReadDataButton", "Check the file names and read the data");
  run_button_ = make("Run", "RunButton", "Run the analysis and write the report");
  reset_button_ = make("Reset", "CancelButton", "Clear the file names and restore the defaults");
  connect(read_button_, &QPushButton::clicked, this, &PageWidget::readData);
  connect(run_button_, &QPushButton::clicked, this, &PageWidget::run);
  connect(reset_button_, &QPushButton::clicked, this, &PageWidget::reset);
  // Run starts enabled only if the model already reports its options available.
  updateAvailability();
  return row;
}

}  // namespace dravina
