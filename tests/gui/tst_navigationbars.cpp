// The navigation title bar (back-button elision and tool tip, custom widget, title fitting), the
// headline label and the dialog tool bar.
#include "TestMain.h"

#include "gui/FlatImageButton.h"
#include "gui/HeadLineLabel.h"
#include "gui/HighlightArrowButton.h"
#include "gui/NavigationTitleBar.h"
#include "gui/NavigationToolBar.h"

#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QVBoxLayout>

namespace {

// The single character that stands for left-out text. Finding it in a shown text is how the tests
// tell a shortened text from a whole one.
const QChar kEllipsis(0x2026);

} // namespace

class TestNavigationBars : public QObject
{
    Q_OBJECT

private slots:
    void headLineLabel();
    void titleBarSetUp();
    void backButtonText_data();
    void backButtonText();
    void explicitToolTipStays();
    void elidedTextWidthAppliesLater();
    void customWidget();
    void elideHeaderText_data();
    void elideHeaderText();
    void toolBarInDialog();
    void toolBarOutsideDialog();
};

// Qt::Tool makes the label a window of its own, yet it keeps its parent, which deletes it at the
// end of the test.
void TestNavigationBars::headLineLabel()
{
    QWidget parent;
    auto *label = new HeadLineLabel("Fotos", &parent, Qt::Tool);
    QCOMPARE(label->objectName(), QStringLiteral("headLineLabel"));
    QCOMPARE(label->text(), QStringLiteral("Fotos"));
    QCOMPARE(label->parentWidget(), &parent);
    QVERIFY(label->windowFlags().testFlag(Qt::Tool));
}

void TestNavigationBars::titleBarSetUp()
{
    QWidget parent;
    parent.resize(310, 200);
    NavigationTitleBar bar("Alben", &parent);
    // The width is taken from the parent at construction, the height of 35 is the bar's own.
    QCOMPARE(bar.size(), QSize(310, 35));
    QCOMPARE(bar.title(), QStringLiteral("Alben"));
    QCOMPARE(bar.titleLabel()->objectName(), QStringLiteral("headLineLabel"));
    QCOMPARE(bar.backButton()->orientation(), 0);
    QCOMPARE(bar.backButtonText(), QStringLiteral("back"));
    QCOMPARE(bar.elidedTextWidth(), 80);
    QVERIFY(bar.autoFillBackground());
    QSignalSpy requests(&bar, &NavigationTitleBar::backRequested);
    bar.backButton()->click();
    QCOMPARE(requests.count(), 1);
    bar.setBackButtonHidden(true);
    // isHidden() reports the button's own flag. The parent is not shown in this test, so
    // isVisible() would be false in both cases and prove nothing.
    QVERIFY(bar.backButton()->isHidden());
    bar.setBackButtonHidden(false);
    QVERIFY(!bar.backButton()->isHidden());
    bar.setTitle("Neu");
    QCOMPARE(bar.title(), QStringLiteral("Neu"));
}

void TestNavigationBars::backButtonText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("fits") << "Fotos" << false;
    QTest::newRow("long") << "Meine Fotos aus dem Sommerurlaub 2026" << true;
    QTest::newRow("empty") << "" << false;
}

// The bar keeps two texts: the full one as it was set and the one on the button, which may be
// shortened. The tool tip gives the full text only where the button cannot.
void TestNavigationBars::backButtonText()
{
    QFETCH(QString, text);
    QFETCH(bool, shortened);
    NavigationTitleBar bar(QString(), nullptr);
    bar.setBackButtonText(text);
    const QString shown = bar.backButtonText();
    QCOMPARE(bar.fullBackButtonText(), text);
    if (shortened) {
        QVERIFY2(shown.contains(kEllipsis), qPrintable(shown));
        // The cut is in the middle, so the beginning and the end of the text both stay readable.
        QVERIFY(!shown.startsWith(kEllipsis) && !shown.endsWith(kEllipsis));
        // Measured with the button's own font, as another font gives other widths. 80 is the
        // default limit that titleBarSetUp() checks.
        QVERIFY(QFontMetrics(bar.backButton()->font()).horizontalAdvance(shown) <= 80);
        QCOMPARE(bar.backButton()->toolTip(), text);
    } else {
        QCOMPARE(shown, text);
        QVERIFY(bar.backButton()->toolTip().isEmpty());
    }
    // A text that fits afterwards clears the tool tip of a long one.
    bar.setBackButtonText("Fotos");
    QVERIFY(bar.backButton()->toolTip().isEmpty());
}

// A tool tip set by the caller takes precedence over the automatic one: a shortened text does not
// replace it, and a text that fits does not clear it.
void TestNavigationBars::explicitToolTipStays()
{
    NavigationTitleBar bar(QString(), nullptr);
    bar.setBackButtonToolTip("Zurück zur Übersicht");
    bar.setBackButtonText("Meine Fotos aus dem Sommerurlaub 2026");
    QVERIFY(bar.backButtonText().contains(kEllipsis));
    QCOMPARE(bar.backButton()->toolTip(), QStringLiteral("Zurück zur Übersicht"));
    bar.setBackButtonText("Fotos");
    QCOMPARE(bar.backButton()->toolTip(), QStringLiteral("Zurück zur Übersicht"));
}

// A new width leaves the shown text alone until the text is set again. Setting the same text must
// therefore still do the work: with 40 instead of 80, "Fotos und Alben" comes out shorter the
// second time.
void TestNavigationBars::elidedTextWidthAppliesLater()
{
    NavigationTitleBar bar(QString(), nullptr);
    bar.setBackButtonText("Fotos und Alben");
    const QString before = bar.backButtonText();
    bar.setElidedTextWidth(40);
    QCOMPARE(bar.backButtonText(), before);
    bar.setBackButtonText("Fotos und Alben");
    QVERIFY(bar.backButtonText() != before);
    QVERIFY(QFontMetrics(bar.backButton()->font()).horizontalAdvance(bar.backButtonText()) <= 40);
}

// The bar owns its custom widget. The layout holds two items without one and three with one, the
// custom widget being at index 2. No event loop runs between the calls and the null checks, so
// replaced widgets have to be deleted at once, not later.
void TestNavigationBars::customWidget()
{
    QWidget parent;
    parent.resize(310, 100);
    auto *bar = new NavigationTitleBar("Titel", &parent);
    parent.show();
    // QPointer turns null when its label is destroyed, which makes the deletion visible to the
    // test.
    QPointer<QLabel> first = new QLabel("first");
    bar->setCustomWidget(first);
    QCOMPARE(first->parentWidget(), bar);
    QVERIFY(first->isVisible());
    QCOMPARE(bar->layout()->indexOf(first), 2);
    // The widget already there stays.
    bar->setCustomWidget(first);
    QVERIFY(first);
    QCOMPARE(bar->layout()->count(), 3);
    QPointer<QLabel> second = new QLabel("second");
    bar->setCustomWidget(second);
    QVERIFY(first.isNull());
    QCOMPARE(bar->customWidget(), second.data());
    bar->setCustomWidget(nullptr);
    QVERIFY(second.isNull());
    QVERIFY(bar->customWidget() == nullptr);
    QCOMPARE(bar->layout()->count(), 2);
    // The bar deletes the widget it holds.
    QPointer<QLabel> third = new QLabel("third");
    bar->setCustomWidget(third);
    delete bar;
    QVERIFY(third.isNull());
}

void TestNavigationBars::elideHeaderText_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("room left") << 220 << true;
    QTest::newRow("no room left") << 10 << false;
}

// A long title is cut when the bar is 220 wide, but left whole when it is 10 wide: with no room
// left for the title, eliding does nothing.
void TestNavigationBars::elideHeaderText()
{
    QFETCH(int, barWidth);
    QFETCH(bool, shortened);
    const QString title = "Ein sehr langer Titel für eine Seite mit vielen Fotos";
    QWidget parent;
    parent.resize(barWidth, 100);
    auto *bar = new NavigationTitleBar(title, &parent);
    parent.show();
    // Eliding depends on the widths the layout hands out, so the window has to be up before it is
    // called.
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    bar->elideHeaderText();
    QCOMPARE(bar->title().contains(kEllipsis), shortened);
    if (!shortened)
        QCOMPARE(bar->title(), title);
    // setTitle shows the whole title again, a short one stays whole.
    bar->setTitle("Fotos");
    bar->elideHeaderText();
    QCOMPARE(bar->title(), QStringLiteral("Fotos"));
}

void TestNavigationBars::toolBarInDialog()
{
    QDialog dialog;
    dialog.resize(400, 300);
    // The page sits between dialog and bar, so Cancel has to find the dialog beyond the bar's
    // direct parent. The bar still takes its width, 400, from the page.
    auto *page = new QWidget(&dialog);
    page->resize(400, 300);
    auto *bar = new NavigationToolBar("Fertig", page);
    QCOMPARE(bar->size(), QSize(400, 36));
    QCOMPARE(bar->parentWidgetAtCreation(), page);
    QCOMPARE(bar->cancelButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(bar->finishButton()->text(), QStringLiteral("Fertig"));
    auto *layout = qobject_cast<QHBoxLayout *>(bar->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->indexOf(bar->cancelButton()), 1);
    QCOMPARE(layout->indexOf(bar->finishButton()), 2);

    QSignalSpy finished(bar, &NavigationToolBar::finished);
    QSignalSpy aborted(bar, &NavigationToolBar::aborted);
    dialog.show();
    bar->finishButton()->click();
    // Finish only sends its signal; closing the dialog is left to whoever receives it.
    QCOMPARE(finished.count(), 1);
    QVERIFY(dialog.isVisible());
    bar->cancelButton()->click();
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    // Inside a dialog Cancel rejects the dialog and does not send aborted() as well, so a listener
    // must not count on that signal here.
    QCOMPARE(aborted.count(), 0);
}

// Without a dialog around it Cancel closes nothing, and the window stays up. A bar without a
// parent must get through the same slot too, although it has nothing to search.
void TestNavigationBars::toolBarOutsideDialog()
{
    QWidget window;
    window.resize(300, 200);
    auto *bar = new NavigationToolBar("Fertig", &window);
    window.show();
    bar->cancelButton()->click();
    QVERIFY(window.isVisible());
    NavigationToolBar alone("Fertig");
    alone.onAbortClicked();
    QVERIFY(alone.parentWidgetAtCreation() == nullptr);
}

VELMORA_TEST_MAIN(TestNavigationBars)
#include "tst_navigationbars.moc"
