// The main window: pages, availability, fixed size, captions, the About and
// configuration pages, installing page content and ending the program.
#include "gui/main_window.h"
#include "gui/editor_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QtTest>

using dravina::EditorDialogs;
using dravina::EditorPage;
using dravina::MainWindow;

namespace {

// Tab texts escape '&' as "&&".
QString Caption(const QTabWidget* tabs, int index) {
  // For example, the tab text "R&&S" becomes "R&S", so it can be compared with PageCaptions().
  return tabs->tabText(index).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

// Returns every tab's unescaped caption in index order.
QStringList Captions(const QTabWidget* tabs) {
  QStringList captions;
  for (int i = 0; i < tabs->count(); ++i) captions << Caption(tabs, i);
  return captions;
}

// Searches every descendant label, including those of nested sub-pages. It returns the note text
// if one label matches kNotAvailableNote and an empty string otherwise; callers only test for
// emptiness.
QString NoteOf(const QWidget* page) {
  for (const QLabel* label : page->findChildren<QLabel*>())
    if (label->text() == QLatin1String(dravina::kNotAvailableNote)) return label->text();
  return {};
}

// Returns the first descendant push button whose caption matches exactly, or null. Captions must
// match character for character.
QPushButton* ButtonWithText(const QWidget* parent, const QString& text) {
  for (QPushButton* button : parent->findChildren<QPushButton*>())
    if (button->text() == text) return button;
  return nullptr;
}

// Answers the save-changes question; nothing else is expected.
class ExitDialogs : public EditorDialogs {
 public:
  // Answer given to every save-changes question. It starts at Cancel, so exiting is refused until
  // the test changes it.
  Answer Given = Answer::Cancel;
  // Each question asked, in order, so a test can count how often an exit consulted the editor.
  QStringList Questions;
  Answer askSaveChanges(const QString& question) override {
    Questions << question;
    return Given;
  }
  // The remaining hooks decline or return nothing, so any unexpected dialog has no effect.
  Answer askOverwrite(const QString&) override { return Answer::Cancel; }
  std::optional<QString> chooseOpenFile(const QString&) override { return std::nullopt; }
  std::optional<QString> chooseSaveFile(const QString&) override { return std::nullopt; }
  std::optional<QFont> chooseFont(const QFont&) override { return std::nullopt; }
  bool print(QTextDocument&) override { return false; }
  void showError(const QString&) override {}
};

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesInOrder();
  void availability();
  void everyPageHasExitAndDisabledHelp();
  void installingPageContent();
  void windowCaptionSizeAndStart();
  void aboutPage();
  void aboutButtonsOpenTheirTargets();
  void configurationControlsHiddenAndUnavailable();
  void controlsHaveToolTips();
  void exitAsksAboutUnsavedText();
};

void MainWindowTest::pagesInOrder() {
  MainWindow window;
  const QStringList expected = {"Est",  "Form",  "Influ", "Grow", "Shape",  "Asym", "R&S",
                                "Ord",  "Clust", "Class", "Rand", "Signal", "Hypo", "Cliq",
                                "Fuzz", "View",  "Edit",  "Util", "Cfg",    "About"};
  // The static caption list and the real tab order must agree, and page(caption) must find each
  // page at its caption's index.
  QCOMPARE(MainWindow::PageCaptions(), expected);
  QCOMPARE(Captions(window.pageControl()), expected);
  for (const QString& caption : expected) {
    QVERIFY2(window.page(caption) != nullptr, qPrintable(caption));
    QCOMPARE(window.pageControl()->indexOf(window.page(caption)), expected.indexOf(caption));
  }

  const QStringList utilities = {"Outliers", "PermSub", "Convert",     "Screen",
                                 "Scale",    "ModTest", "MeasErr",     "Header",
                                 "DBIO",     "Mscribe", "Concat/Break"};
  QCOMPARE(MainWindow::UtilityCaptions(), utilities);
  QCOMPARE(Captions(window.utilityPageControl()), utilities);
  // Util holds its own nested tab widget of sub-pages, and page() reaches those sub-pages by
  // caption too.
  QVERIFY(window.page("Util")->isAncestorOf(window.utilityPageControl()));
  QVERIFY(ButtonWithText(window.page("Util"), "Exit") != nullptr);
  bool under_construction = false;
  // isVisibleTo is relative to the Util page, so this holds while the window is never shown.
  for (const QLabel* label : window.page("Util")->findChildren<QLabel*>())
    under_construction |= label->text() == QLatin1String("Under Construction") &&
                          label->isVisibleTo(window.page("Util"));
  QVERIFY(under_construction);

  // R&S holds a nested tab widget with exactly two tabs.
  auto* rs = window.page("R&S")->findChild<QTabWidget*>();
  QVERIFY(rs != nullptr);
  QCOMPARE(Captions(rs), (QStringList{"Distances", "Angles"}));
}

void MainWindowTest::availability() {
  MainWindow window;
  struct Case {
    const char* Name;
    bool Available;
    bool Note;  // "Not available in this version"
  };
  // Available means the page's own controls work; Note means a not-available label is present. The
  // two are independent: some unavailable pages have no note, and Util is available yet finds
  // notes because NoteOf searches its sub-pages.
  const Case cases[] = {
      {"Est", false, true},           {"Form", false, true},
      {"Influ", false, true},         {"Grow", false, true},
      {"Shape", false, true},         {"Asym", false, false},
      {"R&S", false, false},          {"Ord", false, true},
      {"Clust", false, true},         {"Class", false, false},
      {"Rand", false, true},          {"Signal", false, false},
      {"Hypo", false, true},          {"Cliq", false, true},
      {"Fuzz", false, false},         {"View", true, false},
      {"Edit", true, false},          {"Util", true, true},  // the notes of its sub-pages

      {"Cfg", true, false},           {"About", true, false},
      {"Outliers", false, false},     {"PermSub", false, true},
      {"Convert", false, false},      {"Screen", false, true},
      {"Scale", false, true},         {"ModTest", false, false},
      {"MeasErr", false, false},      {"Header", false, false},
      {"DBIO", false, false},         {"Mscribe", false, false},
      {"Concat/Break", false, false},
  };
  // The tab widget's normal text colour, which a greyed tab must differ from.
  const QColor normal_text =
      window.pageControl()->palette().color(QPalette::Active, QPalette::WindowText);
  for (const Case& c : cases) {
    const QString name = QString::fromLatin1(c.Name);
    QWidget* page = window.page(name);
    QVERIFY2(page != nullptr, c.Name);
    QVERIFY2(window.isPageAvailable(name) == c.Available, c.Name);
    QVERIFY2(NoteOf(page).isEmpty() != c.Note, c.Name);

    // An unavailable page can be shown, but none of its own controls can be used.
    const QTabWidget* tabs = window.pageControl()->indexOf(page) >= 0 ? window.pageControl()
                                                                      : window.utilityPageControl();
    const int index = tabs->indexOf(page);
    // Tabs stay enabled even for unavailable pages, so the user can still open and view them.
    QVERIFY2(tabs->isTabEnabled(index), c.Name);
    for (QWidget* control : page->findChildren<QWidget*>()) {
      // Exit buttons are skipped entirely, and Help buttons are exempt on unavailable pages. Every
      // other descendant must be disabled.
      if (control->objectName().endsWith(QLatin1String("ExitButton"))) continue;
      if (!c.Available && !control->objectName().endsWith(QLatin1String("HelpButton")))
        QVERIFY2(!control->isEnabled(), qPrintable(name + ": " + control->objectName()));
    }
    // Unavailable tabs are greyed.
    const QColor text = tabs->tabBar()->tabTextColor(index);
    // An available tab has an invalid, that is unset, text colour and so uses the default. An
    // unavailable tab has a set colour that differs from the normal one.
    QVERIFY2(c.Available ? !text.isValid() : text.isValid() && text != normal_text, c.Name);
  }
}

void MainWindowTest::everyPageHasExitAndDisabledHelp() {
  MainWindow window;
  // Only main pages are iterated here, because PageCaptions() excludes Util sub-pages.
  for (const QString& caption : MainWindow::PageCaptions()) {
    QWidget* page = window.page(caption);
    QPushButton* exit = ButtonWithText(page, "Exit");
    QPushButton* help = ButtonWithText(page, "Help");
    QVERIFY2(exit != nullptr && exit->isEnabled(), qPrintable(caption));
    QVERIFY2(help != nullptr && !help->isEnabled(), qPrintable(caption));
    int exits = 0;
    for (const QPushButton* button : page->findChildren<QPushButton*>())
      exits += button->text() == QLatin1String("Exit");
    // Counting guards against a second Exit button, e.g. one inside installed content, in addition
    // to the page's own.
    QVERIFY2(exits == 1, qPrintable(caption));
  }
  // The editor page's Exit is the editor's own close button, not an extra button added by the
  // window.
  QCOMPARE(ButtonWithText(window.page("Edit"), "Exit")->objectName(),
           QStringLiteral("EditorCloseButton"));
}

void MainWindowTest::installingPageContent() {
  MainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  // Ownership of form passes to the window on success. The test keeps only raw pointers into it.
  auto* form = new QWidget;
  auto* run = new QPushButton(QStringLiteral("Run"), form);
  QVERIFY(window.setPageWidget("Form", form));
  // Flushes deleteLater calls so that widgets the window discarded are actually destroyed before
  // the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(window.isPageAvailable("Form"));
  QVERIFY(window.page("Form")->isAncestorOf(form));
  // Installing content removes the not-available note and makes the page available.
  QVERIFY(NoteOf(window.page("Form")).isEmpty());
  // Installed content stays enabled, unlike the disabled controls of an unavailable page.
  QVERIFY(run->isEnabled());
  QVERIFY(ButtonWithText(window.page("Form"), "Exit") != nullptr);
  window.showPage("Form");
  QVERIFY(run->isVisible());
  // Form is tab index 1; once available, its tab text colour is reset to unset.
  QVERIFY(!window.pageControl()->tabBar()->tabTextColor(1).isValid());

  // Replacing content removes the previous one.
  QPointer<QWidget> old(form);
  auto* replacement = new QWidget;
  QVERIFY(window.setPageWidget("Form", replacement));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QVERIFY(old.isNull());
  QVERIFY(window.page("Form")->isAncestorOf(replacement));

  // A Util sub-page.
  auto* perm_sub = new QWidget;
  // Util sub-pages accept content in the same way as main pages.
  QVERIFY(window.setPageWidget("PermSub", perm_sub));
  QVERIFY(window.isPageAvailable("PermSub"));
  QVERIFY(window.page("PermSub")->isAncestorOf(perm_sub));

  // Pages that take no content.
  QWidget stray;
  // Refused names include built-in pages, pages without a content area, the Util container and an
  // unknown name. Each refusal must leave the widget unparented, so the stack-allocated stray is
  // never deleted by the window.
  for (const char* name : {"Asym", "Class", "Edit", "About", "Cfg", "Util", "Outliers", "Nope"}) {
    QVERIFY2(!window.setPageWidget(QString::fromLatin1(name), &stray), name);
    QVERIFY2(stray.parent() == nullptr, name);
  }
  // A null widget is refused and leaves the page unavailable.
  QVERIFY(!window.setPageWidget("Est", nullptr));
  QVERIFY(!window.isPageAvailable("Est"));
}

void MainWindowTest::windowCaptionSizeAndStart() {
  MainWindow window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.objectName(), QStringLiteral("TEDMAForm"));
  QCOMPARE(window.windowTitle(), QStringLiteral("Dravina version 1.0.1 beta (2/1/2002)"));
  // The application title constant is a separate string from the window title, and both are
  // compared exactly.
  QCOMPARE(QString::fromLatin1(dravina::kApplicationTitle),
           QStringLiteral("Dravina 1.0.1 beta (5/31/2001)"));
  // Equal size, minimum size and maximum size fix the window size, and the missing maximize hint
  // matches this.
  QCOMPARE(window.size(), QSize(863, 648));
  QCOMPARE(window.minimumSize(), QSize(863, 648));
  QCOMPARE(window.maximumSize(), QSize(863, 648));
  const Qt::WindowFlags flags = window.windowFlags();
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  // The window starts on the About page.
  QCOMPARE(window.pageControl()->currentWidget(), window.page("About"));

  // All twenty tabs in one visible row, each wide enough for its caption.
  const QTabBar* bar = window.pageControl()->tabBar();
  for (int i = 0; i < bar->count(); ++i) {
    const QRect tab = bar->tabRect(i);
    // Each tab rectangle must lie fully inside the bar, so no scrolling is needed. It must also be
    // at least 8 pixels wider than its caption text.
    QVERIFY2(tab.left() >= 0 && tab.right() < bar->width(),
             qPrintable(Caption(window.pageControl(), i)));
    const int text = bar->fontMetrics().horizontalAdvance(Caption(window.pageControl(), i));
    QVERIFY2(tab.width() >= text + 8, qPrintable(Caption(window.pageControl(), i)));
  }

  // Centred on the screen, unless the screen is smaller than the window.
  const QRect screen = window.screen()->availableGeometry();
  // When the screen fits the window, the window centre may differ from the screen centre by at
  // most one pixel, which allows rounding of odd size differences. Otherwise only the top-left
  // corner has to be on screen.
  if (screen.width() >= window.width() && screen.height() >= window.height())
    QVERIFY(std::abs(window.geometry().center().x() - screen.center().x()) <= 1 &&
            std::abs(window.geometry().center().y() - screen.center().y()) <= 1);
  else
    QVERIFY(screen.contains(window.geometry().topLeft()));
}

void MainWindowTest::aboutPage() {
  MainWindow window;
  QWidget* about = window.page("About");
  QStringList texts;
  for (const QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
  for (const char* line : {"Dravina", "Version 1.0.1 beta", "Windows-Based Software for",
                           "Euclidean Distance Matrix Analysis", "Release Date:  2/1/2002"})
    QVERIFY2(texts.contains(QString::fromLatin1(line)), line);

  // The disclaimer is a read-only plain-text editor, found as the first such child of the page.
  auto* disclaimer = about->findChild<QPlainTextEdit*>();
  QVERIFY(disclaimer != nullptr);
  QVERIFY(disclaimer->isReadOnly());
  QCOMPARE(disclaimer->toolTip(), QStringLiteral("Please Read This Disclaimer!"));
  const QString text = disclaimer->toPlainText();
  for (const char* words : {"test version", "incomplete", "own risk", "correctness"})
    QVERIFY2(text.contains(QString::fromLatin1(words)), words);

  // The title is the largest text on the page.
  auto* title = about->findChild<QLabel*>("AboutTitleLabel");
  QCOMPARE(title->text(), QStringLiteral("Dravina"));
  // Every other label must have a strictly smaller point size than the title.
  for (const QLabel* label : about->findChildren<QLabel*>())
    if (label != title) QVERIFY(label->font().pointSize() < title->font().pointSize());
}

void MainWindowTest::aboutButtonsOpenTheirTargets() {
  MainWindow window;
  QList<QUrl> opened;
  // The opener replaces the real one, so clicks are recorded instead of launching anything.
  // Returning true reports success.
  window.setUrlOpener([&](const QUrl& url) {
    opened << url;
    return true;
  });
  struct Case {
    const char* Caption;
    QUrl Url;
  };
  // The user's guide is a local file resolved next to the executable; the other targets are a mail
  // address and web pages.
  const Case cases[] = {
      {"dravina@example.org", QUrl("mailto:dravina@example.org")},
      {"Dravina WWW Page", QUrl("https://dravina.example.org")},
      {"EDMA WWW Page", QUrl("https://www.example.org/edma")},
      {"Dravina User's Guide (pdf)",
       QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/dravina-guide.pdf")},
      {"Download Acrobat Reader", QUrl("https://www.example.org/pdf-reader")},
  };
  for (const Case& c : cases) {
    QPushButton* button = ButtonWithText(window.page("About"), QString::fromLatin1(c.Caption));
    QVERIFY2(button != nullptr && button->isEnabled(), c.Caption);
    opened.clear();
    button->click();
    // Each click must open exactly one URL, the expected one.
    QCOMPARE(opened, QList<QUrl>{c.Url});
  }
}

void MainWindowTest::configurationControlsHiddenAndUnavailable() {
  MainWindow window;
  window.show();
  QWidget* cfg = window.page("Cfg");
  struct Field {
    const char* Label;
    const char* Value;
  };
  // Labels and values are gathered into separate lists, so each one is only checked for presence,
  // not for pairing.
  const Field fields[] = {
      {"Directory for Help (HTML) Files:", "C:\\Dravina\\Dravinadoc"},
      {"Directory for DRAVINA.EXE:  ", "C:\\Dravina"},
      {"Missing-Value Indicator:", "9999"},
  };
  QStringList labels;
  for (const QLabel* label : cfg->findChildren<QLabel*>()) labels << label->text();
  QStringList values;
  for (const QLineEdit* edit : cfg->findChildren<QLineEdit*>()) values << edit->text();
  for (const Field& f : fields) {
    QVERIFY2(labels.contains(QString::fromLatin1(f.Label)), f.Label);
    QVERIFY2(values.contains(QString::fromLatin1(f.Value)), f.Value);
  }
  QVERIFY(labels.contains("Under Construction "));
  for (const char* caption :
       {"Modify DRAVINA.CFG", "Restore Defaults", "Dimmer test", "Bright test"})
    QVERIFY2(ButtonWithText(cfg, QString::fromLatin1(caption)) != nullptr, caption);

  int controls = 0;
  for (QWidget* control : cfg->findChildren<QWidget*>()) {
    // Only Cfg-prefixed controls are counted, apart from Exit and Help.
    if (control->objectName().endsWith(QLatin1String("ExitButton")) ||
        control->objectName().endsWith(QLatin1String("HelpButton")) ||
        !control->objectName().startsWith(QLatin1String("Cfg")))
      continue;
    ++controls;
    // isVisibleTo(&window) checks the hidden state relative to the window, independent of whether
    // the window has been exposed yet.
    QVERIFY2(!control->isVisibleTo(&window) && !control->isEnabled(),
             qPrintable(control->objectName()));
  }
  // Adding or removing a Cfg-prefixed control changes this total of 11.
  QCOMPARE(controls, 3 + 3 + 4 + 1);
}

void MainWindowTest::controlsHaveToolTips() {
  MainWindow window;
  QStringList missing;
  int checked = 0;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    // Only buttons, line edits and text editors count as controls.
    const bool is_control =
        qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLineEdit*>(control) ||
        qobject_cast<const QTextEdit*>(control) || qobject_cast<const QPlainTextEdit*>(control);
    // Qt's own parts (tab scroll arrows, the tool bar's extension) have no hint.
    const bool own = !control->objectName().isEmpty() &&
                     !control->objectName().startsWith(QLatin1String("qt_")) &&
                     !qobject_cast<const QTabBar*>(control->parentWidget());
    if (!is_control || !own) continue;
    ++checked;
    if (control->toolTip().isEmpty()) missing << control->objectName();
  }
  QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
  // The lower bound ensures the filter above still reaches the real controls rather than silently
  // skipping them all.
  QVERIFY(checked > 60);  // 20 Exit + 20 help + editor + About + configuration controls
  // Each main tab also needs its own tab tooltip.
  for (int i = 0; i < window.pageControl()->count(); ++i)
    QVERIFY(!window.pageControl()->tabToolTip(i).isEmpty());
}

void MainWindowTest::exitAsksAboutUnsavedText() {
  MainWindow window;
  ExitDialogs dialogs;
  // Routes the editor's questions to the scripted answers.
  window.editor()->setDialogs(&dialogs);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  // Nothing to save: any Exit closes without a question.
  ButtonWithText(window.page("About"), "Exit")->click();
  QVERIFY(!window.isVisible());
  QVERIFY(dialogs.Questions.isEmpty());

  window.show();
  // A new document is untitled, so the inserted text leaves it with unsaved changes.
  window.editor()->EditorNewToolButtonClick();
  window.editor()->textArea()->insertPlainText("unsaved");
  const QString question = QStringLiteral("Save changes to untitled before exiting?");
  // Cancel keeps the program running, from the editor's Exit, another page's
  // Exit or the window's close button.
  for (QWidget* page : {window.page("Edit"), window.page("Form")}) {
    ButtonWithText(page, "Exit")->click();
    QVERIFY(window.isVisible());
  }
  // close() returns false because the close event is ignored after Cancel, so the window stays
  // open.
  QVERIFY(!window.close());
  // Three exit attempts produce three identical questions.
  QCOMPARE(dialogs.Questions, (QStringList{question, question, question}));
  // Cancel leaves the unsaved text untouched.
  QCOMPARE(window.editor()->textArea()->toPlainText(), QStringLiteral("unsaved"));

  // Answering No discards the changes and exits. The question is asked once more, making four in
  // total.
  dialogs.Given = EditorDialogs::Answer::No;
  ButtonWithText(window.page("Edit"), "Exit")->click();
  QVERIFY(!window.isVisible());
  QCOMPARE(dialogs.Questions.size(), 4);
}

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
