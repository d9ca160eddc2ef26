// The application's web view constructed under a parent widget.
#include "TestMain.h"

#include "gui/web/CustomWebEngineView.h"

class TestCustomWebEngineView : public QObject
{
    Q_OBJECT
private slots:
    void constructsWithParent();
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

VELMORA_TEST_MAIN(TestCustomWebEngineView)
#include "tst_customwebengineview.moc"
