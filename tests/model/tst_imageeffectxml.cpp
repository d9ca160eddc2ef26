// The effect element (writing, reading, bad values), parameter access by definition, the
// description texts and creation by class name.
#include "LogCapture.h"
#include "TestMain.h"
#include "TestObservers.h"
#include "WrittenXml.h"

#include "core/Storable.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/PropertyKeys.h"

#include <QDomDocument>
#include <QMetaProperty>
#include <QThread>
#include <QUndoStack>
#include <QtTest>

#include <memory>

using namespace velmora::test;

namespace {

// Goes through the factory, so the effect comes with its defaults applied. Null when the name is
// no effect class; otherwise the caller owns the result.
std::unique_ptr<ImageEffect> newEffect(const QString &className)
{
    return std::unique_ptr<ImageEffect>(ImageEffectFactory::createEffect(className));
}

// The effect read from `attributes` on an element named `className`.
std::unique_ptr<ImageEffect> readEffect(const QString &className, const QVariantMap &attributes)
{
    QDomDocument document;
    // The element is not appended to the document; it only carries the tag name and the
    // attributes.
    QDomElement element = document.createElement(className);
    // Each value becomes text as it would stand in a file: the number 5 is set as "5", and a
    // string such as "abc" is passed on unchanged.
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        element.setAttribute(it.key(), it.value().toString());
    std::unique_ptr<Storable> created(Storable::createFromClassName(className));
    // The smart pointer keeps the object until the cast has succeeded, so an object of another
    // type is deleted on the early return.
    auto *effect = dynamic_cast<ImageEffect *>(created.get());
    if (!effect)
        return nullptr;
    created.release();
    // The effect was created without its defaults, so a default found after reading was put there
    // by initFromNode().
    effect->initFromNode(element, Storable::File);
    return std::unique_ptr<ImageEffect>(effect);
}

// Writes the effect into the caller's document and returns the root element, so the document lives
// on beside the element while the test examines it.
QDomElement written(ImageEffect *effect, QDomDocument *document)
{
    *document = writtenDocument(effect);
    return document->documentElement();
}

// A value inside the parameter's range and off its default, with many digits.
QVariant offDefault(const EffectParameterDefinition &parameter)
{
    // True is off the default because autoCorrect, the one flag in the table, defaults to false.
    if (parameter.kind == EffectParameterDefinition::CheckBox)
        return true;
    const double low = parameter.minimum.toDouble();
    const double high = parameter.maximum.toDouble();
    // One third of the way up the range: for the radius of BlurEffect, 0.01 + 89.99 / 3 =
    // 30.00666..., which has no short decimal form and so tests the digits written.
    return low + (high - low) / 3.0;
}

} // namespace

// The tests work in two directions: readEffect() turns attribute texts into property values, and
// written() turns property values into attribute texts. roundTrip() joins both.
class TestImageEffectXml : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void enabledText_data();
    void enabledText();
    void numbersAsWritten_data();
    void numbersAsWritten();
    void missingParameterTakesTheDefault();
    void parameterTexts_data();
    void parameterTexts();
    void unknownAttributesAreIgnored();
    void unknownElementName();
    void createByClassName();
    void differsFromDefault();
    void parameterDefinitionByKey();
    void parameterValueUnderARootIsOneStep();
    void descriptions_data();
    void descriptions();
};

void TestImageEffectXml::roundTrip_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("enabled");
    // Alternates from row to row, so both states occur in the run without a second row for each
    // class: BlurEffect is written disabled, SharpenEffect enabled.
    bool enabled = false;
    for (const EffectDefinition &definition : ImageEffectFactory::definitions()) {
        QTest::newRow(qPrintable(definition.className)) << definition.className << enabled;
        enabled = !enabled;
    }
}

// Sets every parameter off its default, writes the effect, checks the attributes and reads them
// into a new object. A parameter lost on the way would come back as its default and fail the
// comparison.
void TestImageEffectXml::roundTrip()
{
    QFETCH(QString, className);
    QFETCH(bool, enabled);
    std::unique_ptr<ImageEffect> effect = newEffect(className);
    QVERIFY(effect);
    effect->setEnabled(enabled);
    // The eye list has elements of its own, written with the red-eye removal.
    if (auto *redEye = qobject_cast<RedEyeRemovalEffect *>(effect.get()))
        redEye->setRedEyes({});
    const EffectDefinition definition = ImageEffectFactory::effectDefinition(effect.get());
    // The complete set of attributes: this one and one for each parameter. Anything further in the
    // element, such as another QObject property, fails the test.
    QStringList expectedNames{QStringLiteral("enabled")};
    for (const EffectParameterDefinition &parameter : definition.parameters) {
        // setProperty() returns false when the class does not declare the property, so a
        // definition with a wrong key stops here.
        QVERIFY(effect->setProperty(parameter.propertyName.name(), offDefault(parameter)));
        expectedNames << QLatin1String(parameter.propertyName.name());
    }
    // Effects without parameters are let through, as they have no value that could differ.
    QVERIFY(definition.parameters.isEmpty() || effect->differsFromDefault());

    QDomDocument document;
    const QDomElement element = written(effect.get(), &document);
    QCOMPARE(element.tagName(), className);
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).nodeName();
    // QDomNamedNodeMap keeps its nodes in no particular order, so both lists are sorted before
    // they are compared.
    names.sort();
    expectedNames.sort();
    QCOMPARE(names, expectedNames);
    // This flag is written as 1 or 0, unlike a flag among the parameters, which is written as true
    // or false.
    QCOMPARE(element.attribute(QStringLiteral("enabled")),
             enabled ? QStringLiteral("1") : QStringLiteral("0"));

    // The tag name alone chooses the class on reading. The smart pointer stays the owner here, and
    // the ImageEffect pointer is only a view of the same object.
    std::unique_ptr<Storable> created(Storable::createFromClassName(element.tagName()));
    auto *read = dynamic_cast<ImageEffect *>(created.get());
    QVERIFY(read);
    read->initFromNode(element, Storable::File);
    // Needs numbers written with enough digits: a value like 30.00666... has to survive the way
    // through text.
    QVERIFY(read->isEqual(effect.get()));
    QCOMPARE(read->thread(), qApp->thread());
}

// A missing attribute means enabled, while one that is present but empty means disabled, so the
// reader has to tell the two apart.
void TestImageEffectXml::enabledText_data()
{
    QTest::addColumn<QVariant>("text"); // invalid: no attribute
    QTest::addColumn<bool>("enabled");
    QTest::newRow("missing") << QVariant() << true;
    // The word false counts in any of these spellings. The empty text gets a row name of its own,
    // because its tag would otherwise be blank.
    for (const char *text : {"", "0", "false", "FALSE", "False"})
        QTest::newRow(text[0] ? text : "empty") << QVariant(QString::fromLatin1(text)) << false;
    // Whatever is not empty, 0 or false switches the effect on, even "no".
    for (const char *text : {"1", "true", "no", "x"})
        QTest::newRow(text) << QVariant(QString::fromLatin1(text)) << true;
}

void TestImageEffectXml::enabledText()
{
    QFETCH(QVariant, text);
    // Both parameters are given, so the rows differ in the enabled attribute alone.
    QVariantMap attributes{{QStringLiteral("radius"), 5}, {QStringLiteral("sigma"), 5}};
    // An invalid variant leaves the attribute out. A variant with an empty string is still valid,
    // so that row does write the attribute.
    if (text.isValid())
        attributes.insert(QStringLiteral("enabled"), text);
    std::unique_ptr<ImageEffect> effect = readEffect(QStringLiteral("BlurEffect"), attributes);
    QVERIFY(effect);
    QTEST(effect->enabled(), "enabled");
}

void TestImageEffectXml::numbersAsWritten_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // A whole number is written without a decimal point or trailing zeros.
    QTest::newRow("whole number") << "BlurEffect" << QByteArray("radius") << QVariant(10.0) << "10";
    QTest::newRow("decimal") << "BlurEffect" << QByteArray("radius") << QVariant(0.85) << "0.85";
    // Sixteen digits, the shortest text that reads back as the same double. The description texts
    // round to six digits and could not be used for storing.
    QTest::newRow("third") << "BlurEffect" << QByteArray("radius") << QVariant(1.0 / 3)
                           << "0.3333333333333333";
    QTest::newRow("negative") << "ImageCorrectionEffect" << QByteArray("contrast") << QVariant(-12.5)
                              << "-12.5";
    // Flags among the parameters are written as words, not as 1 and 0.
    QTest::newRow("flag on") << "ImageCorrectionEffect" << QByteArray("autoCorrect") << QVariant(true)
                             << "true";
    QTest::newRow("flag off") << "ImageCorrectionEffect" << QByteArray("autoCorrect") << QVariant(false)
                              << "false";
}

void TestImageEffectXml::numbersAsWritten()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    std::unique_ptr<ImageEffect> effect = newEffect(className);
    QVERIFY(effect->setProperty(property.constData(), value));
    QDomDocument document;
    QTEST(written(effect.get(), &document).attribute(QString::fromLatin1(property)), "text");
}

void TestImageEffectXml::missingParameterTakesTheDefault()
{
    // Has to exist before the effect is read, because the message appears during reading.
    LogCapture log;
    std::unique_ptr<ImageEffect> effect =
        readEffect(QStringLiteral("BlurEffect"), {{QStringLiteral("sigma"), 3}});
    // Only sigma was given. radius is 0 in a newly constructed effect, so 10 shows that the reader
    // filled in the default.
    QCOMPARE(effect->property("radius").toDouble(), 10.0);
    QCOMPARE(effect->property("sigma").toDouble(), 3.0);
    QVERIFY2(log.texts().contains(QStringLiteral("BlurEffect property was not saved: \"radius\"")),
             qPrintable(log.texts().join(QLatin1Char('\n'))));
    // Exactly one message: sigma was present and must not be reported as well.
    QCOMPARE(log.countContaining(QStringLiteral("property was not saved")), 1);
}

// Three outcomes: a number in range is taken as it is, text that gives no finite number falls back
// to the default, and a finite number out of range moves to the nearest limit.
void TestImageEffectXml::parameterTexts_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("plain") << "BlurEffect"
                           << "radius"
                           << "45.5" << 45.5;
    QTest::newRow("not a number") << "BlurEffect"
                                  << "radius"
                                  << "abc" << 10.0;
    QTest::newRow("empty") << "BlurEffect"
                           << "radius"
                           << "" << 10.0;
    QTest::newRow("nan") << "BlurEffect"
                         << "radius"
                         << "nan" << 10.0;
    QTest::newRow("inf") << "BlurEffect"
                         << "radius"
                         << "inf" << 10.0;
    // Beyond the largest double, about 1.8e308. It counts as unreadable and gives the default 10,
    // not the maximum 90.
    QTest::newRow("overflow") << "BlurEffect"
                              << "radius"
                              << "1e999" << 10.0;
    // The limit here is 0.01 and not 0, as the table gives this radius a minimum above zero.
    QTest::newRow("below the range") << "BlurEffect"
                                     << "radius"
                                     << "-5" << 0.01;
    // A radius this large keeps the library busy for minutes.
    QTest::newRow("above the range") << "BlurEffect"
                                     << "radius"
                                     << "1e9" << 90.0;
    // The limits are those of the effect's own entry: this width stops at 5, while the radius of
    // BlurEffect may go up to 90.
    QTest::newRow("gaussian width") << "GaussianBlurEffect"
                                    << "width"
                                    << "1e6" << 5.0;
    // Shows the lower limit of a range that reaches below zero: -1000 becomes -100.
    QTest::newRow("correction") << "ImageCorrectionEffect"
                                << "brightness"
                                << "-1000" << -100.0;
}

void TestImageEffectXml::parameterTexts()
{
    QFETCH(QString, className);
    QFETCH(QString, property);
    QFETCH(QString, text);
    // Other parameters of the class are missing from the element and take their defaults; only the
    // named one is checked.
    std::unique_ptr<ImageEffect> effect = readEffect(className, {{property, text}});
    QVERIFY(effect);
    QTEST(effect->property(property.toLatin1().constData()).toDouble(), "value");
}

void TestImageEffectXml::unknownAttributesAreIgnored()
{
    // SharpenEffect has no width, and objectName is a real property of every QObject but no
    // parameter. A reader that simply passed each attribute to setProperty() would change the
    // object name.
    std::unique_ptr<ImageEffect> effect =
        readEffect(QStringLiteral("SharpenEffect"), {{QStringLiteral("radius"), 2},
                                                     {QStringLiteral("sigma"), 1},
                                                     {QStringLiteral("width"), 4},
                                                     {QStringLiteral("objectName"), QStringLiteral("x")}});
    QCOMPARE(effect->property("radius").toDouble(), 2.0);
    QCOMPARE(effect->property("sigma").toDouble(), 1.0);
    QVERIFY(effect->objectName().isEmpty());
    QDomDocument document;
    // The foreign attribute is not carried along either; writing the effect again leaves it out.
    QVERIFY(!written(effect.get(), &document).hasAttribute(QStringLiteral("width")));
}

void TestImageEffectXml::unknownElementName()
{
    LogCapture log;
    // No class is registered under this name, so there is no object to fill, and the failure shows
    // as a null result and a log message.
    QVERIFY(!readEffect(QStringLiteral("NopeEffect"), {}));
    QVERIFY(log.contains(QStringLiteral("Unknown Model class:")));
}

void TestImageEffectXml::createByClassName()
{
    std::unique_ptr<ImageEffect> correction = newEffect(QStringLiteral("ImageCorrectionEffect"));
    QVERIFY(correction);
    QVERIFY(correction->enabled());
    // Compared as a variant, so the flag has to be a bool and not just a number equal to zero.
    QCOMPARE(correction->property("autoCorrect"), QVariant(false));
    for (const char *name : {"brightness", "contrast", "saturation"})
        QCOMPARE(correction->property(name).toDouble(), 0.0);
    QCOMPARE(correction->thread(), qApp->thread());
    // A model class that is no effect, and no class at all.
    QVERIFY(!newEffect(QStringLiteral("RedEye")));
    QVERIFY(!newEffect(QStringLiteral("Nope")));
}

void TestImageEffectXml::differsFromDefault()
{
    std::unique_ptr<ImageEffect> blur = newEffect(QStringLiteral("BlurEffect"));
    QVERIFY(!blur->differsFromDefault());
    // Without a key the answer covers all parameters, with a key only that one; after radius
    // changes, sigma still reports no difference.
    QVERIFY(!blur->differsFromDefault(PropertyKey::radius));
    blur->setProperty("radius", 20.0);
    QVERIFY(blur->differsFromDefault());
    QVERIFY(blur->differsFromDefault(PropertyKey::radius));
    QVERIFY(!blur->differsFromDefault(PropertyKey::sigma));
    // Keys are compared by identity, not by text.
    static const char otherRadius[] = "radius";
    // radius is off its default at this point, 20 instead of 10, so false can only mean that the
    // key was not recognised. The separate array gives the same letters another address.
    QVERIFY(!blur->differsFromDefault(PropertyKeyType(otherRadius)));
    // The integer default of sigma equals the double value it gives.
    QCOMPARE(blur->property("sigma").toDouble(), 25.0);
    // No parameters, so nothing can differ.
    QVERIFY(!newEffect(QStringLiteral("GothamEffect"))->differsFromDefault());
}

void TestImageEffectXml::parameterDefinitionByKey()
{
    std::unique_ptr<ImageEffect> sharpen = newEffect(QStringLiteral("SharpenEffect"));
    const EffectParameterDefinition sigma = sharpen->parameterDefinition(PropertyKey::sigma);
    QVERIFY(sigma.propertyName == PropertyKey::sigma);
    QCOMPARE(sigma.maximum.toDouble(), 5.0);
    // A valid key, but one that SharpenEffect does not have. The result is an empty definition
    // with a null key and invalid variants, which callers can test for.
    const EffectParameterDefinition none = sharpen->parameterDefinition(PropertyKey::opacity);
    QVERIFY(none.propertyName.isNull());
    QVERIFY(none.displayName.isEmpty());
    QVERIFY(!none.minimum.isValid());
    QVERIFY(!none.defaultValue.isValid());
    QVERIFY(!none.maximum.isValid());
    QCOMPARE(sharpen->parameterValue(sigma), QVariant(0.5));
    // An empty definition is accepted and gives an invalid value, so the result of a failed lookup
    // can be passed straight on.
    QVERIFY(!sharpen->parameterValue(none).isValid());

    // The factory compares keys by identity: a key of the same spelling is another key.
    static constexpr char otherSigmaText[] = "sigma";
    // A constexpr key can only point to an object with static storage, which is why the array
    // above is static.
    constexpr PropertyKeyType otherSigma{otherSigmaText};
    QVERIFY(ImageEffectFactory::parameterDefinition(sharpen.get(), PropertyKey::sigma).propertyName ==
            PropertyKey::sigma);
    QVERIFY(ImageEffectFactory::parameterDefinition(sharpen.get(), otherSigma).propertyName.isNull());
    // A null effect gives the same empty definition as an unknown key.
    QVERIFY(ImageEffectFactory::parameterDefinition(nullptr, PropertyKey::sigma).propertyName.isNull());
}

void TestImageEffectXml::parameterValueUnderARootIsOneStep()
{
    TestRoot root;
    // The root is connected first and the effect attached afterwards; its changes have to be
    // recorded in this order too.
    root.connectToRoot();
    // The defaults are applied before the effect has a root, so they leave nothing on the undo
    // stack and the count starts at 0.
    ImageEffect *sharpen = ImageEffectFactory::createEffect(QStringLiteral("SharpenEffect"));
    PropertyObserver::setObserverParent(sharpen, &root);
    const EffectParameterDefinition radius = sharpen->parameterDefinition(PropertyKey::radius);
    sharpen->setParameterValue(radius, 3.5);
    QCOMPARE(sharpen->parameterValue(radius), QVariant(3.5));
    QCOMPARE(root.undoStack()->count(), 1);
    root.undoStack()->undo();
    // Undo returns to 1, the default the factory had set, and not to the value from construction.
    QCOMPARE(sharpen->parameterValue(radius), QVariant(1.0));
    // The same value again records nothing.
    root.undoStack()->redo();
    // The redo before this matters: it makes 3.5 the current value again. Without it, this call
    // would replace the undone command with a new one, and the count would be 1 even though a step
    // was recorded.
    sharpen->setParameterValue(radius, 3.5);
    QCOMPARE(root.undoStack()->count(), 1);
}

void TestImageEffectXml::descriptions_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariantMap>("values");
    QTest::addColumn<QString>("description");
    // The description doubles as the row's tag, so each row needs a different one. Properties not
    // listed keep their defaults.
    auto row = [](const char *className, const QVariantMap &values, const char *description) {
        QTest::newRow(description) << QString::fromLatin1(className) << values
                                   << QString::fromLatin1(description);
    };
    // Numbers are shortened to six significant digits: 1.234567 appears as 1.23457. sigma is not
    // set and shows its default, 0.5.
    row("SharpenEffect", {{"radius", 1.234567}}, "SharpenEffect::sharpen(1.23457, 0.5)");
    row("SharpenEffect", {{"radius", 1.5}, {"sigma", 1.5}}, "SharpenEffect::sharpen(1.5, 1.5)");
    row("EdgeEffect", {}, "EdgeEffect::edge(0)");
    row("GaussianBlurEffect", {}, "GaussianBlurEffect::gaussian blur(1, 0.5)");
    row("GammaCorrectionEffect", {}, "GammaCorrectionEffect::gamme correction (0.5)");
    row("GammaCorrectionRGBEffect", {}, "GammaCorrectionRGBEffect::gamme correction RGB(0.5, 0.5, 0.5)");
    row("BlurEffect", {{"radius", 0.01}}, "BlurEffect::blur(0.01, 25)");
    row("EdgeEffect", {{"radius", 10.0}}, "EdgeEffect::edge(10)");
    row("CharcoilEffect", {}, "CharcoilEffect::charcoil(1, 0.5)");
    row("GaussianBlurEffect", {{"width", 2.5}}, "GaussianBlurEffect::gaussian blur(2.5, 0.5)");
    row("GammaCorrectionEffect", {{"gamma", 1.0 / 3}}, "GammaCorrectionEffect::gamme correction (0.333333)");
    row("GammaCorrectionRGBEffect", {{"green", 1.0}},
        "GammaCorrectionRGBEffect::gamme correction RGB(0.5, 1, 0.5)");
    row("EnhanceEffect", {}, "EnhanceEffect::enhance()");
    row("EqualizeEffect", {}, "EqualizeEffect::equalize()");
    // This effect has no parameters, yet its text ends in a fixed (0).
    row("NegateEffect", {}, "NegateEffect::negate (0)");
    row("SepiaEffect", {}, "SepiaEffect::Sepia (0.85)");
    // From seven digits before the point on, the number switches to exponent form. The value is
    // far above the maximum of 100, which the setter does not enforce.
    row("BlueskyEffect", {{"opacity", 12345678.0}},
        "BlueskyEffect::opacity=1.23457e+07 position=50 transition=50");
    // The second number is the strength property, shown under the name of its display text.
    row("SunshineEffect", {}, "SunshineEffect::sunlight=25 intensity=30");
    // From here on the text is the class name alone. The changed brightness does not appear, so
    // two differently set corrections have the same description.
    row("ImageCorrectionEffect", {{"brightness", 5.0}}, "ImageCorrectionEffect");
    row("GothamEffect", {}, "GothamEffect");
    row("TiltShiftEffect", {}, "TiltShiftEffect");
    row("ToasterEffect", {}, "ToasterEffect");
    row("NashvilleEffect", {}, "NashvilleEffect");
    row("LomoEffect", {}, "LomoEffect");
    row("KelvinEffect", {}, "KelvinEffect");
    row("GreyscaleEffect", {}, "GreyscaleEffect");
}

void TestImageEffectXml::descriptions()
{
    QFETCH(QString, className);
    QFETCH(QVariantMap, values);
    std::unique_ptr<ImageEffect> effect = newEffect(className);
    // Values are set through their property names, and a misspelt name in a row fails here rather
    // than in the text comparison.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        QVERIFY(effect->setProperty(it.key().toLatin1().constData(), it.value()));
    QTEST(effect->description(), "description");
}

VELMORA_TEST_MAIN(TestImageEffectXml)
#include "tst_imageeffectxml.moc"
