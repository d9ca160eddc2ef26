// The image effects: construction, the definitions table, defaults of a new effect, exact
// parameter comparison, and the red-eye areas.
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "core/Storable.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEye.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/PropertyKeys.h"

#include <QMetaProperty>
#include <QUndoStack>
#include <QtConcurrent>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// NaN compares unequal even to itself, so a check that reads it back needs std::isnan beside the
// plain comparison.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// One expected parameter, filled by position: {radius, "Radius", 0.01, 10, 90, 0} means minimum
// 0.01, default 10 and maximum 90, not minimum, maximum, default.
struct Parameter
{
    // Has to be the PropertyKey constant itself, since keys are compared by identity; a new key
    // with the same spelling would not match. Its name() also serves to find the property in the
    // meta-object.
    PropertyKeyType key;
    const char *text;
    double minimum;
    double defaultValue;
    double maximum;
    // Compared as a plain number with the kind in the factory's definition. Only autoCorrect has 2
    // here, and it is also the one parameter whose default is expected as a bool.
    int kind;
};

// One expected effect. An effect without parameters has an empty list, so the loops over
// parameters do nothing for it.
struct Definition
{
    // Serves as the name to create the object from, as the lookup key and as the data row's tag.
    // It has to be unique, because the lookup stops at the first match.
    const char *className;
    const char *text;
    QList<Parameter> parameters;
};

// The whole table, in its order.
const QList<Definition> &expectedDefinitions()
{
    using namespace PropertyKey;
    // Static, so references into the table stay valid after the call. The order counts, because
    // definitionsTable() compares it with the factory's list index by index. The gamma key is
    // qualified because C math headers may declare a global function of that name, which would
    // make the bare name ambiguous.
    static const QList<Definition> table = {
        {"BlurEffect", "Blur", {{radius, "Radius", 0.01, 10, 90, 0}, {sigma, "Sigma", 0.01, 25, 50, 0}}},
        {"SharpenEffect", "Sharpen", {{radius, "Radius", 0, 1, 5, 0}, {sigma, "Sigma", 0, 0.5, 5, 0}}},
        {"BlueskyEffect",
         "Bluesky",
         {{opacity, "Opacity", 0, 80, 100, 0},
          {position, "Position", 0, 50, 100, 0},
          {transition, "Transition", 0, 50, 100, 0}}},
        {"SunshineEffect",
         "Sunshine",
         {{sunlight, "Sunlight", 0, 25, 100, 0}, {strength, "Intensity", 0, 30, 100, 0}}},
        {"RedEyeRemovalEffect", "RedEye Removal", {}},
        {"EnhanceEffect", "Enhance", {}},
        {"EdgeEffect", "Edge", {{radius, "Radius", 0, 0, 10, 0}}},
        {"EqualizeEffect", "Equalize", {}},
        {"CharcoilEffect", "Charcoil", {{radius, "Radius", 0, 1, 5, 0}, {sigma, "Sigma", 0, 0.5, 1, 0}}},
        {"GaussianBlurEffect",
         "Gaussian Blur",
         {{width, "Width", 0, 1, 5, 0}, {sigma, "Sigma", 0, 0.5, 1, 0}}},
        {"GammaCorrectionRGBEffect",
         "Gamme Correction (RGB)",
         {{red, "Red", 0, 0.5, 1, 0}, {green, "Green", 0, 0.5, 1, 0}, {blue, "Blue", 0, 0.5, 1, 0}}},
        {"GammaCorrectionEffect", "Gamme Correction", {{PropertyKey::gamma, "Gamma", 0, 0.5, 1, 0}}},
        {"NegateEffect", "Negate", {}},
        {"SepiaEffect", "Sepia", {{treshhold, "Treshhold", 0.5, 0.85, 1, 0}}},
        {"ToasterEffect", "Toaster", {}},
        {"GothamEffect", "Gotham", {}},
        {"NashvilleEffect", "Nashville", {}},
        {"LomoEffect", "Lomo", {}},
        {"KelvinEffect", "Kelvin", {}},
        {"TiltShiftEffect", "Tilt Shift", {}},
        {"GreyscaleEffect", "Greyscale", {}},
        {"ImageCorrectionEffect",
         "Image Correction",
         {{autoCorrect, "Auto Correct", 0, 0, 1, 2},
          {brightness, "Brightness", -100, 0, 100, 0},
          {contrast, "Contrast", -100, 0, 100, 0},
          {saturation, "Saturation", -100, 0, 100, 0}}},
    };
    return table;
}

// Creates the object by name through Storable, not through the effect factory, so no defaults are
// applied here. Returns null when the name gives no object or one that is no ImageEffect;
// otherwise the caller owns the effect.
std::unique_ptr<ImageEffect> createEffect(const QString &className)
{
    std::unique_ptr<Storable> created(Storable::createFromClassName(className));
    // Tested while the smart pointer still owns the object, so an object of another type is
    // deleted on return. A null result takes the same way out, since casting null gives null.
    if (!dynamic_cast<ImageEffect *>(created.get()))
        return nullptr;
    // Ownership moves from the Storable pointer to the ImageEffect pointer; release() keeps the
    // first from deleting the object as well.
    return std::unique_ptr<ImageEffect>(dynamic_cast<ImageEffect *>(created.release()));
}

// Shared by the data slots that need one row for each effect class. The test then looks up its
// expectations by the class name in the row.
void addClassRows()
{
    QTest::addColumn<QString>("className");
    for (const Definition &definition : expectedDefinitions())
        QTest::newRow(definition.className) << QString::fromLatin1(definition.className);
}

// Finds the expected entry by class name. A name outside the table gives an empty entry instead of
// an invalid reference.
const Definition &expectedDefinition(const QString &className)
{
    for (const Definition &definition : expectedDefinitions()) {
        if (className == QLatin1String(definition.className))
            return definition;
    }
    // Static because the function returns a reference; a local object would be gone when the
    // caller reads it.
    static const Definition none{"", "", {}};
    return none;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and fills the rows of a test
// from the slot with the same name plus _data.
class TestImageEffects : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this slot once, before the first test.
    void initTestCase();

    void definitionsTable();
    void definitionOfEveryClass_data();
    void definitionOfEveryClass();
    void noDefinitionForOtherObjects();

    void construction_data();
    void construction();
    void defaults_data();
    void defaults();
    void defaultsAreOneStepBelowARoot();
    void effectMadeOnAWorkerLivesInTheGuiThread();

    void parameterComparison_data();
    void parameterComparison();

    void redEyeAlone();
    void newRedEyeRemovalHoldsOneArea();
    void eyeRectTolerance_data();
    void eyeRectTolerance();
    void settingRedEyesSharesTheList();
    void cloneKeepsTheAreas();

private:
    // A member because installTranslator() does not take ownership: the translator has to live as
    // long as the tests that produce translated texts.
    PairTranslator mTranslator;
};

void TestImageEffects::initTestCase()
{
    // Context and source text have to match the pair given to marker() in
    // defaultsAreOneStepBelowARoot(), where the translated undo text is checked.
    mTranslator.map("ImageEffect", "Apply Default Effect Values");
    QCoreApplication::installTranslator(&mTranslator);
}

void TestImageEffects::definitionsTable()
{
    const QList<EffectDefinition> definitions = ImageEffectFactory::definitions();
    // Comes before the loop, because a failed QCOMPARE leaves the slot, and at(i) needs both lists
    // to be equally long.
    QCOMPARE(definitions.size(), expectedDefinitions().size());
    for (qsizetype i = 0; i < definitions.size(); ++i)
        QCOMPARE(definitions.at(i).className, QString::fromLatin1(expectedDefinitions().at(i).className));
    // Built once: a second call gives the same table.
    const QList<EffectDefinition> again = ImageEffectFactory::definitions();
    QCOMPARE(again.size(), definitions.size());
    // Reads the radius default of BlurEffect, the first entry, which has parameters; first() would
    // not be allowed on an empty list.
    QCOMPARE(again.first().parameters.first().defaultValue,
             definitions.first().parameters.first().defaultValue);
}

void TestImageEffects::definitionOfEveryClass_data()
{
    addClassRows();
}

void TestImageEffects::definitionOfEveryClass()
{
    QFETCH(QString, className);
    const Definition &expected = expectedDefinition(className);
    std::unique_ptr<ImageEffect> effect = createEffect(className);
    QVERIFY(effect);
    // Looked up through the object rather than by table index, so this also shows that the factory
    // matches an instance to its own entry.
    const EffectDefinition definition = ImageEffectFactory::effectDefinition(effect.get());
    QCOMPARE(definition.className, className);
    QCOMPARE(definition.displayName, QString::fromLatin1(expected.text));
    // Has to hold before the loop, which uses one index for both lists.
    QCOMPARE(definition.parameters.size(), expected.parameters.size());
    for (qsizetype i = 0; i < expected.parameters.size(); ++i) {
        const Parameter &want = expected.parameters.at(i);
        const EffectParameterDefinition &got = definition.parameters.at(i);
        // Compares the keys themselves; the name is only the message shown on failure.
        QVERIFY2(got.propertyName == want.key, want.key.name());
        QCOMPARE(got.displayName, QString::fromLatin1(want.text));
        QCOMPARE(got.minimum.toDouble(), want.minimum);
        QCOMPARE(got.defaultValue.toDouble(), want.defaultValue);
        QCOMPARE(got.maximum.toDouble(), want.maximum);
        QCOMPARE(got.kind, want.kind);
        // Every parameter is a writable property of the class.
        const int index = effect->metaObject()->indexOfProperty(want.key.name());
        // The property has to be declared. QObject::setProperty() on an unknown name would only
        // add a dynamic property, which no setter of the effect would ever see.
        QVERIFY(index >= 0);
        QVERIFY(effect->metaObject()->property(index).isWritable());
    }
    // The default of sigma is held as the integer 25, although its limits include 0.01. Code that
    // looks at the variant's type sees int here.
    if (className == QLatin1String("BlurEffect"))
        QCOMPARE(definition.parameters.at(1).defaultValue.metaType(), QMetaType::fromType<int>());
}

void TestImageEffects::noDefinitionForOtherObjects()
{
    // An object that is no effect, and a null pointer further down, both have to give an empty
    // definition.
    QObject plain;
    const EffectDefinition definition = ImageEffectFactory::effectDefinition(&plain);
    QVERIFY(definition.className.isEmpty());
    QVERIFY(definition.parameters.isEmpty());
    QVERIFY(ImageEffectFactory::effectDefinition(nullptr).className.isEmpty());
}

void TestImageEffects::construction_data()
{
    addClassRows();
}

// Checks the state straight after construction, before initDefaults(). The red-eye removal has no
// area yet; its first one comes with the defaults.
void TestImageEffects::construction()
{
    QFETCH(QString, className);
    std::unique_ptr<ImageEffect> effect = createEffect(className);
    QVERIFY(effect);
    QVERIFY(effect->enabled());
    QVERIFY(!effect->parent());
    QCOMPARE(effect->className(), className);
    if (auto *redEye = qobject_cast<RedEyeRemovalEffect *>(effect.get()))
        QVERIFY(redEye->redEyes().isEmpty());
}

// The type of each expected value matters: 10.0 stands for a double property and false for a bool
// one, and defaults() chooses its disturbing value by that type.
void TestImageEffects::defaults_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariantMap>("values");
    auto row = [](const char *name, QVariantMap values) {
        QTest::newRow(name) << QString::fromLatin1(name) << values;
    };
    row("BlurEffect", {{"radius", 10.0}, {"sigma", 25.0}});
    row("SharpenEffect", {{"radius", 1.0}, {"sigma", 0.5}});
    row("CharcoilEffect", {{"radius", 1.0}, {"sigma", 0.5}});
    row("EdgeEffect", {{"radius", 0.0}});
    row("GaussianBlurEffect", {{"width", 1.0}, {"sigma", 0.5}});
    row("GammaCorrectionEffect", {{"gamma", 0.5}});
    row("GammaCorrectionRGBEffect", {{"red", 0.5}, {"green", 0.5}, {"blue", 0.5}});
    row("ImageCorrectionEffect",
        {{"autoCorrect", false}, {"brightness", 0.0}, {"contrast", 0.0}, {"saturation", 0.0}});
    row("SepiaEffect", {{"treshhold", 0.85}});
    row("BlueskyEffect", {{"opacity", 80.0}, {"position", 50.0}, {"transition", 50.0}});
    row("SunshineEffect", {{"sunlight", 25.0}, {"strength", 30.0}});
    // These have no values to compare, so their rows only check that initDefaults() switches the
    // effect on again.
    for (const char *name : {"EnhanceEffect", "EqualizeEffect", "NegateEffect", "GreyscaleEffect",
                             "GothamEffect", "NashvilleEffect", "LomoEffect", "KelvinEffect", "ToasterEffect",
                             "TiltShiftEffect", "RedEyeRemovalEffect"})
        row(name, {});
}

// Moves the effect away from its defaults first and then expects initDefaults() to restore them;
// treshhold of SepiaEffect, for example, goes to -7 and has to return to 0.85.
void TestImageEffects::defaults()
{
    QFETCH(QString, className);
    QFETCH(QVariantMap, values);
    std::unique_ptr<ImageEffect> effect = createEffect(className);
    QVERIFY(effect);
    effect->setEnabled(false);
    // Without this loop, a property that already holds its default would pass even if
    // initDefaults() left it alone. No row expects -7.0 or true, so a value left over from here is
    // noticed.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        effect->setProperty(qPrintable(it.key()), it.value().metaType() == QMetaType::fromType<bool>()
                                                      ? QVariant(true)
                                                      : QVariant(-7.0));
    effect->initDefaults();
    QVERIFY(effect->enabled());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QCOMPARE(effect->property(qPrintable(it.key())), it.value());
}

void TestImageEffects::defaultsAreOneStepBelowARoot()
{
    TestRoot root;
    auto *effect = new BlurEffect;
    PropertyObserver::setObserverParent(effect, &root);
    root.connectToRoot();
    effect->initDefaults();
    // initDefaults() changes two properties, yet the undo stack may show only one command.
    QCOMPARE(root.undoStack()->count(), 1);
    QCOMPARE(
        root.undoStack()->text(0),
        PairTranslator::marker(QStringLiteral("ImageEffect"), QStringLiteral("Apply Default Effect Values")));
    // The children are radius and sigma, which both start at 0. enabled is already true after
    // construction, so it adds no third child.
    QCOMPARE(root.undoStack()->command(0)->childCount(), 2);
    QCOMPARE(effect->radius(), 10.0);
    // One undo has to take back both values, to the 0 they had after construction and not to any
    // default.
    root.undoStack()->undo();
    QCOMPARE(effect->radius(), 0.0);
    QCOMPARE(effect->sigma(), 0.0);
    QVERIFY(effect->enabled());
}

void TestImageEffects::effectMadeOnAWorkerLivesInTheGuiThread()
{
    QThread *gui = QThread::currentThread();
    for (const char *name : {"SunshineEffect", "RedEyeRemovalEffect"}) {
        // result() blocks this thread until the effect is made, so no event loop runs here
        // meanwhile. Creating an effect must therefore not wait for an event to be handled in the
        // GUI thread.
        ImageEffect *effect = QtConcurrent::run([name] {
                                  auto *made = createEffect(QString::fromLatin1(name)).release();
                                  made->initDefaults();
                                  return made;
                              }).result();
        // Takes ownership before the checks, since each of them can leave the slot early.
        std::unique_ptr<ImageEffect> owned(effect);
        QVERIFY(effect);
        QCOMPARE(effect->thread(), gui);
        // initDefaults() creates the area as a further QObject. Qt requires parent and child to
        // live in the same thread, so the area has to end up in the GUI thread together with its
        // effect.
        if (auto *redEye = qobject_cast<RedEyeRemovalEffect *>(effect)) {
            QCOMPARE(redEye->redEyes().size(), 1);
            QCOMPARE(redEye->redEyes().first()->thread(), gui);
            QCOMPARE(redEye->redEyes().first()->parent(), effect);
        } else {
            QCOMPARE(effect->property("strength"), QVariant(30.0));
        }
    }
}

// "stored" is put in place without an undo step, "set" is assigned afterwards, and "steps" is the
// number of undo commands that this second assignment has to leave.
void TestImageEffects::parameterComparison_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("set");
    QTest::addColumn<int>("steps");
    // The next double after 1.0 is only about 2.2e-16 larger. A comparison with a tolerance would
    // call the two equal and record nothing.
    QTest::newRow("next double") << "SharpenEffect" << QByteArray("radius") << 1.0 << std::nextafter(1.0, 2.0)
                                 << 1;
    QTest::newRow("same value") << "SepiaEffect" << QByteArray("treshhold") << 0.85 << 0.85 << 0;
    // Stored and set value are both NaN, yet a step is expected: an exact comparison finds NaN
    // different from itself.
    QTest::newRow("NaN") << "GammaCorrectionEffect" << QByteArray("gamma") << NaN << NaN << 1;
    QTest::newRow("infinite") << "BlueskyEffect" << QByteArray("opacity") << 80.0
                              << std::numeric_limits<double>::infinity() << 1;
    // Setters do not limit the value: 1000 is kept although the table's maximum for this radius is
    // 90. Limits are applied when an effect is read from its element.
    QTest::newRow("outside the range") << "BlurEffect" << QByteArray("radius") << 10.0 << 1000.0 << 1;
    QTest::newRow("below the range") << "ImageCorrectionEffect" << QByteArray("brightness") << 0.0 << -1e6
                                     << 1;
}

void TestImageEffects::parameterComparison()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, property);
    QFETCH(double, stored);
    QFETCH(double, set);
    QFETCH(int, steps);

    TestRoot root;
    ImageEffect *effect = createEffect(className).release();
    PropertyObserver::setObserverParent(effect, &root);
    root.connectToRoot();
    // Setting the start value would otherwise add a command of its own, and the count below would
    // no longer stand for the tested assignment alone.
    root.suspendUndo();
    effect->setProperty(property, stored);
    root.resumeUndo();

    QVERIFY(effect->setProperty(property, set));
    QCOMPARE(root.undoStack()->count(), steps);
    const double now = effect->property(property).toDouble();
    // Uses == because QCOMPARE on doubles is fuzzy and would accept 1.0 in place of its neighbour.
    // The second half is for the NaN row, where == fails.
    QVERIFY(now == (steps ? set : stored) || (std::isnan(now) && std::isnan(set)));
}

void TestImageEffects::redEyeAlone()
{
    RedEye eye;
    // isNull() looks only at width and height, so the next comparison is needed to check the
    // position too.
    QVERIFY(eye.eyeRect().isNull());
    QCOMPARE(eye.eyeRect(), QRectF(0, 0, 0, 0));
    QVERIFY(!eye.parent());
}

void TestImageEffects::newRedEyeRemovalHoldsOneArea()
{
    std::unique_ptr<ImageEffect> effect = createEffect(QStringLiteral("RedEyeRemovalEffect"));
    effect->initDefaults();
    auto *redEyes = qobject_cast<RedEyeRemovalEffect *>(effect.get());
    QCOMPARE(redEyes->redEyes().size(), 1);
    RedEye *eye = redEyes->redEyes().first();
    QCOMPARE(eye->parent(), effect.get());
    // The corner at 0.475 plus half the side, 0.05 / 2 = 0.025, puts the centre at 0.5 in both
    // directions.
    QCOMPARE(eye->eyeRect().x(), 0.475);
    QCOMPARE(eye->eyeRect().y(), 0.475);
    QCOMPARE(eye->eyeRect().width(), 0.05);
    QCOMPARE(eye->eyeRect().height(), 0.05);
    QCOMPARE(eye->eyeRect().center(), QPointF(0.5, 0.5));
    QCOMPARE(eye->threshold(), 0.5);
}

// Unlike the effect parameters, the rectangle is compared with a tolerance. The rows bracket it: a
// relative change of 1e-13 is ignored, one of 1e-11 is recorded.
void TestImageEffects::eyeRectTolerance_data()
{
    QTest::addColumn<QRectF>("stored");
    QTest::addColumn<QRectF>("set");
    QTest::addColumn<int>("steps");
    const QRectF eye(0.475, 0.475, 0.05, 0.05);
    // Moves x by 4.75e-14 and leaves y and the size alone, so a single coordinate decides the
    // result.
    QTest::newRow("corner moved below the tolerance") << eye << eye.translated(0.475 * 1e-13, 0) << 0;
    QTest::newRow("corner moved above the tolerance") << eye << eye.translated(0.475 * 1e-11, 0) << 1;
    QTest::newRow("size changed below the tolerance")
        << eye << QRectF(0.475, 0.475, 0.05 + 0.05 * 1e-13, 0.05) << 0;
    QTest::newRow("size changed above the tolerance") << eye << QRectF(0.475, 0.475, 0.05, 0.0501) << 1;
    // Next to 0 a purely relative tolerance would count even the smallest move as a change. This
    // row needs an absolute one: 1e-13 is still ignored, while 1e-11 in the next row is not.
    QTest::newRow("null rectangle, tiny move") << QRectF() << QRectF(1e-13, 0, 0, 0) << 0;
    QTest::newRow("null rectangle, small move") << QRectF() << QRectF(1e-11, 0, 0, 0) << 1;
}

void TestImageEffects::eyeRectTolerance()
{
    QFETCH(QRectF, stored);
    QFETCH(QRectF, set);
    QFETCH(int, steps);

    TestRoot root;
    auto *eye = new RedEye;
    PropertyObserver::setObserverParent(eye, &root);
    root.connectToRoot();
    // setup() has to record nothing even below a root, or the rows that expect 0 steps would fail.
    eye->setup(stored, 0.5);
    eye->setEyeRect(set);
    QCOMPARE(root.undoStack()->count(), steps);
}

void TestImageEffects::settingRedEyesSharesTheList()
{
    TestRoot root;
    auto *effect = new RedEyeRemovalEffect;
    PropertyObserver::setObserverParent(effect, &root);
    root.connectToRoot();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);

    // Parent of the areas, so it deletes them at the end of the slot. It is declared after the
    // root and is therefore destroyed before it.
    QObject holder;
    QList<RedEye *> eyes{new RedEye, new RedEye};
    for (RedEye *eye : eyes)
        eye->setParent(&holder);
    effect->setRedEyes(eyes);
    // Equal addresses mean that both lists share one buffer. This has to come before the next
    // loop: a range-for over the non-const list calls begin(), which detaches a shared list and
    // gives it a new buffer.
    QVERIFY(effect->redEyes().constData() == eyes.constData());
    // setRedEyes() leaves the parents alone, so the areas still belong to the holder and not to
    // the effect.
    for (RedEye *eye : eyes)
        QCOMPARE(eye->parent(), &holder);
    // By name as well.
    QVERIFY(effect->setProperty("redEyes", QVariant::fromValue(QList<RedEye *>{eyes.first()})));
    QCOMPARE(effect->redEyes(), QList<RedEye *>{eyes.first()});
    // Replacing the list, by setter or by name, is neither undoable nor announced to the root.
    QCOMPARE(root.undoStack()->count(), 0);
    QVERIFY(recorder.emissions().isEmpty());
    // The holder deletes the areas before the root goes away, so the effect must not keep pointers
    // to them.
    effect->setRedEyes({});
}

void TestImageEffects::cloneKeepsTheAreas()
{
    RedEyeRemovalEffect effect;
    effect.initDefaults();
    // The second area, after the one from initDefaults(). Its values differ from the defaults, so
    // a clone that only created default areas would fail.
    effect.addRedEye()->setup(QRectF(0.1, 0.2, 0.3, 0.4), 0.7);
    // Switched off because a new effect is enabled; otherwise a clone that forgot the flag would
    // go unnoticed.
    effect.setEnabled(false);
    std::unique_ptr<ImageEffect> clone(effect.clone());
    auto *copy = qobject_cast<RedEyeRemovalEffect *>(clone.get());
    QVERIFY(copy);
    QVERIFY(!copy->enabled());
    QCOMPARE(copy->redEyes().size(), 2);
    for (int i = 0; i < 2; ++i) {
        // The clone needs areas of its own, with itself as their parent. With shared ones, the
        // threshold change below would alter both effects and they would stay equal.
        QVERIFY(copy->redEyes().at(i) != effect.redEyes().at(i));
        QCOMPARE(copy->redEyes().at(i)->parent(), copy);
        QCOMPARE(copy->redEyes().at(i)->eyeRect(), effect.redEyes().at(i)->eyeRect());
        QCOMPARE(copy->redEyes().at(i)->threshold(), effect.redEyes().at(i)->threshold());
    }
    QVERIFY(copy->isEqual(&effect));
    QCOMPARE(copy->valuesData(), effect.valuesData());
    // Changes 0.7 to 0.2 in the last area of the copy only. Both isEqual() and valuesData() have
    // to notice, so both must look into every area and not just at the effect's own properties.
    copy->redEyes().last()->setThreshold(0.2);
    QVERIFY(!copy->isEqual(&effect));
    QVERIFY(copy->valuesData() != effect.valuesData());
}

VELMORA_TEST_MAIN(TestImageEffects)
#include "tst_imageeffects.moc"
