// The application's web view constructed under a parent widget, and the web view with its
// loading page.
#include "TestMain.h"

#include "gui/web/CustomWebEngineView.h"
#include "gui/web/ProgressWebEngineView.h"

#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineProfile>

class TestCustomWebEngineView : public QObject
{
    Q_OBJECT
private slots:
    void constructsWithParent();
    void loadingPageUntilTheFirstLoad();
};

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

VELMORA_TEST_MAIN(TestCustomWebEngineView)
#include "tst_customwebengineview.moc"
