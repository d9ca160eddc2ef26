// The picker page: the waiting state, an announced link with its controls, QR code and one
// browser opening, links that are not https, the error sentence with its logged details, the
// end of the sign-in, and the stop of the polling when the page goes away.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/UserDefault.h"
#include "gui/GooglePhotosPickerWidget.h"
#include "gui/SvgImageButton.h"
#include "services/GooglePhotosPickerManager.h"

#include <QDesktopServices>
#include <QJsonObject>
#include <QLabel>
#include <QtTest>

using velmora::test::LogCapture;

// Stands in for the system browser.
class BrowserRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened.append(url); }
};

class TestGooglePhotosPickerWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void newPageWaits();
    void announcedLinkShowsControlsAndOpensOnce();
    void linksThatAreNotHttpsLeaveThePageWaiting_data();
    void linksThatAreNotHttpsLeaveThePageWaiting();
    void chooseWithoutSessionDoesNothing();
    void errorsShowTheSentenceAndLogTheDetails_data();
    void errorsShowTheSentenceAndLogTheDetails();
    void notAuthenticatedHidesTheControls();
    void destroyingThePageStopsPolling();

private:
    struct Page
    {
        GooglePhotosPickerWidget *widget = nullptr;
        QLabel *info = nullptr;
        SvgImageButton *button = nullptr;
        QLabel *hint = nullptr;
        QLabel *qr = nullptr;
        bool controlsShown() const
        {
            return button->isVisibleTo(widget) && hint->isVisibleTo(widget) && qr->isVisibleTo(widget);
        }
        bool controlsHidden() const
        {
            return !button->isVisibleTo(widget) && !hint->isVisibleTo(widget) && !qr->isVisibleTo(widget);
        }
    };
    Page makePage();
    void announce(const QUrl &uri) { emit GooglePhotosPickerManager::instance()->pickerUriAvailable(uri); }

    BrowserRecorder mBrowser;
    std::unique_ptr<GooglePhotosPickerWidget> mWidget;
};

void TestGooglePhotosPickerWidget::initTestCase()
{
    for (const char *scheme : {"https", "http", "javascript", "file", "mailto"})
        QDesktopServices::setUrlHandler(scheme, &mBrowser, "openUrl");
}

void TestGooglePhotosPickerWidget::cleanupTestCase()
{
    for (const char *scheme : {"https", "http", "javascript", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(scheme);
}

void TestGooglePhotosPickerWidget::init()
{
    mBrowser.opened.clear();
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
}

void TestGooglePhotosPickerWidget::cleanup()
{
    mWidget.reset();
}

TestGooglePhotosPickerWidget::Page TestGooglePhotosPickerWidget::makePage()
{
    mWidget = std::make_unique<GooglePhotosPickerWidget>();
    mWidget->show();
    Page page;
    page.widget = mWidget.get();
    page.button = mWidget->findChild<SvgImageButton *>();
    page.qr = mWidget->findChild<QLabel *>("qr");
    const QList<QLabel *> labels = mWidget->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    if (labels.size() == 3) {
        page.info = labels.at(0);
        page.hint = labels.at(1);
    }
    return page;
}

void TestGooglePhotosPickerWidget::newPageWaits()
{
    const Page page = makePage();
    QVERIFY(page.button && page.qr && page.info && page.hint);
    QCOMPARE(page.info->text(), QString("<i>Waiting for the Picker URL\u2026</i>"));
    QCOMPARE(page.info->textFormat(), Qt::RichText);
    QVERIFY(page.controlsHidden());
    QVERIFY(page.qr->pixmap().isNull());
    QCOMPARE(page.button->text(), QString("Choose from Google Photos"));
    QCOMPARE(page.button->toolTip(),
             QString("Choose your photos from Google Photos to use in this application"));
    QCOMPARE(page.hint->text(), QString("<br>Alternatively, scan the QR code with your phone to open the "
                                        "Google Photos Picker there.<br>"));
    QVERIFY(mBrowser.opened.isEmpty());
}

void TestGooglePhotosPickerWidget::announcedLinkShowsControlsAndOpensOnce()
{
    const Page page = makePage();
    const QUrl link("https://127.0.0.1/picker/session-1?x=1");
    UserDefault::setGooglePhotosPickerSession(
        QJsonObject{{"id", "session-1"}, {"pickerUri", link.toString()}});
    LogCapture log;
    announce(link);

    QVERIFY(page.controlsShown());
    QVERIFY(page.info->text().contains("Click <i>Choose photos</i> to open the Google Photos Picker."));
    const QImage qr = page.qr->pixmap().toImage();
    QCOMPARE(qr.size(), QSize(200, 200));
    int dark = 0;
    for (int y = 0; y < qr.height(); ++y)
        for (int x = 0; x < qr.width(); ++x) {
            const QRgb pixel = qr.pixel(x, y);
            QVERIFY(pixel == qRgb(0, 0, 0) || pixel == qRgb(255, 255, 255)); // monochrome
            dark += pixel == qRgb(0, 0, 0);
        }
    QVERIFY(dark > 1000);
    QCOMPARE(mBrowser.opened, QList<QUrl>{link});
    QVERIFY(log.contains("GooglePhotosPickerWidget::updateUiForPickerUri: hasUrl=true, "
                         "uri=https://127.0.0.1/picker/session-1"));

    // the button opens the stored link again
    QTest::mouseClick(page.button, Qt::LeftButton);
    QCOMPARE(mBrowser.opened, (QList<QUrl>{link, link}));
}

void TestGooglePhotosPickerWidget::linksThatAreNotHttpsLeaveThePageWaiting_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::newRow("script") << QUrl("javascript:alert(1)");
    QTest::newRow("local file") << QUrl("file:///etc/passwd");
    QTest::newRow("plain http to another host") << QUrl("http://picker.invalid/session");
    QTest::newRow("mail") << QUrl("mailto:someone@example.invalid");
}

void TestGooglePhotosPickerWidget::linksThatAreNotHttpsLeaveThePageWaiting()
{
    QFETCH(QUrl, link);
    const Page page = makePage();
    UserDefault::setGooglePhotosPickerSession(
        QJsonObject{{"id", "session-1"}, {"pickerUri", link.toString()}});
    LogCapture log;
    announce(link);
    QCOMPARE(page.info->text(), QString("<i>Waiting for the Picker URL\u2026</i>"));
    QVERIFY(page.controlsHidden());
    QVERIFY(page.qr->pixmap().isNull());
    QVERIFY(log.contains("the picker link is not https", QtWarningMsg));
    page.button->click(); // hidden, but a click must not open it either
    QVERIFY(mBrowser.opened.isEmpty());
}

void TestGooglePhotosPickerWidget::chooseWithoutSessionDoesNothing()
{
    const Page page = makePage();
    announce(QUrl("https://127.0.0.1/picker/session-2"));
    mBrowser.opened.clear();
    UserDefault::setGooglePhotosPickerSession(QJsonObject());
    QTest::mouseClick(page.button, Qt::LeftButton);
    QVERIFY(mBrowser.opened.isEmpty());
}

void TestGooglePhotosPickerWidget::errorsShowTheSentenceAndLogTheDetails_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("details");
    QTest::newRow("empty message") << "getSession" << 0 << ""
                                   << "getSession (HTTP 0)";
    QTest::newRow("server text") << "createSession" << 403 << "<b>denied %2</b>"
                                 << "<b>denied %2</b> (HTTP 403)";
}

void TestGooglePhotosPickerWidget::errorsShowTheSentenceAndLogTheDetails()
{
    QFETCH(QString, where);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QString, details);
    const Page page = makePage();
    announce(QUrl("https://127.0.0.1/picker/session-3"));
    LogCapture log;
    emit GooglePhotosPickerManager::instance()->errorOccurred(where, status, message);

    QCOMPARE(page.info->text(),
             QString("<span style='color:#a00'>Something went wrong while preparing the Google "
                     "Photos Picker. Please try again.</span>"));
    QVERIFY(page.controlsHidden());
    QVERIFY(page.qr->pixmap().isNull());
    QVERIFY(log.contains("GooglePhotosPickerWidget error@", QtWarningMsg));
    QVERIFY(log.contains("Picker error (details): " + details, QtWarningMsg));
    QVERIFY(!page.info->text().contains("HTTP")); // the details are never shown

    // the next announced link brings the page back
    announce(QUrl("https://127.0.0.1/picker/session-4"));
    QVERIFY(page.controlsShown());
}

void TestGooglePhotosPickerWidget::notAuthenticatedHidesTheControls()
{
    const Page page = makePage();
    announce(QUrl("https://127.0.0.1/picker/session-5"));
    const QString text = page.info->text();
    emit GooglePhotosPickerManager::instance()->notAuthenticated();
    QVERIFY(page.controlsHidden());
    QVERIFY(page.qr->pixmap().isNull());
    QCOMPARE(page.info->text(), text);
}

void TestGooglePhotosPickerWidget::destroyingThePageStopsPolling()
{
    GooglePhotosPickerManager *client = GooglePhotosPickerManager::instance();
    // a session waiting for the user (its poll goes nowhere: nothing listens on the built-in host)
    UserDefault::setGoogleAuthTokens("token", "refresh", QDateTime::currentSecsSinceEpoch() + 3600);
    UserDefault::setGooglePhotosPickerSession(QJsonObject{{"id", "session-6"}});
    makePage();
    client->startPicking();
    QVERIFY(client->pollTimer().isActive());

    LogCapture log;
    mWidget.reset();
    QVERIFY(!client->pollTimer().isActive());
    QVERIFY(log.contains("GooglePhotosPickerWidget destroyed, polling stopped.", QtInfoMsg));
}

VELMORA_TEST_MAIN(TestGooglePhotosPickerWidget)
#include "tst_googlephotospickerwidget.moc"
