// The centring overlay: its content stays centred, and a new content replaces the old one.
#include "TestMain.h"

#include "gui/AutoLayoutOverlayWidget.h"

#include <QPointer>

class TestAutoLayoutOverlay : public QObject
{
    Q_OBJECT

private slots:
    void keepsContentCentred_data();
    void keepsContentCentred();
    void secondContentReplacesTheFirst();
};

void TestAutoLayoutOverlay::keepsContentCentred_data()
{
    QTest::addColumn<QSize>("overlay");
    QTest::addColumn<QSize>("content");
    QTest::addColumn<QPoint>("expected");
    QTest::newRow("odd sizes") << QSize(501, 301) << QSize(200, 100) << QPoint(150, 100);
    QTest::newRow("exact") << QSize(400, 200) << QSize(100, 50) << QPoint(150, 75);
    // Larger than the overlay: cut toward zero, so the content starts left of it.
    QTest::newRow("larger content") << QSize(100, 100) << QSize(301, 151) << QPoint(-100, -25);
}

void TestAutoLayoutOverlay::keepsContentCentred()
{
    QFETCH(QSize, overlay);
    QFETCH(QSize, content);
    QFETCH(QPoint, expected);
    AutoLayoutOverlayWidget widget;
    widget.resize(overlay);
    widget.show();
    auto *child = new QWidget;
    child->resize(content);
    widget.setContentWidget(child);
    QCOMPARE(child->parentWidget(), &widget);
    QCOMPARE(child->pos(), expected);
    QVERIFY(!child->isHidden());
    // A resize centres it again.
    widget.resize(overlay + QSize(100, 50));
    QCOMPARE(child->pos(), expected + QPoint(50, 25));
}

void TestAutoLayoutOverlay::secondContentReplacesTheFirst()
{
    AutoLayoutOverlayWidget widget;
    widget.resize(501, 301);
    QPointer<QWidget> first = new QWidget;
    widget.setContentWidget(first);
    // Setting the same content again keeps it.
    widget.setContentWidget(first);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first.isNull());
    auto *second = new QWidget;
    second->resize(200, 100);
    widget.setContentWidget(second);
    QVERIFY(!first.isNull());
    QVERIFY(first->parentWidget() == nullptr);
    QCOMPARE(widget.contentWidget(), second);
    QCOMPARE(second->pos(), QPoint(150, 100));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first.isNull());
}

VELMORA_TEST_MAIN(TestAutoLayoutOverlay)
#include "tst_autolayoutoverlay.moc"
