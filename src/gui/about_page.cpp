/*
 * Builds the About page from labels, a read-only text box and a row of buttons. Each button's slot
 * builds an address and passes it to open(), which hands it to opener_. opener_ starts as the
 * desktop's open action and can be replaced with setUrlOpener, so the buttons can be exercised
 * without a desktop. Every widget gets an object name so it can be looked up by that name.
 */
#include "gui/about_page.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace dravina {

UrlOpener DesktopUrlOpener() {
  // The result of openUrl is returned, but open() discards it.
  return [](const QUrl& url) { return QDesktopServices::openUrl(url); };
}

QUrl UserGuideUrl() {
  // The guide is looked for beside the executable, not in the working directory.
  return QUrl::fromLocalFile(
      QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(kUserGuideFile)));
}

namespace {

// Every line of the title block goes through here, so all of them are centred and named.
QLabel* CentredLabel(const QString& text, QWidget* parent, const char* object_name) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(object_name));
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

AboutPage::AboutPage(QWidget* parent) : QWidget(parent), opener_(DesktopUrlOpener()) {
  setObjectName(QStringLiteral("AboutPage"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 12, 24, 4);

  QLabel* title = CentredLabel(QStringLiteral("Dravina"), this, "AboutTitleLabel");
  QFont title_font = title->font();
  title_font.setPointSize(36);
  title_font.setBold(true);
  title_font.setItalic(true);
  title->setFont(title_font);
  title->setStyleSheet(QStringLiteral("color: #1f3f7f;"));
  layout->addWidget(title);

  // A point_size of 0 keeps the label's current font size.
  auto add_line = [&](const char* text, const char* name, int point_size, bool bold) {
    QLabel* label = CentredLabel(QString::fromLatin1(text), this, name);
    QFont font = label->font();
    if (point_size > 0) font.setPointSize(point_size);
    font.setBold(bold);
    label->setFont(font);
    layout->addWidget(label);
  };
  add_line("Version 1.0.1 beta", "AboutVersionLabel", 14, true);
  add_line("Windows-Based Software for", "AboutSoftwareLabel", 12, false);
  add_line("Euclidean Distance Matrix Analysis", "AboutMethodLabel", 12, true);
  layout->addSpacing(6);
  add_line(
      "Test version: please report problems and results that look wrong to the "
      "address below.",
      "AboutNoticeLabel", 0, false);
  add_line("Release Date:  2/1/2002", "AboutReleaseLabel", 0, false);
  layout->addSpacing(10);

  auto* middle = new QHBoxLayout;
  middle->setSpacing(16);
  auto* contact = new QLabel(this);
  contact->setObjectName(QStringLiteral("AboutContactLabel"));
  // %1 and %2 are replaced by the contact address and the program's web page.
  contact->setText(
      QStringLiteral("Comments, questions and reports to:\n\n"
                     "The Dravina Project\n"
                     "E-mail: %1\n"
                     "WWW: %2")
          .arg(QString::fromLatin1(kContactAddress), QString::fromLatin1(kProgramWebPage)));
  contact->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Selectable so the address can be copied.
  contact->setTextInteractionFlags(Qt::TextSelectableByMouse);
  contact->setToolTip(QStringLiteral("Where to send comments and questions"));
  // The contact block and the disclaimer share the width 2:3.
  middle->addWidget(contact, 2);

  auto* disclaimer = new QPlainTextEdit(this);
  disclaimer->setObjectName(QStringLiteral("AboutDisclaimerMemo"));
  disclaimer->setReadOnly(true);
  disclaimer->setToolTip(QStringLiteral("Please Read This Disclaimer!"));
  disclaimer->setPlainText(
      QStringLiteral("DISCLAIMER\n\n"
                     "This is a test version of Dravina. Parts of the program and of its "
                     "documentation are incomplete.\n\n"
                     "You use this program at your own risk. No guarantee is given for its "
                     "run-time performance or for the correctness of its results. Check every "
                     "result that matters to you by other means."));
  middle->addWidget(disclaimer, 3);
  // Stretch 1 gives the middle row the page's spare height.
  layout->addLayout(middle, 1);
  layout->addSpacing(8);

  auto* buttons = new QGridLayout;
  buttons->setHorizontalSpacing(8);
  // Every button goes into row 0 of the grid at the given column and calls the given member slot
  // when clicked.
  auto add_button = [&](const QString& caption, const char* name, const char* hint, int column,
                        void (AboutPage::*handler)()) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromLatin1(hint));
    connect(button, &QPushButton::clicked, this, handler);
    buttons->addWidget(button, 0, column);
  };
  // The caption of the e-mail button is the contact address itself.
  add_button(QString::fromLatin1(kContactAddress), "AboutEMailButton",
             "Write an e-mail to the Dravina project", 0, &AboutPage::AboutEMailButtonClick);
  add_button(QStringLiteral("Dravina WWW Page"), "AboutWebButton",
             "Open the Dravina web page in the browser", 1, &AboutPage::AboutWebButtonClick);
  add_button(QStringLiteral("EDMA WWW Page"), "AboutMethodWebButton",
             "Open a web page about Euclidean Distance Matrix Analysis", 2,
             &AboutPage::AboutMethodWebButtonClick);
  add_button(QStringLiteral("Dravina User's Guide (pdf)"), "AboutManualButton",
             "Open the user's guide (a PDF document in the program's directory)", 3,
             &AboutPage::AboutManualButtonClick);
  add_button(QStringLiteral("Download Acrobat Reader"), "AboutAcrobatButton",
             "Open the download page of a PDF reader", 4, &AboutPage::AboutAcrobatButtonClick);
  layout->addLayout(buttons);
}

void AboutPage::open(const QUrl& url) {
  // With an empty opener a click does nothing.
  if (opener_) opener_(url);
}

void AboutPage::AboutEMailButtonClick() {
  // The mailto: prefix makes the desktop open a mail client rather than a browser.
  open(QUrl(QStringLiteral("mailto:") + QString::fromLatin1(kContactAddress)));
}

void AboutPage::AboutWebButtonClick() { open(QUrl(QString::fromLatin1(kProgramWebPage))); }

void AboutPage::AboutMethodWebButtonClick() { open(QUrl(QString::fromLatin1(kMethodWebPage))); }

// Resolved on each click from the executable's directory.
void AboutPage::AboutManualButtonClick() { open(UserGuideUrl()); }

void AboutPage::AboutAcrobatButtonClick() { open(QUrl(QString::fromLatin1(kPdfReaderPage))); }

}  // namespace dravina
