// The undoable setters of the styles, outline shapes, calendar and image effects: one step per
// change with the text of the declaring class, nothing for an equal value, nothing for a value
// of the wrong type, and the plain setters that never record.
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "core/Storable.h"
#include "model/Calendar.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/RedEye.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "model/ItemStyle.h"
#include "model/PropertyKeys.h"

#include <QLocale>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QUndoStack>

#include <functional>
#include <memory>

using namespace velmora::test;

namespace {

// A type that no property accepts and that converts to nothing.
struct Foreign
{
    // The content is irrelevant to the tests. wrongTypeByName sends Foreign{7}, and it is the type
    // that has to be refused.
    int value = 0;
};

} // namespace

// The macro specialises a Qt template and has to stand at global scope, which is why the unnamed
// namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Foreign)

namespace {

// One undoable property with two sample values. The values must differ, or the step from a to b
// would count as an equal value and record nothing. Both must also read back unchanged, so a value
// that the setter would clamp or normalise does not belong here.
struct Setter
{
    // The key serves twice: its name() addresses the Qt property, and the key itself is compared
    // with the one the change signal carries.
    PropertyKeyType key;
    QVariant a;
    QVariant b;
    // The source text before translation. Tests compare it character for character, so changing
    // the undo text in a setter means changing it here too.
    const char *text;
};

// Setters are grouped by the class that declares them, not by the classes that inherit them,
// because the declaring class is also the translation context of the undo text.
struct Declaring
{
    // Compared with the names in an object's meta-object chain, so it must be the exact class
    // name. A misspelt one would match nothing and quietly produce no rows.
    const char *className;
    QList<Setter> setters;
    // False means that the undo text is expected on the stack exactly as written, without
    // translation. Entries that leave this out get true; ImageEffect is the one that sets it to
    // false.
    bool translated = true;
};

// Two containers from here differ in nothing but the radius of their single effect. The setter for
// imageStyleEffects must see radius 1 and radius 2 as different values, so comparing the number or
// kind of effects would not be enough.
ImageEffectContainer sharpenContainer(double radius)
{
    ImageEffectContainer container;
    auto *effect = new SharpenEffect;
    effect->setRadius(radius);
    effect->setSigma(0.5);
    // From here on the effect is reached through the container; this function keeps no pointer to
    // it and does not delete it.
    container.addEffect(effect);
    return container;
}

// Both results set a weight explicitly, so the two formats hold the same property with different
// values rather than one of them being empty.
QTextCharFormat boldFormat(bool bold)
{
    QTextCharFormat format;
    format.setFontWeight(bold ? QFont::Bold : QFont::Light);
    return format;
}

// As with boldFormat, the property is set in both cases, so the pair differs by value and not by
// presence.
QTextBlockFormat blockFormat(bool nonBreakable)
{
    QTextBlockFormat format;
    format.setNonBreakableLines(nonBreakable);
    return format;
}

// The variant takes exactly the type of its argument, which is why callers spell types out.
// v(Qt::AlignLeft) would hold a single flag, not the Qt::Alignment that the property has, and v(1)
// would hold an int where useOwnProperty is given a quint64.
template <typename T> QVariant v(const T &value)
{
    return QVariant::fromValue(value);
}

// Every undoable setter, listed under the class that declares it.
QList<Declaring> declaringClasses()
{
    // Wrapped in QColor first, since Qt::red alone would be stored as a Qt::GlobalColor.
    const QVariant red = v(QColor(Qt::red));
    const QVariant blue = v(QColor(Qt::blue));
    // 0.25 and 0.5 are exact in binary, so they survive being stored and read back, and the
    // comparisons meet no rounding.
    const QVariant x = v(0.25);
    const QVariant y = v(0.5);
    // Shortens entries whose values are plain doubles: {PropertyKey::gamma, "Gamma changed"}
    // becomes a setter going from 0.25 to 0.5 with that text. It refers to the local x and y, so
    // it must not outlive this function.
    auto doubles = [&](std::initializer_list<std::pair<PropertyKeyType, const char *>> list) {
        QList<Setter> setters;
        for (const auto &[key, text] : list)
            setters.append({key, x, y, text});
        return setters;
    };
    // An entry takes effect through the meta-object chain of the classes in kClasses. ImageEffect
    // and RadiusSigmaEffect are not in that list, so their setters are tested only on objects of
    // derived classes.
    return {
        {"ItemStyle",
         {{PropertyKey::useOwnProperty, v(quint64(1)), v(quint64(0x3F19C0E)), "Own property changed"}}},
        {"DefaultItemStyle",
         {{PropertyKey::fillColor, red, blue, "fill color changed"},
          {PropertyKey::opacity, x, y, "Opacity changed"},
          {PropertyKey::backgroundOpacity, x, y, "background Opacity changed"},
          {PropertyKey::stencilId, v(QStringLiteral("a")), v(QStringLiteral("b")), "Stencil changed"}}},
        {"DefaultTextItemStyle",
         {{PropertyKey::alignment, v(Qt::Alignment(Qt::AlignLeft)), v(Qt::Alignment(Qt::AlignRight)),
           "alignment changed"},
          {PropertyKey::vAlignment, v(Qt::Alignment(Qt::AlignTop)), v(Qt::Alignment(Qt::AlignBottom)),
           "vAlignment changed"},
          {PropertyKey::format, v(boldFormat(true)), v(boldFormat(false)), "Text Format changed"},
          {PropertyKey::blockFormat, v(blockFormat(true)), v(blockFormat(false)), "Line break changed"},
          {PropertyKey::horizontalMargin, x, y, "Horizontal Margin changed"},
          {PropertyKey::verticalMargin, x, y, "Vertical Margin changed"},
          {PropertyKey::backgroundImageId, v(QStringLiteral("a")), v(QStringLiteral("b")),
           "Background Image changed"}}},
        {"DefaultImageItemStyle",
         {{PropertyKey::imageStyleEffects, v(sharpenContainer(1)), v(sharpenContainer(2)),
           "Image Style effects changed"}}},
        {"BorderImageItemStyle",
         {{PropertyKey::borderId, v(QStringLiteral("a")), v(QStringLiteral("b")), "StyleGroup changed"}}},
        {"BackgroundColorItemStyle", {{PropertyKey::backgroundAlpha, x, y, "Background alpha changed"}}},
        {"ShapePath",
         {{PropertyKey::controlPoints, v(QList<QPointF>{{0, 0}, {1, 1}}), v(QList<QPointF>{{0, 0}, {1, 0.5}}),
           "shape content changed"}}},
        {"Calendar",
         {{PropertyKey::startMonth, v(1), v(3), "Calendar start month changed"},
          {PropertyKey::countFamilyMember, v(1), v(2), "Calendar count family member changed"},
          {PropertyKey::familyMembers, v(QStringLiteral("a")), v(QStringLiteral("a;b")),
           "Family Members Changed"},
          {PropertyKey::familyMemberColor, red, blue, "Family Member color changed"},
          {PropertyKey::startYear, v(2027), v(2028), "Calendar start year changed"},
          {PropertyKey::language, v(QLocale(QLocale::German)), v(QLocale(QLocale::French)),
           "Calendar language changed"},
          {PropertyKey::backgroundOpacity, x, y, "Calendar background opacity changed"},
          {PropertyKey::backgroundColor, red, blue, "Calendar background color changed"},
          {PropertyKey::headerColor, red, blue, "Calendar header color changed"},
          {PropertyKey::weekdayColor, red, blue, "Calendar weekday color changed"},
          {PropertyKey::saturdayColor, red, blue, "Calendar saturday color changed"},
          {PropertyKey::sundayColor, red, blue, "Calendar sunday color changed"},
          {PropertyKey::holidayColor, red, blue, "Calendar holiday color changed"},
          {PropertyKey::gridColor, red, blue, "Calendar grid color changed"},
          {PropertyKey::yearColor, red, blue, "Calendar year color changed"},
          {PropertyKey::weekNumberColor, red, blue, "Calendar weeknumber color changed"},
          {PropertyKey::showWeekNumber, v(0), v(1), "Calendar show week number changed"},
          {PropertyKey::holidayListKey, v(QStringLiteral("de")), v(QStringLiteral("fr")),
           "Holiday List Key Changed"},
          {PropertyKey::showHolidays, v(0), v(1), "Calendar show Holidays changed"},
          {PropertyKey::holidaySetKey, v(QStringLiteral("a;")), v(QStringLiteral("a;b;")),
           "Holiday Set Key Changed"},
          {PropertyKey::marginLeft, x, y, "Calendar margin left changed"},
          {PropertyKey::marginRight, x, y, "Calendar margin right changed"}}},
        {"ImageEffect", {{PropertyKey::enabled, v(false), v(true), "ImageEffect enabled changed"}}, false},
        {"RadiusSigmaEffect",
         doubles({{PropertyKey::radius, "Radius changed"}, {PropertyKey::sigma, "Sigma changed"}})},
        {"CharcoilEffect",
         doubles({{PropertyKey::radius, "Radius changed"}, {PropertyKey::sigma, "Sigma changed"}})},
        {"EdgeEffect", doubles({{PropertyKey::radius, "Radius changed"}})},
        {"GaussianBlurEffect",
         doubles({{PropertyKey::width, "Width changed"}, {PropertyKey::sigma, "Sigma changed"}})},
        {"GammaCorrectionEffect", doubles({{PropertyKey::gamma, "Gamma changed"}})},
        {"GammaCorrectionRGBEffect", doubles({{PropertyKey::red, "Red changed"},
                                              {PropertyKey::green, "Green changed"},
                                              {PropertyKey::blue, "Blue changed"}})},
        {"ImageCorrectionEffect",
         QList<Setter>{{PropertyKey::autoCorrect, v(false), v(true), "AutoCorrection changend"}} +
             doubles({{PropertyKey::brightness, "Brightness changed"},
                      {PropertyKey::contrast, "Contrast changed"},
                      {PropertyKey::saturation, "Saturation changed"}})},
        {"SepiaEffect", doubles({{PropertyKey::treshhold, "Treshhold changed"}})},
        {"BlueskyEffect", doubles({{PropertyKey::opacity, "Opacity changed"},
                                   {PropertyKey::position, "Position changed"},
                                   {PropertyKey::transition, "Transition changed"}})},
        {"SunshineEffect", doubles({{PropertyKey::sunlight, "Sunlight changed"},
                                    {PropertyKey::strength, "Intensity changed"}})},
        {"RedEye",
         {{PropertyKey::eyeRect, v(QRectF(0.1, 0.1, 0.05, 0.05)), v(QRectF(0.2, 0.1, 0.05, 0.05)),
           "Eye rectangle changed"},
          {PropertyKey::threshold, x, y, "Threshold changed"}}},
    };
}

// The classes whose setters are tested, each created as the program creates it.
const char *const kClasses[] = {"ItemStyle",
                                "DefaultItemStyle",
                                "DefaultTextItemStyle",
                                "SpineTextItemStyle",
                                "DefaultImageItemStyle",
                                "PolaroidImageItemStyle",
                                "BorderImageItemStyle",
                                "BackgroundColorItemStyle",
                                "CalendarStyleNone",
                                "CalendarStyleBottomShort",
                                "CalendarStyleBottomBig",
                                "CalendarStyleDesk",
                                "CalendarStyleFamilyPlanner",
                                "CalendarStyleRightList",
                                "CalendarStyleLeftList",
                                "CalendarStyleMonthlyPlanner",
                                "ShapePath",
                                "RectPath",
                                "EllipsePath",
                                "ArrowPath",
                                "RoundedRectPath",
                                "Calendar",
                                "BlurEffect",
                                "SharpenEffect",
                                "CharcoilEffect",
                                "EdgeEffect",
                                "EnhanceEffect",
                                "EqualizeEffect",
                                "GaussianBlurEffect",
                                "GammaCorrectionEffect",
                                "GammaCorrectionRGBEffect",
                                "NegateEffect",
                                "GreyscaleEffect",
                                "GothamEffect",
                                "NashvilleEffect",
                                "LomoEffect",
                                "KelvinEffect",
                                "ToasterEffect",
                                "TiltShiftEffect",
                                "ImageCorrectionEffect",
                                "SepiaEffect",
                                "BlueskyEffect",
                                "SunshineEffect",
                                "RedEyeRemovalEffect",
                                "RedEye"};

// Returns null for a name that neither the two special cases nor the factory knows, since a
// dynamic_cast of null stays null. The object comes without an owner, so the caller has to take it
// over.
QObject *create(const QString &name)
{
    // Base classes that the factory does not create by name.
    if (name == QLatin1String("ItemStyle"))
        return new ItemStyle;
    if (name == QLatin1String("RedEye"))
        return new RedEye;
    return dynamic_cast<QObject *>(Storable::createFromClassName(name));
}

// Shared by the two tests that use addSetterRows, so that columns and rows stay in step. The order
// here must be the order of the values streamed into each row. A test may fetch just some of the
// columns, as wrongTypeByName does.
void addSetterColumns()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    // The declaring class, which differs from className whenever the setter is inherited.
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("translated");
}

// One row per class and setter it has, own or inherited.
void addSetterRows()
{
    // Built once before the loops, because each call creates all the sample values anew, image
    // effects included.
    const QList<Declaring> declaring = declaringClasses();
    for (const char *name : kClasses) {
        // A sample that lives for one pass of the loop. Just its meta-object is needed here; each
        // test creates its own object.
        std::unique_ptr<QObject> object(create(QString::fromLatin1(name)));
        QVERIFY2(object, name);
        // Climbs from the object's class to its bases until superClass() returns null. For a class
        // derived from ImageEffect this gives the rows of its own entry first and the row for
        // enabled when the walk reaches ImageEffect.
        for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
            for (const Declaring &entry : declaring) {
                // The names come from different places, so the characters are compared, not the
                // pointers.
                if (qstrcmp(entry.className, meta->className()) != 0)
                    continue;
                for (const Setter &setter : entry.setters) {
                    // The label begins with the created class, so an inherited setter still gets a
                    // distinct row for each class that has it.
                    QTest::addRow("%s::%s", name, setter.key.name())
                        << QString::fromLatin1(name) << setter.key << setter.a << setter.b
                        << QString::fromLatin1(entry.className) << QString::fromLatin1(setter.text)
                        << entry.translated;
                }
            }
        }
    }
}

// Puts one object under a root that has an undo stack, and records the change signals which that
// root emits. Each test row builds a new one, so no steps or signals carry over from the row
// before.
struct Fixture
{
    // The created object is used without a null check. That relies on the data functions, which
    // have already created the same class to make the row.
    explicit Fixture(const QString &className) : object(create(className))
    {
        PropertyObserver::setObserverParent(object, &root);
        root.connectToRoot();
        // Recording starts last, so signals caused by attaching the object are not counted as
        // changes.
        recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);
    }
    // Brings the object to a known start value without leaving a trace: no undo step, because undo
    // is suspended during the write, and no recorded signal, because the recorder is emptied
    // afterwards. Tests can then count steps and signals from zero.
    void setDirectly(PropertyKeyType key, const QVariant &value)
    {
        root.suspendUndo();
        QVERIFY(object->setProperty(key.name(), value));
        root.resumeUndo();
        // A write with undo suspended may still announce the change. Left in the recorder, that
        // signal would make undoableSetter count two changes instead of one.
        recorder.clear();
    }
    // QUndoStack::count() includes steps that have been undone, so this tells how many were
    // pushed, not how many are in effect.
    int steps() const { return root.undoStack()->count(); }

    // Members are destroyed in reverse order, so the recorder goes before the root it listens to.
    TestRoot root;
    QObject *object;
    SignalRecorder recorder;
};

} // namespace

// Qt Test calls initTestCase once before the other slots, so the translator is in place for each
// row that compares an undo text.
class TestModelSetters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void undoableSetter_data();
    void undoableSetter();
    void wrongTypeByName_data();
    void wrongTypeByName();
    void plainSetterNeverRecords_data();
    void plainSetterNeverRecords();

private:
    // A member and not a local of initTestCase, because installTranslator keeps just the pointer
    // and the translator has to live as long as the tests run.
    PairTranslator mTranslator;
};

// Teaches the translator the undo texts of the whole list, so that a translated text can be told
// from a plain one and shows the context it was looked up in.
void TestModelSetters::initTestCase()
{
    for (const Declaring &entry : declaringClasses()) {
        for (const Setter &setter : entry.setters) {
            // Translated texts are mapped for the declaring class alone, so a lookup in the
            // context of a derived class would not give the expected marker. An untranslated text
            // is mapped in every context for the opposite reason: if the setter did look it up,
            // the result would no longer be the plain text.
            if (entry.translated)
                mTranslator.map(entry.className, setter.text);
            else
                mTranslator.mapInEveryContext(setter.text);
        }
    }
    QCoreApplication::installTranslator(&mTranslator);
}

void TestModelSetters::undoableSetter_data()
{
    addSetterColumns();
    addSetterRows();
}

// Writes go through setProperty by name, so the test covers the link between key name, Qt property
// and setter as well as the setter itself. The start value is written first because the class's
// default might equal either sample.
void TestModelSetters::undoableSetter()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(QString, context);
    QFETCH(QString, text);
    QFETCH(bool, translated);

    Fixture f(className);
    f.setDirectly(key, a);
    // Confirms that the start value arrived; otherwise the equal write below would really be a
    // change.
    QCOMPARE(f.object->property(key.name()), a);

    // A -> A: nothing.
    QVERIFY(f.object->setProperty(key.name(), a));
    // The equal write above still returned true: the value is accepted, it just has no effect.
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.recorder.count(QStringLiteral("change")), 0);

    // A -> B: one step with the declaring class's text, reported once under the shared key.
    QVERIFY(f.object->setProperty(key.name(), b));
    QCOMPARE(f.steps(), 1);
    // For the startMonth row this expects the marker for context "Calendar" and "Calendar start
    // month changed"; for the enabled row it expects the bare text "ImageEffect enabled changed".
    // The context stays that of the declaring class when the object is of a derived one.
    QCOMPARE(f.root.undoStack()->text(0), translated ? PairTranslator::marker(context, text) : text);
    QCOMPARE(f.object->property(key.name()), b);
    QCOMPARE(f.recorder.count(QStringLiteral("change")), 1);
    // The arguments are, in order, the observer that changed, the key, the old value and the new
    // value.
    const QVariantList args = f.recorder.lastArguments(QStringLiteral("change"));
    // The root emits the signal, but it must name the object that was written to, not itself.
    QCOMPARE(args.at(0).value<PropertyObserver *>(), qobject_cast<PropertyObserver *>(f.object));
    QVERIFY(args.at(1).value<PropertyKeyType>() == key);
    QCOMPARE(args.at(2), a);
    QCOMPARE(args.at(3), b);

    // Undo and redo have to restore the values through the same property, and they must work from
    // the values stored in the step.
    f.root.undoStack()->undo();
    QCOMPARE(f.object->property(key.name()), a);
    f.root.undoStack()->redo();
    QCOMPARE(f.object->property(key.name()), b);
    // QObject::setProperty keeps an undeclared name as a dynamic property, and property() would
    // read it back just like a real one. An empty list shows that the values went through declared
    // properties.
    QVERIFY(f.object->dynamicPropertyNames().isEmpty());
}

void TestModelSetters::wrongTypeByName_data()
{
    addSetterColumns();
    addSetterRows();
}

// The start value a is set first, so that the test can tell an untouched property from one that
// was reset to a default by the failed write.
void TestModelSetters::wrongTypeByName()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, a);

    Fixture f(className);
    f.setDirectly(key, a);
    // Qt finds no conversion from Foreign to the type of the property, so the write reports false.
    QVERIFY(!f.object->setProperty(key.name(), QVariant::fromValue(Foreign{7})));
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.recorder.count(QStringLiteral("change")), 0);
    QCOMPARE(f.object->property(key.name()), a);
    // setProperty also returns false when it stores an undeclared name as a dynamic property. This
    // line tells that case apart from a refused type.
    QVERIFY(f.object->dynamicPropertyNames().isEmpty());
}

void TestModelSetters::plainSetterNeverRecords_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<PropertyKeyType>("key");
    // Properties whose setters must never create an undo step, each with the class that declares
    // it.
    const struct
    {
        const char *declaring;
        PropertyKeyType key;
    } plain[] = {{"ItemStyle", PropertyKey::originalShadowColor},
                 {"DefaultItemStyle", PropertyKey::originalFillColor},
                 {"DefaultItemStyle", PropertyKey::originalBorderColor},
                 {"DefaultTextItemStyle", PropertyKey::originalTextColor}};
    for (const char *name : kClasses) {
        std::unique_ptr<QObject> object(create(QString::fromLatin1(name)));
        for (const auto &entry : plain) {
            // inherits() is true for the class itself and for classes derived from it, so a
            // DefaultTextItemStyle gets the row for originalTextColor, and so does anything built
            // on it.
            if (object->inherits(entry.declaring))
                QTest::addRow("%s::%s", name, entry.key.name()) << QString::fromLatin1(name) << entry.key;
        }
    }
}

void TestModelSetters::plainSetterNeverRecords()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);

    // Under a root with a stack.
    Fixture f(className);
    // The order matters: a first value, the same value again, an invalid colour, and a valid one
    // after it. An invalid QColor is an ordinary value here and has to read back as invalid, not
    // as black.
    for (const QColor &color : {QColor(Qt::red), QColor(Qt::red), QColor(), QColor(Qt::green)}) {
        QVERIFY(f.object->setProperty(key.name(), color));
        QCOMPARE(f.object->property(key.name()).value<QColor>(), color);
    }
    // Checked after the loop, so the total over the four writes must be zero.
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.recorder.count(QStringLiteral("change")), 0);

    // Without a root: nothing reaches the topmost observer either.
    TestShape top;
    // Declared after top and therefore destroyed before it.
    std::unique_ptr<QObject> object(create(className));
    PropertyObserver::setObserverParent(object.get(), &top);
    QVERIFY(object->setProperty(key.name(), QColor(Qt::blue)));
    QCOMPARE(object->property(key.name()).value<QColor>(), QColor(Qt::blue));
    // The topmost observer collects changes that find no root above it, so an empty list shows
    // that the setter announced nothing at all, rather than that a signal got lost on the way.
    QVERIFY(top.unrootedChanges.isEmpty());
    // Detaches the object from any parent before the locals are destroyed, which leaves the
    // unique_ptr as its one owner.
    object->setParent(nullptr);
}

VELMORA_TEST_MAIN(TestModelSetters)
#include "tst_modelsetters.moc"
