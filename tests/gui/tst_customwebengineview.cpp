// The application's web view constructed under a parent widget, and the web view with its
// loading page.
#include "TestMain.h"

#include "gui/web/CustomWebEngineView.h"
#include "gui/web/ProgressWebEngineView.h"

#include <QDesktopServices>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>

class TestCustomWebEngineView : public QObject
{
    Q_OBJECT
private slots:
    void constructsWithParent();
    void loadingPageUntilTheFirstLoad();
    void clickedLinksOfOtherSchemesStayInside_data();
    void clickedLinksOfOtherSchemesStayInside();
};

namespace {

// Stands in for the desktop's handlers of a URL scheme.
class DesktopHandler : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void openUrl(const QUrl &url) { opened << url; }
};

} // namespace

void TestCustomWebEngineView::constructsWithParent()
{
    QWidget parent;
    auto *view = new CustomWebEngineView(&parent);
    QCOMPARE(view->parentWidget(), &parent);
    QCOMPARE(view->metaObject()->className(), "CustomWebEngineView");
    QCOMPARE(view->metaObject()->superClass()->className(), "QWebEngineView");
    QCOMPARE(view->windowType(), Qt::Widget);
}

void TestCustomWebEngineView::loadingPageUntilTheFirstLoad()
{
    QWidget parent;
    auto *view = new ProgressWebEngineView(nullptr, &parent);
    parent.resize(320, 200);
    parent.show();
    QCOMPARE(view->page()->profile(), QWebEngineProfile::defaultProfile());
    QCOMPARE(view->webView()->page(), view->page());
    QVERIFY(view->isShowingLoadingPage());
    const QWidget *loading = view->findChild<QWidget *>("webViewLoadingPage");
    QVERIFY(loading && loading->isVisible());
    QCOMPARE(loading->palette().color(QPalette::Window), QColor("#F0F0F0"));
    QVERIFY(loading->autoFillBackground());
    QVERIFY(!view->webView()->isVisible());

    QSignalSpy loaded(view->webView(), &QWebEngineView::loadFinished);
    view->page()->setHtml("<p>content</p>");
    QVERIFY(loaded.wait(20000));
    QVERIFY(!view->isShowingLoadingPage());
    QVERIFY(view->webView()->isVisible());

    // another profile is kept
    QWebEngineProfile profile;
    {
        ProgressWebEngineView own(&profile);
        QCOMPARE(own.page()->profile(), &profile);
    }
}

void TestCustomWebEngineView::clickedLinksOfOtherSchemesStayInside_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("followed");
    for (const char *view : {"sign-in view", "content view"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, scheme with host").arg(view)))
            << view << "velmoratest://host/x" << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, scheme without host").arg(view)))
            << view << "velmoratest:x" << false;
        // The click lands: a web link is followed inside the view.
        QTest::newRow(qPrintable(QStringLiteral("%1, web link").arg(view)))
            << view << "http://127.0.0.1:9/x" << true;
    }
}

// A link of a scheme that no web page of ours speaks, clicked on a page shown in our views, is
// not handed on to the desktop's program for that scheme.
void TestCustomWebEngineView::clickedLinksOfOtherSchemesStayInside()
{
    QFETCH(QString, view);
    QFETCH(QString, link);
    QFETCH(bool, followed);
    DesktopHandler desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("velmoratest"), &desktop, "openUrl");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("velmoratest")); });
    QWidget parent;
    parent.resize(320, 200);
    QWidget *shown = nullptr;
    QWebEngineView *web = nullptr;
    if (view == QLatin1String("sign-in view")) {
        auto *progress = new ProgressWebEngineView(nullptr, &parent);
        shown = progress;
        web = progress->webView();
    } else {
        shown = web = new CustomWebEngineView(&parent);
    }
    shown->resize(320, 200);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QSignalSpy loaded(web, &QWebEngineView::loadFinished);
    web->page()->setHtml(QStringLiteral("<body style=\"margin:0\"><a href=\"%1\" style=\"display:block;"
                                        "width:320px;height:200px\">link</a></body>")
                             .arg(link));
    QVERIFY(loaded.wait(20000));
    QTRY_VERIFY_WITH_TIMEOUT(web->focusProxy(), 5000);
    QTest::qWait(200);
    QTest::mouseClick(web->focusProxy(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    if (followed)
        QTRY_COMPARE_WITH_TIMEOUT(web->url(), QUrl(link), 5000);
    else
        QTest::qWait(1000);
    QVERIFY2(desktop.opened.isEmpty(), qPrintable(desktop.opened.value(0).toString()));
}

VELMORA_TEST_MAIN(TestCustomWebEngineView)
#include "tst_customwebengineview.moc"
