// The "About" page: title block, contact block, disclaimer and the buttons
// that open the contact address, the web pages and the user's guide.
#pragma once

#include <QUrl>
#include <QWidget>

#include <functional>

namespace dravina {

// Opens a document or address with the desktop's "open" action.
using UrlOpener = std::function<bool(const QUrl&)>;
// QDesktopServices::openUrl.
UrlOpener DesktopUrlOpener();

// Addresses opened by the About page.
inline constexpr const char* kContactAddress = "dravina@example.org";
inline constexpr const char* kProgramWebPage = "https://dravina.example.org";
inline constexpr const char* kMethodWebPage = "https://www.example.org/edma";
inline constexpr const char* kPdfReaderPage = "https://www.example.org/pdf-reader";
inline constexpr const char* kUserGuideFile = "dravina-guide.pdf";  // beside the program

// The user's guide: kUserGuideFile in the program's directory.
QUrl UserGuideUrl();

class AboutPage : public QWidget {
  Q_OBJECT

 public:
  explicit AboutPage(QWidget* parent = nullptr);

  void setUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }

 public slots:
  void AboutEMailButtonClick();
  void AboutWebButtonClick();
  void AboutMethodWebButtonClick();
  void AboutManualButtonClick();
  void AboutAcrobatButtonClick();

 private:
  void open(const QUrl& url);

  UrlOpener opener_;
};

}  // namespace dravina
