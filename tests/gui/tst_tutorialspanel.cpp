// The tutorials panel: which release opens which page (edges, a press on the other picture, the
// gap between the pictures, every button), the analytics event sent with it, the link table's
// address against the built-in one, and the pictures' size from the application style sheet.
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "gui/EditorSelectionState.h"
#include "gui/PixmapLabel.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/VideoTutorialsPropertyWidget.h"
#include "gui/WidgetStyles.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/AnimationTiming.h"
#include "util/ExternalLinkLoader.h"
#include "util/LocalisationUtilities.h"

#include <QDesktopServices>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

// Stands in for the browser: QDesktopServices calls the handler by its name, so `openUrl` has to
// be a slot that takes one QUrl.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    // In order of arrival, emptied by init(), so a test sees the addresses of its own run.
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened.append(url); }
};

namespace {

// Both schemes are caught, so an address of either kind is recorded instead of being opened on the
// desktop. The same list is used to register and to unregister.
const char *const kSchemes[] = {"https", "http"};

// An entry with an address for a single language. The tests pass "de", the language that init()
// sets, so the entry applies to the panel under test.
ExternalLink linkEntry(const QString &key, const QString &code, const QUrl &url)
{
    ExternalLink link;
    link.key = key;
    link.urls.insert(code, url);
    link.available = true;
    return link;
}

} // namespace

class TestTutorialsPanel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void registeredAndBuilt();
    void styleSheetSizesThePictures();
    void releaseOpensThePictureUnderIt_data();
    void releaseOpensThePictureUnderIt();
    void linkTableAddress_data();
    void linkTableAddress();
    void selectionChangesNothing();

private:
    // The point of the panel named by `where`: the centre, the top-left or bottom-right pixel of
    // a picture, or the middle of the gap between them.
    QPoint panelPoint(const QString &where) const;
    QWidget *pictureNamed(const QString &name) const;

    // The desktop handlers point to this object, so they must be removed while it exists;
    // cleanupTestCase() does that.
    UrlRecorder mDesktop;
    // One text per analytics event, filled by the function installed in initTestCase().
    QStringList mEvents;
    std::unique_ptr<VideoTutorialsPropertyWidget> mPanel;
};

void TestTutorialsPanel::initTestCase()
{
    setAnimationTimeFactorForTesting(0.02);
    for (const char *scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &mDesktop, "openUrl");
    // Set because the tests below expect events to reach the sink.
    UserDefault::setGoogleAnalyticsAllowed(true);
    GoogleAnalyticsManager::setEventSinkForTesting(
        [this](AnalyticsCategory category, const QString &action, const QString &label, int value) {
            // Gives category/action/label/value, so category 0 with an empty label and the value
            // -1 becomes "0/OpenTutorialsSidebar//-1". The arg() with two strings replaces both
            // places in one pass, so a percent sign in the action is not taken for a place to
            // fill.
            mEvents.append(QStringLiteral("%1/%2/%3/%4").arg(int(category)).arg(action, label).arg(value));
        });
}

// The sink holds `this` and the handlers hold `mDesktop`, so both are taken back before the test
// object is destroyed.
void TestTutorialsPanel::cleanupTestCase()
{
    GoogleAnalyticsManager::setEventSinkForTesting({});
    for (const char *scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

// Runs before each test and each table row, and ends with the panel open, laid out and both
// records empty. A check that fails here makes Qt Test skip the test function.
void TestTutorialsPanel::init()
{
    // Drops links that an earlier test may have set, so that the built-in addresses apply unless a
    // test fills the table itself.
    ExternalLinkLoader::destroyInstanceForTesting();
    LocalisationUtilities::setCurrentLanguageCodeForTesting(QStringLiteral("de"));
    mPanel = std::make_unique<VideoTutorialsPropertyWidget>();
    // The pictures get their size from this sheet, so it has to be there before the positions
    // below are waited for.
    applyStyleSheet(mPanel.get());
    // The width of the side bar's content; room for the open section.
    mPanel->resize(298, 500);
    mPanel->show();
    QVERIFY(QTest::qWaitForWindowExposed(mPanel.get()));
    // A new section is folded; the side bar opens it.
    mPanel->section()->collapse(false);
    // While the section is unfolding, positions and heights still change and clicks could miss
    // their picture.
    QVERIFY(QTest::qWaitFor([this] { return !mPanel->section()->isAnimating(); }));
    QWidget *content = mPanel->section()->contentWidget();
    // The end of the animation does not mean that the layout is done. This waits until the second
    // picture starts lower than the first one's height, and the next check until the content is
    // tall enough to hold the second picture completely.
    QTRY_VERIFY(mPanel->faqLabel()->mapTo(mPanel.get(), QPoint()).y() > mPanel->tutorialsLabel()->height());
    QTRY_VERIFY(content->height() >=
                mPanel->faqLabel()->mapTo(content, QPoint()).y() + mPanel->faqLabel()->height());
    // Whatever the set-up recorded must not count as a result of the test.
    mEvents.clear();
    mDesktop.opened.clear();
}

// Qt Test calls this after a failed test too, so neither the panel nor the links leak into the
// next one.
void TestTutorialsPanel::cleanup()
{
    mPanel.reset();
    ExternalLinkLoader::destroyInstanceForTesting();
}

// Compares the whole name, and anything other than "faq" means the tutorials picture. Longer names
// such as "faq top left" belong to panelPoint().
QWidget *TestTutorialsPanel::pictureNamed(const QString &name) const
{
    return name == QLatin1String("faq") ? static_cast<QWidget *>(mPanel->faqLabel())
                                        : mPanel->tutorialsLabel();
}

QPoint TestTutorialsPanel::panelPoint(const QString &where) const
{
    // The pictures lie inside the section, so their own geometry is relative to another widget;
    // mapTo() brings both rectangles into panel coordinates.
    const QRect tutorials(mPanel->tutorialsLabel()->mapTo(mPanel.get(), QPoint(0, 0)),
                          mPanel->tutorialsLabel()->size());
    const QRect faq(mPanel->faqLabel()->mapTo(mPanel.get(), QPoint(0, 0)), mPanel->faqLabel()->size());
    // QRect::bottom() is the last row inside. If the first picture ends at row 179 and the second
    // starts at 190, the free rows are 180 to 189 and (179 + 190 + 1) / 2 gives 185. With a single
    // free row, 180, the result is that row.
    if (where == QLatin1String("gap"))
        return QPoint(tutorials.center().x(), (tutorials.bottom() + faq.top() + 1) / 2);
    // One pixel outside the edge, level with the picture's middle.
    if (where == QLatin1String("left of tutorials"))
        return QPoint(tutorials.left() - 1, tutorials.center().y());
    const QRect &rect = where.startsWith(QLatin1String("faq")) ? faq : tutorials;
    if (where.endsWith(QLatin1String("top left")))
        return rect.topLeft();
    // The last pixel that still belongs to the picture, not the one after it, so a release there
    // must count.
    if (where.endsWith(QLatin1String("bottom right")))
        return rect.bottomRight();
    // Plain names such as "faq" end here, and so would a misspelt suffix.
    return rect.center();
}

void TestTutorialsPanel::registeredAndBuilt()
{
    // The registry makes the panel from its class name and the caller owns it. A null result or
    // another class makes the cast below fail.
    std::unique_ptr<PropertyWidget> made(
        PropertyWidgetRegistry::create(QStringLiteral("VideoTutorialsPropertyWidget")));
    QVERIFY(qobject_cast<VideoTutorialsPropertyWidget *>(made.get()));

    QCOMPARE(mPanel->section()->title(), QStringLiteral("Tutorials and FAQ"));
    QCOMPARE(mPanel->cursor().shape(), Qt::PointingHandCursor);
    // Both pictures carry the same object name, so one style rule by that name reaches both.
    for (PixmapLabel *picture : {mPanel->tutorialsLabel(), mPanel->faqLabel()}) {
        QCOMPARE(picture->objectName(), QStringLiteral("VideoTutorialsPropertyWidgetPixmapLabel"));
        QCOMPARE(picture->hoverColor(), accentColor());
        // The pictures are the panel's, shown in its section, the tutorials one first.
        QVERIFY(mPanel->section()->isAncestorOf(picture));
    }
    // Compared in panel coordinates, so the check holds however deeply the labels are nested.
    QVERIFY(mPanel->tutorialsLabel()->mapTo(mPanel.get(), QPoint()).y() <
            mPanel->faqLabel()->mapTo(mPanel.get(), QPoint()).y());
    QCOMPARE(mPanel->section()->contentLayout()->contentsMargins(), QMargins());
}

void TestTutorialsPanel::styleSheetSizesThePictures()
{
    for (PixmapLabel *picture : {mPanel->tutorialsLabel(), mPanel->faqLabel()}) {
        // The panel is 298 px wide, so a picture of at least 270 fits beside the section's own
        // edges. The measured size is printed on failure.
        QVERIFY2(picture->width() >= 270 && picture->height() >= 148,
                 qPrintable(QStringLiteral("%1 x %2").arg(picture->width()).arg(picture->height())));
        // The picture fills the label: its middle and a point near each corner are drawn.
        const QImage image = picture->grab().toImage();
        const QSize size = picture->size();
        // An alpha of 0 means that nothing was painted at the point, as with a pixmap smaller than
        // its label.
        for (const QPoint &point : {QPoint(size.width() / 2, size.height() / 2), QPoint(20, 20),
                                    QPoint(size.width() - 20, size.height() - 20)})
            QVERIFY2(image.pixelColor(point).alpha() > 0,
                     qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    }
}

// `pressOn` names the widget that takes the press, `releaseAt` a point for panelPoint(), and an
// empty `opened` means that nothing may happen.
void TestTutorialsPanel::releaseOpensThePictureUnderIt_data()
{
    QTest::addColumn<QString>("pressOn");
    QTest::addColumn<QString>("releaseAt");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("opened");

    const Qt::MouseButton left = Qt::LeftButton;
    QTest::newRow("tutorials centre") << "tutorials"
                                      << "tutorials" << left << "tutorials";
    QTest::newRow("tutorials top-left edge") << "tutorials"
                                             << "tutorials top left" << left << "tutorials";
    QTest::newRow("tutorials bottom-right edge") << "tutorials"
                                                 << "tutorials bottom right" << left << "tutorials";
    QTest::newRow("faq centre") << "faq"
                                << "faq" << left << "faq";
    QTest::newRow("faq top-left edge") << "faq"
                                       << "faq top left" << left << "faq";
    // This row and the next one show that the place of the release decides, not the picture that
    // was pressed.
    QTest::newRow("press tutorials, release faq") << "tutorials"
                                                  << "faq" << left << "faq";
    QTest::newRow("press faq, release tutorials") << "faq"
                                                  << "tutorials" << left << "tutorials";
    QTest::newRow("between the pictures") << "tutorials"
                                          << "gap" << left << "";
    QTest::newRow("beside the picture") << "tutorials"
                                        << "left of tutorials" << left << "";
    // The right and middle buttons are expected to open the page just like the left one.
    QTest::newRow("right button") << "tutorials"
                                  << "tutorials" << Qt::RightButton << "tutorials";
    QTest::newRow("middle button") << "faq"
                                   << "faq" << Qt::MiddleButton << "faq";
}

void TestTutorialsPanel::releaseOpensThePictureUnderIt()
{
    QFETCH(QString, pressOn);
    QFETCH(QString, releaseAt);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, opened);

    // Makes sure that the gap exists. If the second picture began right at the end of the first,
    // say at 180 after rows 30 to 179, the middle point would fall on a picture and the row would
    // test something else.
    if (releaseAt == QLatin1String("gap"))
        QVERIFY(mPanel->faqLabel()->mapTo(mPanel.get(), QPoint()).y() >
                mPanel->tutorialsLabel()->mapTo(mPanel.get(), QPoint()).y() +
                    mPanel->tutorialsLabel()->height());

    // The release goes to the widget that took the press, as the window system sends it.
    QWidget *pressed = pictureNamed(pressOn);
    QTest::mousePress(pressed, button, Qt::NoModifier, pressed->rect().center());
    // The position is relative to the pressed picture and may lie outside it: pressed on the FAQ
    // picture and released on the one above, its y is negative.
    const QPoint release = pressed->mapFrom(mPanel.get(), panelPoint(releaseAt));
    QTest::mouseRelease(pressed, button, Qt::NoModifier, release);

    // Event and address are checked together: either both lists stay empty or each holds exactly
    // one entry, so a page opened twice fails as well.
    if (opened.isEmpty()) {
        QCOMPARE(mEvents, QStringList());
        QCOMPARE(mDesktop.opened, QList<QUrl>());
    } else if (opened == QLatin1String("tutorials")) {
        QCOMPARE(mEvents, QStringList{QStringLiteral("0/OpenTutorialsSidebar//-1")});
        // This address comes as a string and is wrapped, while faqSidebarUrl() already returns a
        // QUrl.
        QCOMPARE(mDesktop.opened, QList<QUrl>{QUrl(tutorialsSidebarUrl())});
    } else {
        QCOMPARE(mEvents, QStringList{QStringLiteral("0/OpenFAQSidebar//-1")});
        QCOMPARE(mDesktop.opened, QList<QUrl>{faqSidebarUrl()});
    }
}

// `taken` tells whether the table's address must be used. A plain http address to a remote host
// must be passed over in favour of the built-in one.
void TestTutorialsPanel::linkTableAddress_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QUrl>("linked");
    QTest::addColumn<bool>("taken");

    QTest::newRow("tutorials, https")
        << "tutorials"
        << "tutorials_sidebar" << QUrl("https://127.0.0.1:1/tutorials/de") << true;
    QTest::newRow("faq, https") << "faq"
                                << "faq_sidebar" << QUrl("https://127.0.0.1:1/faq/de") << true;
    QTest::newRow("tutorials, plain http to a remote host")
        << "tutorials"
        << "tutorials_sidebar" << QUrl("http://shop.invalid/tutorials") << false;
    QTest::newRow("faq, plain http to a remote host")
        << "faq"
        << "faq_sidebar" << QUrl("http://shop.invalid/faq") << false;
}

void TestTutorialsPanel::linkTableAddress()
{
    QFETCH(QString, picture);
    QFETCH(QString, key);
    QFETCH(QUrl, linked);
    QFETCH(bool, taken);

    const QString builtIn =
        picture == QLatin1String("faq") ? faqSidebarUrl().toString() : tutorialsSidebarUrl();
    // The table is filled after init() built the panel, so the https rows pass only if the address
    // was not fixed during construction.
    ExternalLinkLoader::setLinksForTesting({linkEntry(key, QStringLiteral("de"), linked)});

    QWidget *label = pictureNamed(picture);
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    // Comparing the whole list also rules out that the rejected address is opened along with the
    // built-in one.
    QCOMPARE(mDesktop.opened, QList<QUrl>{taken ? linked : QUrl(builtIn)});
}

// The panel does not depend on what is selected, so an update must leave its layout and its open
// section alone and must not open a page or send an event.
void TestTutorialsPanel::selectionChangesNothing()
{
    // Pending layout work is finished first, or it could move the pictures between the two
    // measurements.
    QCoreApplication::processEvents();
    const QRect tutorials = mPanel->tutorialsLabel()->geometry();
    const QRect faq = mPanel->faqLabel()->geometry();
    const int contentHeight = mPanel->section()->contentWidget()->height();
    mPanel->updateFromSelection(EditorSelectionState());
    // Layout changes are often posted and not carried out at once; without this the comparison
    // could pass before a change took effect.
    QCoreApplication::processEvents();
    QCOMPARE(mPanel->tutorialsLabel()->geometry(), tutorials);
    QCOMPARE(mPanel->faqLabel()->geometry(), faq);
    QCOMPARE(mPanel->section()->contentWidget()->height(), contentHeight);
    QVERIFY(!mPanel->section()->isCollapsed());
    QVERIFY(!mPanel->section()->isAnimating());
    QCOMPARE(mEvents, QStringList());
    QCOMPARE(mDesktop.opened, QList<QUrl>());
}

VELMORA_TEST_MAIN(TestTutorialsPanel)
#include "tst_tutorialspanel.moc"
