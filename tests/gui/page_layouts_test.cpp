// Every built page of the page table has its window layout: a widget whose
// controls bind every field and option of the page, installed in its tab;
// planned pages stay grey placeholders. A page added to the table is checked
// here without a line of this test changing.
#include "gui/page_layouts.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

#include "gui/main_window.h"

using namespace dravina;

namespace {

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

class PageLayoutsTest : public QObject {
  Q_OBJECT

 private slots:
  void everyBuiltPageHasALayoutBindingAllItsFields();
  void theWindowInstallsBuiltPagesOnly();
};

void PageLayoutsTest::everyBuiltPageHasALayoutBindingAllItsFields() {
  for (const TabEntry& tab : Tabs()) {
    const PageWidgetFactory make = PageWidgetFactoryOf(tab.Caption);
    QCOMPARE(make != nullptr, tab.Kind == TabKind::Page);
    if (make == nullptr) continue;
    std::unique_ptr<PageWidget> page(make(nullptr));
    QCOMPARE(Text(page->model().layout().Title), Text(tab.Caption));
    QString unbound;
    for (const std::string& name : page->unboundNames())
      unbound += QString::fromStdString(name) + ' ';
    QVERIFY2(unbound.isEmpty(),
             qPrintable(Text(tab.Caption) + QStringLiteral(" leaves unbound: ") + unbound));
    QVERIFY(page->readDataButton() != nullptr && page->runButton() != nullptr &&
            page->resetButton() != nullptr);
    const PageLayout& layout = page->model().layout();
    QCOMPARE(page->fieldWidget(std::string(kSeedField.Name)) != nullptr, layout.UsesSeed);
    QCOMPARE(page->fieldWidget(std::string(kThreadsField.Name)) != nullptr, layout.UsesThreads);
  }
}

void PageLayoutsTest::theWindowInstallsBuiltPagesOnly() {
  MainWindow window;
  InstallAnalysisPages(window);
  for (const TabEntry& tab : Tabs()) {
    const QString caption = Text(tab.Caption);
    QWidget* frame = window.page(caption);
    QVERIFY2(frame != nullptr, qPrintable(caption));
    const bool built = tab.Kind == TabKind::Page;
    if (built || tab.Kind == TabKind::Planned || tab.Kind == TabKind::Unavailable)
      QCOMPARE(window.isPageAvailable(caption), built);
    QCOMPARE(frame->findChild<PageWidget*>() != nullptr, built);
  }
}

QTEST_MAIN(PageLayoutsTest)
#include "page_layouts_test.moc"
