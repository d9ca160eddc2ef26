// The reference-picture comparison: per-channel tolerance, the share of pixels allowed beyond it,
// sizes, missing references and the switch that writes the current output.
#include "TestMain.h"

#include "ReferenceImage.h"

#include <QDir>
#include <QtTest>

using namespace velmora::test;

// Exercises the picture comparison at two levels: two pictures held in memory, and one picture
// against a PNG below the folder named by VELMORA_SOURCE_DIR. The tolerance rows all run through
// one body, which edits a uniform picture and compares it with the untouched copy. The reference
// test steers the comparison through environment variables and depends on its order: the file is
// first missing, then written, then read back, then contradicted.
class TestReferenceImage : public QObject
{
    Q_OBJECT
private slots:
    void tolerance_data();
    void tolerance();
    void sizesMustAgree();
    void missingReferenceFailsAndSwitchWritesIt();
    void largePicturesAreRefused();
};

void TestReferenceImage::tolerance_data()
{
    QTest::addColumn<int>("changedPixels");
    QTest::addColumn<int>("delta");
    QTest::addColumn<bool>("alphaOnly");
    QTest::addColumn<bool>("matches");
    // 100 x 100 pixels: 0.5 % are 50 pixels.
    QTest::newRow("identical") << 0 << 0 << false << true;
    // A difference of 8 still counts as equal, so even all 10000 pixels may carry it; 9 in the
    // next row is the first value beyond.
    QTest::newRow("all within 8") << 10000 << 8 << false << true;
    // The limit is inclusive: 50 of 10000 pixels is exactly 0.5 % and passes, 51 is 0.51 % and
    // fails.
    QTest::newRow("50 beyond") << 50 << 9 << false << true;
    QTest::newRow("51 beyond") << 51 << 9 << false << false;
    QTest::newRow("all beyond") << 10000 << 40 << false << false;
    // All four channels drop by 30 here, giving (70, 90, 110, 225). Premultiplied and laid over
    // white, such a pixel looks unchanged, as 70 + (255 - 225) = 100, so a comparison that
    // flattened the pictures first would miss it.
    QTest::newRow("alpha counts") << 200 << 30 << true << false;
}

void TestReferenceImage::tolerance()
{
    QFETCH(int, changedPixels);
    QFETCH(int, delta);
    QFETCH(bool, alphaOnly);
    QImage expected(100, 100, QImage::Format_ARGB32_Premultiplied);
    expected.fill(qRgba(100, 120, 140, 255));
    QImage actual = expected;
    for (int i = 0; i < changedPixels; ++i) {
        // Fills row by row: 51 changes cover x 0 to 50 of the top row, 10000 end at (99, 99).
        const int x = i % 100, y = i / 100;
        actual.setPixel(x, y,
                        alphaOnly ? qRgba(100 - delta, 120 - delta, 140 - delta, 255 - delta)
                                  : qRgba(100 + delta, 120, 140, 255));
    }
    const ReferenceComparison result = compareImages(actual, expected);
    QTEST(result.matches, "matches");
    // The largest difference is reported for matching pictures too: 8 for "all within 8", 0 for
    // "identical".
    QCOMPARE(result.largestDifference, delta);
}

void TestReferenceImage::sizesMustAgree()
{
    QImage a(10, 10, QImage::Format_ARGB32_Premultiplied);
    a.fill(Qt::white);
    QImage b(10, 11, QImage::Format_ARGB32_Premultiplied);
    b.fill(Qt::white);
    const ReferenceComparison result = compareImages(a, b);
    QVERIFY(!result.matches);
    QVERIFY(result.message.contains(QStringLiteral("10x11")));
}

void TestReferenceImage::missingReferenceFailsAndSwitchWritesIt()
{
    // Point the source tree at a temporary folder so nothing is written into the real one.
    const QByteArray savedSource = qgetenv("VELMORA_SOURCE_DIR");
    const QString root = QDir::temp().filePath(QStringLiteral("refsource"));
    qputenv("VELMORA_SOURCE_DIR", root.toLocal8Bit());
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    const QString name = QStringLiteral("harness/reference/probe.png");
    QVERIFY(!compareWithReference(picture, name).matches);
    qputenv("VELMORA_WRITE_REFERENCE_IMAGES", "1");
    // Must be registered before the call that warns; the test also fails if the warning never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("reference written: .*probe.png")));
    QVERIFY(compareWithReference(picture, name).matches);
    qunsetenv("VELMORA_WRITE_REFERENCE_IMAGES");
    QVERIFY(QFile::exists(referenceImagePath(name)));
    // With the switch off again, this match can only come from the file written above.
    QVERIFY(compareWithReference(picture, name).matches);
    picture.fill(qRgb(200, 10, 30));
    QVERIFY(!compareWithReference(picture, name).matches);
    qputenv("VELMORA_SOURCE_DIR", savedSource);
}

void TestReferenceImage::largePicturesAreRefused()
{
    QImage picture(257, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QVERIFY(!compareWithReference(picture, QStringLiteral("harness/reference/none.png")).matches);
}

VELMORA_TEST_MAIN(TestReferenceImage)
#include "tst_referenceimage.moc"
