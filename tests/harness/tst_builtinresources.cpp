// Built-in resources survive static linking into the test executable.
#include "TestMain.h"

#include <QFile>
#include <QImage>

// Looks up one picture by its resource path, decodes it and checks its shape: one pixel high and
// more than one wide, as a horizontal gradient needs.
class TestBuiltinResources : public QObject
{
    Q_OBJECT
private slots:
    void pageGradientIsReadable()
    {
        QVERIFY(QFile::exists(":/images/page_gradient.png"));
        const QImage image(":/images/page_gradient.png");
        QVERIFY(!image.isNull());
        QCOMPARE(image.height(), 1);
        QVERIFY(image.width() > 1);
    }
};

VELMORA_TEST_MAIN(TestBuiltinResources)
#include "tst_builtinresources.moc"
