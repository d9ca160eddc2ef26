// Effects when the library runs out of room for pixels: the memory, map and disk limits are
// lowered once the image has entered the ImageMagick form. A process of its own, since the limits
// hold for the whole process.
#include "LogCapture.h"
#include "MagickFixtures.h"
#include "MagickLimits.h"
#include "TestMain.h"

#include "model/ImageEffects/BlitzEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "util/ApplyEffectsHelper.h"

#include <Magick++.h>

#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

std::unique_ptr<NoRoomForPixels> gNoRoom;

// An ImageMagick step that leaves the image and takes the library's room away.
class TakeTheRoomEffect : public ImageEffect
{
    Q_OBJECT
public:
    bool apply(Magick::Image &, double) const override
    {
        gNoRoom = std::make_unique<NoRoomForPixels>();
        return true;
    }
    QString description() const override { return QStringLiteral("TakeTheRoomEffect"); }
};

// A pixel step that paints the pixel (x, 0).
class MarkEffect : public BlitzEffect
{
    Q_OBJECT
public:
    explicit MarkEffect(int x) : mX(x) {}
    void apply(QImage &image, double) const override { image.setPixel(mX, 0, qRgb(1, 2, 3)); }
    QString description() const override { return QStringLiteral("MarkEffect"); }

private:
    int mX;
};

} // namespace

class TestEffectResources : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(MagickModuleLoader::module()); }
    void cleanup() { gNoRoom.reset(); }

    void everyMagickStepFailsWithoutRoom_data();
    void everyMagickStepFailsWithoutRoom();
};

void TestEffectResources::everyMagickStepFailsWithoutRoom_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariantMap>("values");
    const QStringList plain = {QStringLiteral("SharpenEffect"),
                               QStringLiteral("BlurEffect"),
                               QStringLiteral("EdgeEffect"),
                               QStringLiteral("CharcoilEffect"),
                               QStringLiteral("GaussianBlurEffect"),
                               QStringLiteral("GammaCorrectionEffect"),
                               QStringLiteral("GammaCorrectionRGBEffect"),
                               QStringLiteral("EnhanceEffect"),
                               QStringLiteral("EqualizeEffect"),
                               QStringLiteral("NegateEffect"),
                               QStringLiteral("ToasterEffect"),
                               QStringLiteral("GothamEffect"),
                               QStringLiteral("NashvilleEffect"),
                               QStringLiteral("LomoEffect"),
                               QStringLiteral("KelvinEffect"),
                               QStringLiteral("TiltShiftEffect"),
                               QStringLiteral("GreyscaleEffect")};
    for (const QString &className : plain)
        QTest::newRow(qPrintable(className)) << className << QVariantMap();
    QTest::newRow("ImageCorrectionEffect")
        << QStringLiteral("ImageCorrectionEffect")
        << QVariantMap{{QStringLiteral("brightness"), 40.0}, {QStringLiteral("contrast"), 20.0}};
}

// The step fails with the pipeline's line, the run ends there with the image as far as it got,
// and the process goes on.
void TestEffectResources::everyMagickStepFailsWithoutRoom()
{
    QFETCH(QString, className);
    QFETCH(QVariantMap, values);
    std::unique_ptr<ImageEffect> effect(ImageEffectFactory::createEffect(className));
    QVERIFY(effect);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        effect->setProperty(it.key().toLatin1().constData(), it.value());

    const QImage input = patternImage(300, 200);
    MarkEffect first(0);
    TakeTheRoomEffect takeTheRoom;
    MarkEffect last(1);
    LogCapture log;
    QImage result;
    {
        ApplyEffectsHelper helper(input);
        QVERIFY(helper.prepare());
        QVERIFY(helper.apply(&first));
        QVERIFY(helper.apply(&takeTheRoom));
        QVERIFY(!helper.apply(effect.get()));
        result = helper.result();
    }
    gNoRoom.reset();
    QCOMPARE(log.countContaining(QStringLiteral("error applying effect ") + effect->description()), 1);
    QImage expected = input;
    first.apply(expected, 1.0);
    QCOMPARE(result, expected);
    QCOMPARE(ApplyEffectsHelper::pixelRoomInUse(), quint64(0));

    // With the room back, the same step succeeds.
    ApplyEffectsHelper helper(input);
    QVERIFY(helper.prepare());
    QVERIFY(helper.apply(effect.get()));
    QVERIFY(helper.result() != input);
}

VELMORA_TEST_MAIN(TestEffectResources)
#include "tst_effectresources.moc"
