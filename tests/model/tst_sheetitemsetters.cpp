// The setters of sheets, layers and items: one undo step per change with the text of the declaring
// class, nothing for an equal value (sizes and points within the toolkit's tolerance), the plain
// setters that never record, the coordinate properties that go through pos and size, and values
// that no panel would allow.
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "core/Storable.h"
#include "model/BackgroundImageItem.h"
#include "model/Calendar.h"
#include "model/CanvasSheet.h"
#include "model/CoverSheet.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/LineItem.h"
#include "model/PropertyKeys.h"
#include "model/Sheet.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"

#include <QUndoStack>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// A type that no property accepts and that converts to nothing.
struct Foreign
{
    int value = 0;
};

} // namespace

// Q_DECLARE_METATYPE specialises a Qt template and has to stand in the global namespace. That is
// why the unnamed namespace is closed before it and opened again further down.
Q_DECLARE_METATYPE(Foreign)

using SetFunction = std::function<void(QObject *)>;
using StoredFunction = std::function<bool(QObject *)>;
// QTest::addColumn and QFETCH store a column by its metatype. Declaring the two function types
// lets plainSetterDirect take a setter call and its check as table data.
Q_DECLARE_METATYPE(SetFunction)
Q_DECLARE_METATYPE(StoredFunction)

namespace {

// A NaN compares unequal to itself, so a check on this value has to go through sameValue. A plain
// == would fail even when the property kept it.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The variant gets exactly the type of the argument: v(1) holds an int, v(1.0) a double. sameValue
// rejects differing types, so a table value must be written in the type of its property; v(1) for
// lineHeight would fail although the setter accepts it.
template <typename T> QVariant v(const T &value)
{
    return QVariant::fromValue(value);
}

// One undoable property: a is the value it starts from, b the value it is changed to. They must
// differ by more than the setter's tolerance, otherwise undoableSetter would find no undo step.
// The text is UTF-8 source text, the same that is passed to the translator.
struct Setter
{
    PropertyKeyType key;
    QVariant a;
    QVariant b;
    const char *text;
};

// The className has to be spelled as QMetaObject::className() returns it, because the rows are
// found by comparing the two. It also serves as the translation context of the texts.
struct Declaring
{
    const char *className;
    QList<Setter> setters;
};

// Every undoable setter, listed under the class that declares it.
QList<Declaring> declaringClasses()
{
    // The values are built once and shared by several entries. Some entries use them in swapped
    // order, so leftPaginationColor goes from red to blue and rightPaginationColor from blue to
    // red.
    const QVariant red = v(QColor(Qt::red));
    const QVariant blue = v(QColor(Qt::blue));
    const QVariant text1 = v(QStringLiteral("0cc175b9c0f1b6a831c399e269772661"));
    const QVariant text2 = v(QStringLiteral("92eb5ffee6ae2fec3ad71c777531578f"));
    // A new undoable setter belongs under the class that declares it, not under a subclass, since
    // inherited setters are found through the meta object. The second value of useOwnProperty is 7
    // * 2^40, which needs more than 32 bits: cut down to 32 bits it would be 0, equal to the first
    // value, and the expected step would be missing.
    return {
        {"Sheet",
         {{PropertyKey::mode, v(0), v(1), "BackgroundMode changed"},
          {PropertyKey::backgroundColorMode, v(1), v(0), "BackgroundColorMode changed"},
          {PropertyKey::size, v(QSizeF(210, 297)), v(QSizeF(297, 210)), "Sheet size changed"},
          {PropertyKey::rightPaginationVisible, v(true), v(false), "Right Pagination Visible Changed"},
          {PropertyKey::leftPaginationVisible, v(false), v(true), "Left Pagination Visible Changed"},
          {PropertyKey::leftPaginationColor, red, blue, "Left Pagination Color Changed"},
          {PropertyKey::rightPaginationColor, blue, red, "Right Pagination Color Changed"},
          {PropertyKey::useOwnProperty, v(quint64(0)), v(quint64(0x70000000000)), "Own property changed"}}},
        {"CoverSheet",
         {{PropertyKey::spineWidth, v(12.5), v(14.25), "Spine width changed"},
          {PropertyKey::spineTextRotatedBy180, v(false), v(true), "Spine text rotated by 180°"}}},
        {"CanvasSheet", {{PropertyKey::frameWidth, v(20.0), v(25.0), "Frame width changed"}}},
        {"Item",
         {{PropertyKey::pos, v(QPointF(10, 20)), v(QPointF(10, 25)), "Item position changed"},
          {PropertyKey::size, v(QSizeF(40, 30)), v(QSizeF(40, 35)), "Item size changed"},
          {PropertyKey::rotationOrigin, v(QPointF(0.5, 0.5)), v(QPointF(0, 1)),
           "Item rotation origin changed"},
          {PropertyKey::geometryLock, v(false), v(true), "Item geometry lock changed"},
          {PropertyKey::isVisible, v(true), v(false), "Visible changed"}}},
        {"ImageItem",
         {{PropertyKey::imageHash, text1, text2, "Image changed"},
          {PropertyKey::externalImageHash, text1, text2, "Image changed"},
          {PropertyKey::imageUniqueId, text1, text2, "Image changed"},
          {PropertyKey::imagePos, v(QPointF(-3, -4)), v(QPointF(0, -4)), "Image position changed"},
          {PropertyKey::imageSize, v(QSizeF(60, 45)), v(QSizeF(80, 60)), "Image size changed"},
          {PropertyKey::optimizeImageInPdf, v(true), v(false), "Optimize image in PDF changed"},
          {PropertyKey::imageFlipHorizontal, v(false), v(true), "Image flipped horizontally"},
          {PropertyKey::imageFlipVertical, v(false), v(true), "Image flipped vertically"},
          {PropertyKey::typeNumber, v(1), v(3), "type number changed"},
          {PropertyKey::imageLabel, v(QStringLiteral("Title photo")), v(QString()), "Image Label changed"}}},
        {"LineItem",
         {{PropertyKey::penStyle, v(Qt::SolidLine), v(Qt::DashLine), "Pen Style changed"},
          {PropertyKey::lineHeight, v(1.0), v(2.5), "Line Height changed"},
          {PropertyKey::lineColor, red, blue, "Line Color changed"},
          {PropertyKey::horizontalCount, v(1), v(4), "Horizontal Count changed"},
          {PropertyKey::verticalCount, v(0), v(2), "Vertical Count changed"},
          {PropertyKey::lineOpacity, v(1.0), v(0.5), "Line Opacity changed"},
          {PropertyKey::lineTypeStart, v(QString()), v(QStringLiteral("arrow")), "Line Type Start changed"},
          {PropertyKey::lineTypeEnd, v(QStringLiteral("arrow")), v(QStringLiteral("dot")),
           "Line Type End changed"},
          {PropertyKey::capStyle, v(Qt::FlatCap), v(Qt::RoundCap), "Cap Style changed"},
          {PropertyKey::horizontalMargin, v(0.0), v(1.5), "Horizontal Margin changed"},
          {PropertyKey::verticalMargin, v(0.0), v(1.5), "Vertical Margin changed"}}},
        {"TextItem",
         {{PropertyKey::htmlString, v(QString()), v(QStringLiteral("<p>Hello</p>")), "Text edited"},
          {PropertyKey::typeNumber, v(-1), v(2), "type number changed"}}},
    };
}

// The classes whose setters are tested, each created as the program creates it.
const char *const kClasses[] = {"Sheet",
                                "DoublePageSheet",
                                "BookEndLeafSheet",
                                "WiredDoublePageSheet",
                                "CoverSheet",
                                "MaterialCoverSheet",
                                "CalendarCoverSheet",
                                "CalendarPageSheet",
                                "CanvasSheet",
                                "AcrylSheet",
                                "PosterSheet",
                                "Layer",
                                "ItemGroup",
                                "CalendarItem",
                                "LineItem",
                                "ImageItem",
                                "BackgroundImageItem",
                                "TextItem",
                                "SpineTextItem"};

// The dynamic_cast goes from the Storable side of the object to its QObject side and gives null if
// there is none. The caller takes over the object: the _data functions hold it in a unique_ptr,
// Fixture attaches it to its root.
QObject *create(const QString &name)
{
    return dynamic_cast<QObject *>(Storable::createFromClassName(name));
}

// Exact comparison of property values: a fuzzy variant comparison would hide small differences,
// and NaN equals NaN here.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // The type is compared first because QVariant's own == converts between numeric types, so an
    // int 1 would pass for a double 1.0.
    if (a.metaType() != b.metaType())
        return false;
    // Infinities of the same sign match through ==, and two NaNs match through the second half.
    // Zero and minus zero count as the same.
    auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
    if (a.metaType() == QMetaType::fromType<double>())
        return same(a.toDouble(), b.toDouble());
    // QPointF, QSizeF and QRectF have a tolerant == in Qt, which would take 210 and
    // 210.0000000000001 for the same coordinate. Comparing component by component shows such a
    // difference.
    if (a.metaType() == QMetaType::fromType<QPointF>())
        return same(a.toPointF().x(), b.toPointF().x()) && same(a.toPointF().y(), b.toPointF().y());
    if (a.metaType() == QMetaType::fromType<QSizeF>())
        return same(a.toSizeF().width(), b.toSizeF().width()) &&
               same(a.toSizeF().height(), b.toSizeF().height());
    if (a.metaType() == QMetaType::fromType<QRectF>()) {
        const QRectF r = a.toRectF(), q = b.toRectF();
        return same(r.x(), q.x()) && same(r.y(), q.y()) && same(r.width(), q.width()) &&
               same(r.height(), q.height());
    }
    // What is left, such as integers, flags, enums, strings and colours, has no tolerance, so the
    // variant comparison is exact once the types agree.
    return a == b;
}

// Holds one object of the named class below a TestRoot that owns an undo stack, and counts what
// arrives at the root. A test sets a start value with setDirectly, writes the property by name,
// then reads steps() for the undo stack and changes() for the reports. Members are destroyed in
// reverse order, so the recorder goes before the root it listens to.
struct Fixture
{
    // Recording starts last, so whatever the root reports while the object is being attached is
    // not counted.
    explicit Fixture(const QString &className) : object(create(className))
    {
        PropertyObserver::setObserverParent(object, &root);
        root.connectToRoot();
        recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);
    }
    // Brings the property to a start value without leaving an undo step. Changes are still
    // reported while undo is suspended, as keyFunctionsAreTheReportedKeys expects, so the recorder
    // is cleared at the end. Without that a later check for zero changes would count this write.
    void setDirectly(PropertyKeyType key, const QVariant &value)
    {
        root.suspendUndo();
        // setProperty returns true only for a declared property that took the value. For an
        // unknown name it adds a dynamic property and returns false, so a misspelled key is
        // noticed here.
        QVERIFY(object->setProperty(key.name(), value));
        root.resumeUndo();
        recorder.clear();
    }
    // Counts the commands on the stack, including undone ones: undo() moves the index and leaves
    // count() as it is.
    int steps() const { return root.undoStack()->count(); }
    // Counts the reports since the last clear(). Undo and redo add to it as well.
    int changes() const { return recorder.count(QStringLiteral("change")); }
    QVariantList lastChange() const { return recorder.lastArguments(QStringLiteral("change")); }

    TestRoot root;
    QObject *object;
    SignalRecorder recorder;
};

// The order and types of these columns must match the values streamed in addSetterRows, because
// QTest checks the type of each value against its column.
void addSetterColumns()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<QString>("context");
    QTest::addColumn<QString>("text");
}

// One row per class and setter it has, own or inherited.
void addSetterRows()
{
    const QList<Declaring> declaring = declaringClasses();
    for (const char *name : kClasses) {
        // The object is needed only for its meta object and is deleted at the end of each round.
        // The test itself creates a new one in its Fixture.
        std::unique_ptr<QObject> object(create(QString::fromLatin1(name)));
        QVERIFY2(object, name);
        // Walks from the class itself up through its base classes, so that inherited setters are
        // tested on the concrete class too. A class whose chain contains ImageItem and Item gets
        // 10 + 5 = 15 rows.
        for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
            for (const Declaring &entry : declaring) {
                // Both names are C strings from different places, so the characters are compared
                // and not the pointers.
                if (qstrcmp(entry.className, meta->className()) != 0)
                    continue;
                for (const Setter &setter : entry.setters) {
                    // The row is named after the concrete class, but its context column holds the
                    // declaring class. A CoverSheet row for size therefore expects the text in the
                    // context "Sheet".
                    QTest::addRow("%s::%s", name, setter.key.name())
                        << QString::fromLatin1(name) << setter.key << setter.a << setter.b
                        << QString::fromLatin1(entry.className) << QString::fromUtf8(setter.text);
                }
            }
        }
    }
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls the matching _data
// slot before each test to fill its table. The tests share nothing but mTranslator; each builds
// its own Fixture per row.
class TestSheetItemSetters : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void undoableSetter_data();
    void undoableSetter();
    void nonAsciiTextWithoutTranslation();
    void tolerance_data();
    void tolerance();
    void wrongTypeByName_data();
    void wrongTypeByName();
    void unusualValuesStoredAsGiven_data();
    void unusualValuesStoredAsGiven();
    void plainSetterByName_data();
    void plainSetterByName();
    void plainSetterDirect_data();
    void plainSetterDirect();
    void coordinateProperties_data();
    void coordinateProperties();
    void coordinateOfInvalidSize();
    void zValueWithoutParentItem();
    void keyFunctionsAreTheReportedKeys_data();
    void keyFunctionsAreTheReportedKeys();

private:
    // installTranslator keeps only a pointer, so the translator has to live as long as the tests
    // run.
    PairTranslator mTranslator;
};

// Runs once before the first test. It registers each text under the class that declares the
// setter, which makes the translated undo text show the context used. With plain source texts a
// setter translated in the wrong class could not be told from a right one.
void TestSheetItemSetters::initTestCase()
{
    for (const Declaring &entry : declaringClasses()) {
        for (const Setter &setter : entry.setters)
            mTranslator.map(entry.className, setter.text);
    }
    QCoreApplication::installTranslator(&mTranslator);
}

void TestSheetItemSetters::undoableSetter_data()
{
    addSetterColumns();
    addSetterRows();
}

// Follows one property through its whole cycle: equal write, change, undo, redo. The recorder is
// not cleared in between, so the change count runs on from 0 to 1 to 2.
void TestSheetItemSetters::undoableSetter()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(QString, context);
    QFETCH(QString, text);

    Fixture f(className);
    f.setDirectly(key, a);
    // Confirms the start value before anything is measured. If the setter had altered it, the
    // equal write below would be a real change and the failure would be hard to read.
    QVERIFY(sameValue(f.object->property(key.name()), a));

    // A -> A: nothing.
    QVERIFY(f.object->setProperty(key.name(), a));
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.changes(), 0);

    // A -> B: one step with the declaring class's text, reported once under the shared key.
    QVERIFY(f.object->setProperty(key.name(), b));
    QCOMPARE(f.steps(), 1);
    // The marker contains context and text, so this fails both for a wrong text and for a right
    // text translated in the context of another class.
    QCOMPARE(f.root.undoStack()->text(0), PairTranslator::marker(context, text));
    QVERIFY(sameValue(f.object->property(key.name()), b));
    QCOMPARE(f.changes(), 1);
    // The arguments of propertyDidChange are the object that changed, the key, the old value and
    // the new value, in this order.
    QVariantList args = f.lastChange();
    QCOMPARE(args.at(0).value<PropertyObserver *>(), qobject_cast<PropertyObserver *>(f.object));
    // Compares the keys themselves and not their names. keyFunctionsAreTheReportedKeys explains
    // why this is the stricter check.
    QVERIFY(args.at(1).value<PropertyKeyType>() == key);
    QVERIFY(sameValue(args.at(2), a));
    QVERIFY(sameValue(args.at(3), b));

    // Undo restores A and reports it under the same key.
    f.root.undoStack()->undo();
    QVERIFY(sameValue(f.object->property(key.name()), a));
    // The second report is that of the undo; the first one came from the change above. Old and new
    // value have traded places in it.
    QCOMPARE(f.changes(), 2);
    args = f.lastChange();
    QVERIFY(args.at(1).value<PropertyKeyType>() == key);
    QVERIFY(sameValue(args.at(2), b));
    QVERIFY(sameValue(args.at(3), a));

    f.root.undoStack()->redo();
    QVERIFY(sameValue(f.object->property(key.name()), b));
    // Had the name not been a declared property, setProperty would have stored a dynamic property,
    // and property() would have read it back without complaint. An empty list rules that out.
    QVERIFY(f.object->dynamicPropertyNames().isEmpty());
}

void TestSheetItemSetters::nonAsciiTextWithoutTranslation()
{
    // Without a translation the source text is read as UTF-8.
    QCoreApplication::removeTranslator(&mTranslator);
    Fixture f(QStringLiteral("CoverSheet"));
    f.setDirectly(PropertyKey::spineTextRotatedBy180, false);
    QVERIFY(f.object->setProperty("spineTextRotatedBy180", true));
    // The translator is put back before the comparisons, because a failing QCOMPARE leaves the
    // function at once and the following tests would then lack their markers. The undo text was
    // already formed when the setter ran, so this does not change it.
    QCoreApplication::installTranslator(&mTranslator);
    QCOMPARE(f.steps(), 1);
    // The bytes c2 b0 are the UTF-8 form of the degree sign, U+00B0. Read as Latin-1 they would
    // become two characters and the comparison would fail.
    QCOMPARE(f.root.undoStack()->text(0), QString::fromUtf8("Spine text rotated by 180\xc2\xb0"));
}

void TestSheetItemSetters::tolerance_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("steps");

    // Qt compares sizes with a relative tolerance of about one part in 10^12. At 210 that is
    // roughly 2.1e-10, so a difference of 1e-13 is no change, while 0.001 in the height is one.
    auto sizes = [](const char *className, PropertyKeyType key) {
        const QString name = QString::fromLatin1(className);
        const QVariant start = v(QSizeF(210, 297));
        QTest::addRow("%s::%s below tolerance", className, key.name())
            << name << key << start << v(QSizeF(210.0000000000001, 297)) << 0;
        QTest::addRow("%s::%s height beyond", className, key.name())
            << name << key << start << v(QSizeF(210, 297.001)) << 1;
        // Next to zero a relative tolerance has no meaning, so Qt uses a small absolute one. These
        // two rows enclose its limit: 1e-11 must count as a change from 0, and 1e-13 must not.
        QTest::addRow("%s::%s from zero", className, key.name())
            << name << key << v(QSizeF(0, 297)) << v(QSizeF(1e-11, 297)) << 1;
        QTest::addRow("%s::%s at zero", className, key.name())
            << name << key << v(QSizeF(0, 297)) << v(QSizeF(1e-13, 297)) << 0;
    };
    auto points = [](const char *className, PropertyKeyType key) {
        const QString name = QString::fromLatin1(className);
        const QVariant start = v(QPointF(210, 297));
        QTest::addRow("%s::%s below tolerance", className, key.name())
            << name << key << start << v(QPointF(210.0000000000001, 297.0000000000001)) << 0;
        // Each axis is moved alone in one row, so a setter that compared only x or only y would
        // miss a step in one of them.
        QTest::addRow("%s::%s y beyond", className, key.name())
            << name << key << start << v(QPointF(210, 297.001)) << 1;
        QTest::addRow("%s::%s x beyond", className, key.name())
            << name << key << start << v(QPointF(210.001, 297)) << 1;
        QTest::addRow("%s::%s at zero", className, key.name())
            << name << key << v(QPointF(0, 0)) << v(QPointF(1e-13, -1e-13)) << 0;
    };
    sizes("Sheet", PropertyKey::size);
    sizes("ImageItem", PropertyKey::size);
    sizes("ImageItem", PropertyKey::imageSize);
    points("ImageItem", PropertyKey::pos);
    points("TextItem", PropertyKey::rotationOrigin);
    points("ImageItem", PropertyKey::imagePos);

    // Doubles compare exactly.
    QTest::newRow("lineHeight next double")
        << "LineItem" << PropertyKey::lineHeight << v(1.0) << v(std::nextafter(1.0, 2.0)) << 1;
    // A NaN never equals what is stored, not even a NaN.
    for (const auto &[className, key] :
         {std::pair{"CoverSheet", PropertyKey::spineWidth}, std::pair{"CanvasSheet", PropertyKey::frameWidth},
          std::pair{"LineItem", PropertyKey::lineOpacity}})
        QTest::addRow("%s NaN", key.name()) << className << key << v(kNaN) << v(kNaN) << 1;
}

// The steps column is both the expected number of undo steps and the expected number of reports, 0
// or 1. For lineHeight the values are 1.0 and the next double, about 2.2e-16 higher; a tolerant
// comparison would give 0 steps where 1 is expected.
void TestSheetItemSetters::tolerance()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, start);
    QFETCH(QVariant, value);
    QFETCH(int, steps);

    Fixture f(className);
    f.setDirectly(key, start);
    QVERIFY(f.object->setProperty(key.name(), value));
    QCOMPARE(f.steps(), steps);
    QCOMPARE(f.changes(), steps);
    // With 0 steps the property must still hold the start value to the last digit. A setter that
    // quietly stored 210.0000000000001 without recording it would fail here, since sameValue has
    // no tolerance.
    QVERIFY(sameValue(f.object->property(key.name()), steps ? value : start));
    // Once more: a value within the tolerance stays out, a NaN is recorded again.
    QVERIFY(f.object->setProperty(key.name(), value));
    // On the second write a value beyond the tolerance is already stored and adds nothing, so the
    // count stays 1. A NaN differs from the stored NaN again and brings it to 2.
    const bool nan = value.metaType() == QMetaType::fromType<double>() && std::isnan(value.toDouble());
    QCOMPARE(f.steps(), nan ? 2 : steps);
}

void TestSheetItemSetters::wrongTypeByName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("wrong");

    for (const char *name : kClasses) {
        std::unique_ptr<QObject> object(create(QString::fromLatin1(name)));
        for (const QMetaObject *meta = object->metaObject(); meta; meta = meta->superClass()) {
            for (const Declaring &entry : declaringClasses()) {
                if (qstrcmp(entry.className, meta->className()) != 0)
                    continue;
                // The same setters as in undoableSetter, with a in place as the value that has to
                // survive. Foreign has no conversion to any property type used here, so one wrong
                // value serves for the whole table.
                for (const Setter &setter : entry.setters)
                    QTest::addRow("%s::%s", name, setter.key.name())
                        << QString::fromLatin1(name) << setter.key << setter.a << v(Foreign{7});
            }
        }
    }
    // These rows use ordinary Qt types for which QVariant has no conversion to the property's
    // type. A readable text such as "210 x 297" does not become a size, nor a rectangle a string.
    QTest::newRow("text for Sheet::size")
        << "Sheet" << PropertyKey::size << v(QSizeF(210, 297)) << v(QStringLiteral("210 x 297"));
    QTest::newRow("text for Item::pos")
        << "LineItem" << PropertyKey::pos << v(QPointF(1, 2)) << v(QStringLiteral("1, 2"));
    QTest::newRow("rectangle for imageHash")
        << "ImageItem" << PropertyKey::imageHash << v(QStringLiteral("a")) << v(QRectF(0, 0, 1, 1));
}

void TestSheetItemSetters::wrongTypeByName()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, a);
    QFETCH(QVariant, wrong);

    Fixture f(className);
    f.setDirectly(key, a);
    // For a declared property the conversion fails before the setter is called. The same false
    // would come back for an undeclared name; the check of dynamicPropertyNames at the end tells
    // the two cases apart.
    QVERIFY(!f.object->setProperty(key.name(), wrong));
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.changes(), 0);
    QVERIFY(sameValue(f.object->property(key.name()), a));
    QVERIFY(f.object->dynamicPropertyNames().isEmpty());
}

void TestSheetItemSetters::unusualValuesStoredAsGiven_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("value");

    // None of these values may be clamped, normalised or refused: a line opacity of 7.5 has to
    // stay 7.5 and must not become 1. Each value must also differ from the default of a new
    // object, because the test expects exactly one step.
    QTest::newRow("sheet size NaN") << "Sheet" << PropertyKey::size << v(QSizeF(kNaN, 297));
    QTest::newRow("sheet size negative") << "CoverSheet" << PropertyKey::size << v(QSizeF(-210, -297));
    QTest::newRow("sheet size infinite") << "CanvasSheet" << PropertyKey::size << v(QSizeF(kInf, -kInf));
    QTest::newRow("spine width negative") << "CoverSheet" << PropertyKey::spineWidth << v(-4.0);
    QTest::newRow("spine width infinite") << "MaterialCoverSheet" << PropertyKey::spineWidth << v(kInf);
    QTest::newRow("frame width -infinity") << "CanvasSheet" << PropertyKey::frameWidth << v(-kInf);
    QTest::newRow("item pos infinite") << "ImageItem" << PropertyKey::pos << v(QPointF(kInf, -kInf));
    QTest::newRow("item pos NaN") << "TextItem" << PropertyKey::pos << v(QPointF(kNaN, kNaN));
    QTest::newRow("item size negative") << "LineItem" << PropertyKey::size << v(QSizeF(-40, -30));
    QTest::newRow("item size NaN") << "Layer" << PropertyKey::size << v(QSizeF(40, kNaN));
    QTest::newRow("rotation origin outside")
        << "ItemGroup" << PropertyKey::rotationOrigin << v(QPointF(-2, 7));
    QTest::newRow("image pos NaN") << "BackgroundImageItem" << PropertyKey::imagePos << v(QPointF(kNaN, 0));
    QTest::newRow("image size negative") << "ImageItem" << PropertyKey::imageSize << v(QSizeF(-2, -0.5));
    QTest::newRow("image size infinite") << "ImageItem" << PropertyKey::imageSize << v(QSizeF(kInf, 3));
    QTest::newRow("line height negative") << "LineItem" << PropertyKey::lineHeight << v(-1.0);
    QTest::newRow("line opacity above 1") << "LineItem" << PropertyKey::lineOpacity << v(7.5);
    QTest::newRow("line counts negative") << "LineItem" << PropertyKey::horizontalCount << v(-3);
    QTest::newRow("type number negative") << "ImageItem" << PropertyKey::typeNumber << v(-100);
}

void TestSheetItemSetters::unusualValuesStoredAsGiven()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, value);

    Fixture f(className);
    // There is no setDirectly here, so undo has to lead back to whatever the new object started
    // with, including an invalid size.
    const QVariant before = f.object->property(key.name());
    QVERIFY(f.object->setProperty(key.name(), value));
    QCOMPARE(f.steps(), 1);
    // Some rows contain NaN, which only sameValue can recognise as kept.
    QVERIFY(sameValue(f.object->property(key.name()), value));
    f.root.undoStack()->undo();
    QVERIFY(sameValue(f.object->property(key.name()), before));
    f.root.undoStack()->redo();
    QVERIFY(sameValue(f.object->property(key.name()), value));
}

void TestSheetItemSetters::plainSetterByName_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariantList>("values");

    // The first two values of most lists are equal on purpose, so both an equal and a changing
    // write are covered. The later ones add empty, invalid or odd values, such as a rectangle with
    // a NaN coordinate.
    const QVariantList rects{v(QRectF(3, 3, 204, 291)), v(QRectF(3, 3, 204, 291)), v(QRectF()),
                             v(QRectF(-1, kNaN, 5, 5))};
    // A default QSizeF is not 0 x 0 but the invalid size -1 x -1, and it has to be stored as such.
    const QVariantList sizes{v(QSizeF(210, 297)), v(QSizeF(210, 297)), v(QSizeF()), v(QSizeF(-5, 0))};
    const QVariantList texts{v(QStringLiteral("a1")), v(QStringLiteral("a1")), v(QString()),
                             v(QStringLiteral("b2"))};
    const QVariantList flags{v(true), v(true), v(false), v(true)};

    const struct
    {
        const char *className;
        PropertyKeyType key;
        QVariantList values;
    } rows[] = {
        {"Sheet", PropertyKey::type, {v(2), v(2), v(0), v(11)}},
        {"Sheet", PropertyKey::cropBox, rects},
        {"Sheet", PropertyKey::sheetId, texts},
        {"Sheet", PropertyKey::usedThemePackPreset, texts},
        {"CalendarPageSheet", PropertyKey::type, {v(5), v(5), v(-1)}},
        {"CoverSheet", PropertyKey::sizeWithoutSpine, sizes},
        {"CoverSheet", PropertyKey::cropBoxWithoutSpine, rects},
        {"MaterialCoverSheet", PropertyKey::sizeWithoutSpine, sizes},
        {"CanvasSheet", PropertyKey::sizeWithoutFrame, sizes},
        {"CanvasSheet", PropertyKey::cropBoxWithoutFrame, rects},
        {"Layer", PropertyKey::type, {v(Layer::BackgroundLayer), v(Layer::ContentLayer), v(Layer::TopLayer)}},
        {"ImageItem", PropertyKey::originalImageHash, texts},
        {"ImageItem", PropertyKey::effectPresetName, texts},
        {"BackgroundImageItem", PropertyKey::effectPresetName, texts},
    };
    for (const auto &row : rows)
        QTest::addRow("%s::%s", row.className, row.key.name()) << row.className << row.key << row.values;
    // These flags are checked on several item classes, from Layer to ItemGroup. They have to
    // change without an undo step or a report whatever the concrete class is.
    for (const char *className : {"Layer", "ImageItem", "TextItem", "LineItem", "ItemGroup"}) {
        for (PropertyKeyType key : {PropertyKey::isMoving, PropertyKey::isResizing, PropertyKey::isRotating,
                                    PropertyKey::isShapeChanging, PropertyKey::isOutstanding})
            QTest::addRow("%s::%s", className, key.name()) << className << key << flags;
    }
}

void TestSheetItemSetters::plainSetterByName()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariantList, values);

    // Under a root with a stack and undo active.
    Fixture f(className);
    // With undo suspended the stack would stay empty for any setter, and the zero steps below
    // would prove nothing.
    QVERIFY(!f.root.isUndoSuspended());
    for (const QVariant &value : values) {
        QVERIFY(f.object->setProperty(key.name(), value));
        const QVariant stored = f.object->property(key.name());
        // A layer type is compared through its integer value. For other properties type and value
        // must both match.
        if (stored.metaType() == QMetaType::fromType<Layer::LayerType>())
            QCOMPARE(stored.toInt(), value.toInt());
        else
            QVERIFY(sameValue(stored, value));
    }
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.changes(), 0);

    // Without a root nothing reaches the topmost observer either.
    TestShape top;
    // A second object is attached to a TestShape with no undo root above it. It tests the other
    // way a report could leave the object, by ending up in the topmost observer's unrootedChanges.
    std::unique_ptr<QObject> object(create(className));
    PropertyObserver::setObserverParent(object.get(), &top);
    QVERIFY(object->setProperty(key.name(), values.last()));
    QVERIFY(top.unrootedChanges.isEmpty());
    // Once detached, the object has no QObject parent, and the unique_ptr alone is responsible for
    // deleting it.
    object->setParent(nullptr);
}

void TestSheetItemSetters::plainSetterDirect_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<SetFunction>("set");
    QTest::addColumn<StoredFunction>("stored");

    using Set = SetFunction;
    using Stored = StoredFunction;
    // These setters are called through their C++ class, not by property name. Each row pairs the
    // call with a function that reads the value back, so the test itself needs no knowledge of the
    // class.
    QTest::newRow("background position") << "BackgroundImageItem" << Set([](QObject *o) {
        static_cast<BackgroundImageItem *>(o)->setBackgroundPosition(DataTypes::Spine);
    }) << Stored([](QObject *o) {
        return static_cast<BackgroundImageItem *>(o)->backgroundPosition() == DataTypes::Spine;
    });
    QTest::newRow("text overflow") << "TextItem" << Set([](QObject *o) {
        static_cast<TextItem *>(o)->setHasTextOverFlow(true);
    }) << Stored([](QObject *o) { return static_cast<TextItem *>(o)->hasTextOverFlow(); });
    QTest::newRow("spine text overflow")
        << "SpineTextItem" << Set([](QObject *o) { static_cast<TextItem *>(o)->setHasTextOverFlow(true); })
        << Stored([](QObject *o) { return static_cast<TextItem *>(o)->hasTextOverFlow(); });
    // Any address serves as the link: the text item only keeps it.
    static int someBackground;
    // The lambdas run after this function has returned. The variable behind the address is static
    // and the pointer is captured by value, so both are still valid then.
    auto *link = reinterpret_cast<SpineBackgroundImageItem *>(&someBackground);
    QTest::newRow("spine link") << "SpineTextItem" << Set([link](QObject *o) {
        static_cast<SpineTextItem *>(o)->setSpineBackgroundItem(link);
    }) << Stored([link](QObject *o) {
        return static_cast<SpineTextItem *>(o)->spineBackgroundItem() == link;
    });
    // A dynamic_cast can cross from the QObject side to the ThemePackElement side of the same
    // object.
    QTest::newRow("theme-pack element id") << "LineItem" << Set([](QObject *o) {
        dynamic_cast<ThemePackElement *>(o)->setThemePackElementId(QStringLiteral("e1"));
    }) << Stored([](QObject *o) {
        return dynamic_cast<ThemePackElement *>(o)->themePackElementId() == QLatin1String("e1");
    });
}

void TestSheetItemSetters::plainSetterDirect()
{
    QFETCH(QString, className);
    QFETCH(SetFunction, set);
    QFETCH(StoredFunction, stored);

    Fixture f(className);
    set(f.object);
    // Comes first because zero steps and zero changes mean something only if the setter has really
    // stored its value.
    QVERIFY(stored(f.object));
    QCOMPARE(f.steps(), 0);
    QCOMPARE(f.changes(), 0);
}

void TestSheetItemSetters::coordinateProperties_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<double>("value");
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("expected");
    QTest::addColumn<QString>("text");

    // Both texts are expected in the context "Item", even for width, height, x and y, because the
    // change is recorded by the setter of size or pos.
    const QString sizeText =
        PairTranslator::marker(QStringLiteral("Item"), QStringLiteral("Item size changed"));
    const QString posText =
        PairTranslator::marker(QStringLiteral("Item"), QStringLiteral("Item position changed"));
    // The expected values assume the start values set in the test, pos (10, 20) and size 40 x 30.
    // Writing x = -7.25 must therefore give pos (-7.25, 20), and height = 0.1 must give size 40 x
    // 0.1. If the start values change, these rows must change with them.
    for (const char *className : {"ImageItem", "TextItem", "Layer"}) {
        QTest::addRow("%s width", className)
            << className << QByteArray("width") << 50.0 << PropertyKey::size << v(QSizeF(50, 30)) << sizeText;
        QTest::addRow("%s height", className) << className << QByteArray("height") << 0.1 << PropertyKey::size
                                              << v(QSizeF(40, 0.1)) << sizeText;
        QTest::addRow("%s x", className)
            << className << QByteArray("x") << -7.25 << PropertyKey::pos << v(QPointF(-7.25, 20)) << posText;
        QTest::addRow("%s y", className)
            << className << QByteArray("y") << 1e6 << PropertyKey::pos << v(QPointF(10, 1e6)) << posText;
    }
}

void TestSheetItemSetters::coordinateProperties()
{
    QFETCH(QString, className);
    QFETCH(QByteArray, property);
    QFETCH(double, value);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, expected);
    QFETCH(QString, text);

    Fixture f(className);
    f.setDirectly(PropertyKey::pos, QPointF(10, 20));
    f.setDirectly(PropertyKey::size, QSizeF(40, 30));
    // Repeats the start values by property name, to check that the getters read the right
    // component before anything is written.
    const QMap<QByteArray, double> before{{"width", 40}, {"height", 30}, {"x", 10}, {"y", 20}};
    QCOMPARE(f.object->property(property.constData()).toDouble(), before.value(property));

    QVERIFY(f.object->setProperty(property.constData(), value));
    QCOMPARE(f.steps(), 1);
    QCOMPARE(f.root.undoStack()->text(0), text);
    QCOMPARE(f.changes(), 1);
    const QVariantList args = f.lastChange();
    // The report carries the key of size or pos, never one for the single coordinate. An observer
    // of pos thus learns of a change made through x.
    QVERIFY(args.at(1).value<PropertyKeyType>() == key);
    // The other component is kept exactly.
    QVERIFY(sameValue(args.at(3), expected));
    QVERIFY(sameValue(f.object->property(key.name()), expected));
    QCOMPARE(f.object->property(property.constData()).toDouble(), value);

    // Writing the value it holds records nothing.
    QVERIFY(f.object->setProperty(property.constData(), value));
    QCOMPARE(f.steps(), 1);
    // One undo has to be enough to bring back both properties, since the write went through a
    // single setter.
    f.root.undoStack()->undo();
    QVERIFY(sameValue(f.object->property("size"), v(QSizeF(40, 30))));
    QVERIFY(sameValue(f.object->property("pos"), v(QPointF(10, 20))));
}

// A new item has the invalid size -1 x -1. Setting only the width must keep the other -1 and not
// replace it with 0, so the result is 50 x -1 and still invalid.
void TestSheetItemSetters::coordinateOfInvalidSize()
{
    Fixture f(QStringLiteral("ImageItem"));
    QVERIFY(f.object->setProperty("width", 50.0));
    QVERIFY(sameValue(f.object->property("size"), v(QSizeF(50, -1))));
    // This item has no root and no undo stack, yet its coordinate properties must work the same
    // way. Its pos starts at (0, 0), so y = 3 gives (0, 3).
    TextItem text;
    QVERIFY(text.setProperty("height", 8.0));
    QVERIFY(sameValue(text.property("size"), v(QSizeF(-1, 8))));
    QVERIFY(text.setProperty("y", 3.0));
    QVERIFY(sameValue(text.property("pos"), v(QPointF(0, 3))));
}

// Without a parent item zValue has to read -1, both for an item with no parent at all and for one
// attached to an observer of another kind.
void TestSheetItemSetters::zValueWithoutParentItem()
{
    ImageItem alone;
    QCOMPARE(alone.property("zValue").toDouble(), -1.0);
    QVERIFY(!alone.parentItem());
    // A parent that is no item (here the undo root) is no parent item either.
    Fixture f(QStringLiteral("TextItem"));
    QCOMPARE(f.object->property("zValue").toDouble(), -1.0);
    QVERIFY(!static_cast<Item *>(f.object)->parentItem());
}

// Each row takes the key from the static function of a class and not from PropertyKey. The value
// must differ from the default of a new object, because one report is expected: the isVisible row
// with true passes only if a new TextItem starts with false.
void TestSheetItemSetters::keyFunctionsAreTheReportedKeys_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("value");

    QTest::newRow("rightPaginationVisible")
        << "Sheet" << Sheet::rightPaginationVisiblePropertyKey() << v(true);
    QTest::newRow("rightPaginationColor")
        << "DoublePageSheet" << Sheet::rightPaginationColorPropertyKey() << v(QColor(Qt::red));
    QTest::newRow("mode") << "PosterSheet" << Sheet::modePropertyKey() << v(1);
    QTest::newRow("size of sheet") << "AcrylSheet" << Sheet::sizePropertyKey() << v(QSizeF(30, 20));
    QTest::newRow("useOwnProperty") << "Sheet" << Sheet::useOwnPropertyPropertyKey() << v(quint64(2));
    QTest::newRow("spineWidth") << "CoverSheet" << CoverSheet::spineWidthPropertyKey() << v(5.0);
    QTest::newRow("spineTextRotatedBy180")
        << "CoverSheet" << CoverSheet::spineTextRotatedBy180PropertyKey() << v(true);
    QTest::newRow("frameWidth") << "CanvasSheet" << CanvasSheet::frameWidthPropertyKey() << v(2.0);
    QTest::newRow("rotationOrigin") << "ImageItem" << Item::rotationOriginPropertyKey()
                                    << v(QPointF(0.5, 0.5));
    QTest::newRow("pos") << "Layer" << Item::posPropertyKey() << v(QPointF(1, 1));
    QTest::newRow("isVisible") << "TextItem" << Item::isVisiblePropertyKey() << v(true);
    QTest::newRow("geometryLock") << "ItemGroup" << Item::geometryLockPropertyKey() << v(true);
    QTest::newRow("imageUniqueId") << "ImageItem" << ImageItem::imageUniqueIdPropertyKey()
                                   << v(QStringLiteral("u"));
    QTest::newRow("imagePos") << "BackgroundImageItem" << ImageItem::imagePosPropertyKey()
                              << v(QPointF(1, 0));
    QTest::newRow("image typeNumber") << "ImageItem" << ImageItem::typeNumberPropertyKey() << v(2);
    QTest::newRow("text typeNumber") << "TextItem" << TextItem::typeNumberPropertyKey() << v(2);
    QTest::newRow("htmlString") << "SpineTextItem" << TextItem::htmlStringPropertyKey()
                                << v(QStringLiteral("x"));
    QTest::newRow("lineColor") << "LineItem" << LineItem::lineColorPropertyKey() << v(QColor(Qt::green));
    QTest::newRow("verticalMargin") << "LineItem" << LineItem::verticalMarginPropertyKey() << v(3.0);
    // The last two classes are neither sheet nor item, but their key functions have to follow the
    // same rule.
    QTest::newRow("saturation") << "ImageCorrectionEffect" << ImageCorrectionEffect::saturationPropertyKey()
                                << v(40.0);
    QTest::newRow("saturdayColor") << "Calendar" << Calendar::saturdayColorPropertyKey()
                                   << v(QColor(Qt::red));
}

void TestSheetItemSetters::keyFunctionsAreTheReportedKeys()
{
    QFETCH(QString, className);
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, value);

    Fixture f(className);
    // Undo is suspended because only the report matters here. It has to arrive all the same,
    // exactly once.
    f.root.suspendUndo();
    QVERIFY(f.object->setProperty(key.name(), value));
    f.root.resumeUndo();
    QCOMPARE(f.changes(), 1);
    // The very constant the setter reports, not only the same text.
    QVERIFY(f.lastChange().at(1).value<PropertyKeyType>() == key);
    // The name of the key must also be that of a declared property. For an unknown name
    // indexOfProperty gives -1, the property found is invalid and has no name, and the comparison
    // fails.
    QCOMPARE(
        QByteArray(key.name()),
        QByteArray(
            f.object->metaObject()->property(f.object->metaObject()->indexOfProperty(key.name())).name()));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the moc output
// has to be included at the end, after the class is known.
VELMORA_TEST_MAIN(TestSheetItemSetters)
#include "tst_sheetitemsetters.moc"
