// Page numbers and reference lines: defaults, the XML form with its conversions and bounds, the
// undoable setters with their texts, the format operations, the silent copy, and the position of
// a reference line that records no step but is announced by the line.
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"
#include "WrittenXml.h"

#include "core/Storable.h"
#include "model/Pagination.h"
#include "model/PropertyKeys.h"
#include "model/ReferenceLine.h"

#include <QBrush>
#include <QFont>
#include <QTextCharFormat>
#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// The values of a pagination by name; the format's parts under their attribute names.
QVariant fieldValue(const Pagination &pagination, const QString &field)
{
    // One copy of the format serves the branches below that read its parts.
    const QTextCharFormat format = pagination.format();
    if (field == QLatin1String("active"))
        return pagination.active();
    // Compared as a number, so that stored values which are no valid alignment, such as 99999, can
    // be checked as well.
    if (field == QLatin1String("position"))
        return pagination.position().toInt();
    if (field == QLatin1String("paginationType"))
        return pagination.paginationType();
    // fontFamilies() returns a QVariant; converting it gives a real list that compares with the
    // QStringList in the test rows.
    if (field == QLatin1String("fontFamily"))
        return format.fontFamilies().toStringList();
    if (field == QLatin1String("fontSize"))
        return format.fontPointSize();
    // Written as #aarrggbb, so a lost alpha value shows: the colour 0x80ff8000 gives "#80ff8000",
    // while the plain name() would give "#ff8000".
    if (field == QLatin1String("textColor"))
        return format.foreground().color().name(QColor::HexArgb);
    // Needed beside the colour, because a brush with style NoBrush can carry a colour too and
    // still paint nothing.
    if (field == QLatin1String("brushStyle"))
        return int(format.foreground().style());
    // Despite the field name this is the font weight, such as 400 or 700, not a flag.
    if (field == QLatin1String("bold"))
        return format.fontWeight();
    if (field == QLatin1String("italic"))
        return format.fontItalic();
    if (field == QLatin1String("firstPageVisible"))
        return pagination.firstPageVisible();
    if (field == QLatin1String("lastPageVisible"))
        return pagination.lastPageVisible();
    if (field == QLatin1String("startOffset"))
        return pagination.startOffset();
    if (field == QLatin1String("endOffset"))
        return pagination.endOffset();
    // An unknown name gives an invalid QVariant, and two invalid ones compare equal. Each name in
    // kFields therefore needs its branch above, or its comparison would hold whatever the
    // pagination contains.
    return QVariant();
}

// roundTrip and copySettingsIsSilent compare two paginations over this list, so a new value of the
// class is covered by both once it is added here and in fieldValue.
const QStringList kFields{
    "active", "position", "paginationType",   "fontFamily",      "fontSize",    "textColor", "brushStyle",
    "bold",   "italic",   "firstPageVisible", "lastPageVisible", "startOffset", "endOffset"};

// Makes the new node the root of the given document. A document has one root element, so each call
// needs a fresh document, and the caller keeps that document alive while the node is read.
QDomElement element(QDomDocument &document, const QString &tag, const QVariantMap &attributes = {})
{
    QDomElement node = document.createElement(tag);
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        node.setAttribute(it.key(), it.value().toString());
    document.appendChild(node);
    return node;
}

// The map sorts by attribute name, so two elements compare equal whatever the order in which their
// attributes were written.
QVariantMap attributeMap(const QDomElement &node)
{
    QVariantMap map;
    const QDomNamedNodeMap attributes = node.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        map.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    return map;
}

// Returns the attributes of the root element as they would be stored, with each value as text.
// Tests compare these maps instead of raw XML.
QVariantMap written(Storable &object)
{
    return attributeMap(velmora::test::writtenDocument(&object).documentElement());
}

// initDefaults is deliberately absent: what the result holds comes from the constructor and from
// initFromNode, so the tests see what reading alone provides for a missing attribute.
std::unique_ptr<Pagination> read(const QVariantMap &attributes)
{
    QDomDocument document;
    auto pagination = std::make_unique<Pagination>();
    pagination->initFromNode(element(document, "Pagination", attributes), Storable::File);
    return pagination;
}

QTextCharFormat weightFormat(int weight)
{
    QTextCharFormat format;
    format.setFontWeight(weight);
    return format;
}

// Keeps the exact type of the argument, so alignments are wrapped in Qt::Alignment by the callers
// to match the type of the property.
template <typename T> QVariant v(const T &value)
{
    return QVariant::fromValue(value);
}

// Attaches an object to a root with an undo stack and records the root's change signals. Callers
// run initDefaults on the object first, so setting the defaults happens outside the recorded time.
struct Rooted
{
    explicit Rooted(QObject *object)
    {
        PropertyObserver::setObserverParent(object, &root);
        root.connectToRoot();
        recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);
    }
    // Counts pushed steps, including any that have been undone since.
    int steps() const { return root.undoStack()->count(); }
    // Declared before the recorder, so the recorder is destroyed first and never outlives the root
    // it listens to.
    TestRoot root;
    SignalRecorder recorder;
};

} // namespace

class TestPagination : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void defaults();
    void roundTrip_data();
    void roundTrip();
    void elementWithoutAttributes();
    void readConversions_data();
    void readConversions();

    void setters_data();
    void setters();
    void formatOperations_data();
    void formatOperations();
    void copySettingsIsSilent();

    void referenceLineXml_data();
    void referenceLineXml();
    void referenceLineMoveRecordsNoStep();

private:
    // Has to live as long as the test object, because installTranslator stores just a pointer.
    PairTranslator mTranslator;
};

// An undo text compares equal to its marker only if it is mapped here and the setter looks it up
// in the context "Pagination". A new undoable setter needs its text in this list.
void TestPagination::initTestCase()
{
    for (const char *text :
         {"Pagination active changed", "Pagination position changed", "Pagination format changed",
          "Pagination text format changed", "First Page Pagination visible changed",
          "Last Page Pagination visible changed", "Start Offset Changed", "End Offset Changed"})
        mTranslator.map("Pagination", text);
    mTranslator.map("ReferenceLine", "Refernece Line moved");
    QCoreApplication::installTranslator(&mTranslator);
}

// These are the values of a new pagination. They differ from what reading an element without
// attributes gives, which elementWithoutAttributes checks separately.
void TestPagination::defaults()
{
    Pagination pagination;
    pagination.initDefaults();
    QCOMPARE(pagination.active(), false);
    QCOMPARE(pagination.position(), Qt::AlignRight | Qt::AlignBottom);
    // Pins the number that goes into stored documents: AlignRight is 2 and AlignBottom is 64,
    // together 66.
    QCOMPARE(pagination.position().toInt(), 66);
    QCOMPARE(pagination.paginationType(), 0);
    QCOMPARE(pagination.format().fontFamilies().toStringList(), QStringList{"Arial"});
    QCOMPARE(pagination.format().fontPointSize(), 12.0);
    // Comparing brushes covers the style as well as the colour; QBrush(Qt::black) is a solid
    // brush.
    QCOMPARE(pagination.format().foreground(), QBrush(Qt::black));
    QCOMPARE(pagination.format().fontWeight(), 400);
    QCOMPARE(pagination.format().fontItalic(), false);
    QVERIFY(pagination.firstPageVisible());
    QVERIFY(pagination.lastPageVisible());
    QCOMPARE(pagination.startOffset(), 0);
    QCOMPARE(pagination.endOffset(), 0);
}

void TestPagination::roundTrip_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("defaults") << false;
    QTest::newRow("every value changed") << true;
}

// Writes a pagination, reads it into a new one and writes that again. The row with changed values
// matters most, since a value that is never stored could pass with the defaults.
void TestPagination::roundTrip()
{
    QFETCH(bool, changed);
    Pagination original;
    original.initDefaults();
    // Each value set here differs from its default, so an attribute that is dropped or read into
    // the wrong member shows up in the comparison.
    if (changed) {
        original.setActive(true);
        original.setPosition(Qt::AlignLeft | Qt::AlignTop);
        original.setPaginationType(2);
        original.setFontFamily(QStringLiteral("Courier New"));
        // More digits than the usual six: stored as 10.1235 the size would not compare equal after
        // reading.
        original.setFontSize(10.123456789);
        QTextCharFormat colour;
        // fromRgba keeps the alpha value of 0x80; the QColor constructor that takes a QRgb would
        // ignore it and make the colour opaque.
        colour.setForeground(QBrush(QColor::fromRgba(0x80ff8000)));
        // Merging a format that holds just a foreground leaves the family and size set above in
        // place.
        original.mergeTextFormat(colour);
        original.setBold(true);
        original.setItalic(true);
        original.setFirstPageVisible(false);
        original.setLastPageVisible(false);
        original.setStartOffset(3);
        original.setEndOffset(-2);
    }
    const QVariantMap first = written(original);
    // One less than the thirteen names in kFields: the brush style has no attribute of its own and
    // has to come back as solid when the colour is read.
    QCOMPARE(first.size(), 12);
    std::unique_ptr<Pagination> copy = read(first);
    for (const QString &field : kFields)
        QVERIFY2(fieldValue(*copy, field) == fieldValue(original, field), qPrintable(field));
    // Comparing the whole formats also catches a property that the reader adds or loses and that
    // fieldValue does not look at.
    QCOMPARE(copy->format(), original.format());
    // The second output must equal the first, so saving a document again and again does not drift.
    QCOMPARE(written(*copy), first);
}

// Attributes may be missing, and the results are not simply the defaults. Position becomes 0
// instead of 66 and the weight 0 instead of 400, while the family, size, colour and the two page
// flags keep the values a new pagination has.
void TestPagination::elementWithoutAttributes()
{
    std::unique_ptr<Pagination> pagination = read({});
    const QVariantMap expected{{"active", false},
                               {"position", 0},
                               {"paginationType", 0},
                               {"fontFamily", QStringList{"Arial"}},
                               {"fontSize", 12.0},
                               {"textColor", "#ff000000"},
                               {"brushStyle", int(Qt::SolidPattern)},
                               {"bold", 0},
                               {"italic", false},
                               {"firstPageVisible", true},
                               {"lastPageVisible", true},
                               {"startOffset", 0},
                               {"endOffset", 0}};
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QVERIFY2(fieldValue(*pagination, it.key()) == it.value(), qPrintable(it.key()));
}

// Each row gives one attribute and its text, then the field to look at and the value it must have.
// Attribute and field are separate columns although they have the same name in these rows.
void TestPagination::readConversions_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // Font sizes are kept between 1 and 1000. A size of 0.5 is raised to the lower bound, and so
    // is -3 below.
    QTest::newRow("fontSize 0.5") << "fontSize"
                                  << "0.5"
                                  << "fontSize" << QVariant(1.0);
    QTest::newRow("fontSize 7.5") << "fontSize"
                                  << "7.5"
                                  << "fontSize" << QVariant(7.5);
    QTest::newRow("fontSize -3") << "fontSize"
                                 << "-3"
                                 << "fontSize" << QVariant(1.0);
    // Text that is no number does not fall back to the default of 12; it ends at the lower bound.
    QTest::newRow("fontSize abc") << "fontSize"
                                  << "abc"
                                  << "fontSize" << QVariant(1.0);
    // NaN needs its own care, since each ordered comparison with it is false and a plain range
    // check can let it through.
    QTest::newRow("fontSize nan") << "fontSize"
                                  << "nan"
                                  << "fontSize" << QVariant(1.0);
    // Infinity goes to the lower bound and not to 1000: a size that is not finite counts as
    // unreadable, not as very large.
    QTest::newRow("fontSize inf") << "fontSize"
                                  << "inf"
                                  << "fontSize" << QVariant(1.0);
    QTest::newRow("fontSize 1e9") << "fontSize"
                                  << "1e9"
                                  << "fontSize" << QVariant(1000.0);
    // The upper bound itself is allowed, so 1000 stays as it is while 1e9 above is cut down to it.
    QTest::newRow("fontSize 1000") << "fontSize"
                                   << "1000"
                                   << "fontSize" << QVariant(1000.0);
    QTest::newRow("active true") << "active"
                                 << "true"
                                 << "active" << QVariant(true);
    QTest::newRow("active false") << "active"
                                  << "false"
                                  << "active" << QVariant(false);
    QTest::newRow("active empty") << "active"
                                  << ""
                                  << "active" << QVariant(false);
    QTest::newRow("active 1") << "active"
                              << "1"
                              << "active" << QVariant(true);
    QTest::newRow("italic true") << "italic"
                                 << "true"
                                 << "italic" << QVariant(true);
    // An empty attribute is not a missing one: with no attribute at all the first page is visible,
    // with an empty one it is not.
    QTest::newRow("firstPageVisible empty") << "firstPageVisible"
                                            << ""
                                            << "firstPageVisible" << QVariant(false);
    QTest::newRow("lastPageVisible 0") << "lastPageVisible"
                                       << "0"
                                       << "lastPageVisible" << QVariant(false);
    // The position is taken as any integer, without a check against the alignment flags, so -1 and
    // 99999 are kept as read.
    QTest::newRow("position -1") << "position"
                                 << "-1"
                                 << "position" << QVariant(-1);
    QTest::newRow("position 99999") << "position"
                                    << "99999"
                                    << "position" << QVariant(99999);
    QTest::newRow("paginationType abc") << "paginationType"
                                        << "abc"
                                        << "paginationType" << QVariant(0);
    QTest::newRow("bold 700") << "bold"
                              << "700"
                              << "bold" << QVariant(700);
    // The weight is read as a whole number. 700.5 is not one, so the result is 0, not 700 or 701.
    QTest::newRow("bold 700.5") << "bold"
                                << "700.5"
                                << "bold" << QVariant(0);
    QTest::newRow("startOffset -4") << "startOffset"
                                    << "-4"
                                    << "startOffset" << QVariant(-4);
    QTest::newRow("endOffset 2") << "endOffset"
                                 << "2"
                                 << "endOffset" << QVariant(2);
    // An empty family is kept as a list holding one empty string. It neither becomes an empty list
    // nor falls back to Arial.
    QTest::newRow("fontFamily empty") << "fontFamily"
                                      << ""
                                      << "fontFamily" << QVariant(QStringList{""});
    // Colours are stored as eight hexadecimal digits without a hash sign, alpha first. A value
    // with the sign is not readable and gives 0, fully transparent black; the next row shows the
    // accepted form.
    QTest::newRow("textColor #ffffff") << "textColor"
                                       << "#ffffff"
                                       << "textColor" << QVariant("#00000000");
    QTest::newRow("textColor 80ff0000") << "textColor"
                                        << "80ff0000"
                                        << "textColor" << QVariant("#80ff0000");
}

// After the conversion itself, the test checks that the result is stable: even a value that was
// clamped or unreadable must be written in a form that reads back to the same attributes.
void TestPagination::readConversions()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    std::unique_ptr<Pagination> pagination = read({{attribute, text}});
    QCOMPARE(fieldValue(*pagination, field), expected);
    // Whatever was read writes a document that reads back.
    Pagination again;
    QDomDocument document;
    again.initFromNode(element(document, "Pagination", written(*pagination)), Storable::File);
    QCOMPARE(written(again), written(*pagination));
}

void TestPagination::setters_data()
{
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<QString>("text");

    QTest::newRow("active") << PropertyKey::active << v(false) << v(true) << "Pagination active changed";
    // The first value equals the default, 66 as a number; the second changes both the horizontal
    // and the vertical part.
    QTest::newRow("position") << PropertyKey::position << v(Qt::Alignment(Qt::AlignRight | Qt::AlignBottom))
                              << v(Qt::Alignment(Qt::AlignHCenter | Qt::AlignTop))
                              << "Pagination position changed";
    // Easy to mix up with the next row: the text "Pagination format changed" belongs to
    // paginationType, while the text format has "Pagination text format changed".
    QTest::newRow("paginationType") << PropertyKey::paginationType << v(0) << v(2)
                                    << "Pagination format changed";
    // These formats contain a weight and nothing else. Since the property must read back equal to
    // what was set, setting it replaces the whole format, with no merging of the old family or
    // size.
    QTest::newRow("format") << PropertyKey::format << v(weightFormat(400)) << v(weightFormat(700))
                            << "Pagination text format changed";
    QTest::newRow("firstPageVisible")
        << PropertyKey::firstPageVisible << v(true) << v(false) << "First Page Pagination visible changed";
    QTest::newRow("lastPageVisible") << PropertyKey::lastPageVisible << v(true) << v(false)
                                     << "Last Page Pagination visible changed";
    QTest::newRow("startOffset") << PropertyKey::startOffset << v(0) << v(2) << "Start Offset Changed";
    QTest::newRow("endOffset") << PropertyKey::endOffset << v(0) << v(1) << "End Offset Changed";
}

void TestPagination::setters()
{
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(QString, text);

    auto *pagination = new Pagination;
    pagination->initDefaults();
    Rooted rooted(pagination);
    // The start value is written without a step, and the recorder is emptied after it, so the
    // counts below belong to the change from a to b alone.
    rooted.root.suspendUndo();
    QVERIFY(pagination->setProperty(key.name(), a));
    rooted.root.resumeUndo();
    rooted.recorder.clear();

    QVERIFY(pagination->setProperty(key.name(), b));
    QCOMPARE(rooted.steps(), 1);
    QCOMPARE(rooted.root.undoStack()->text(0), PairTranslator::marker("Pagination", text));
    QCOMPARE(pagination->property(key.name()), b);
    QCOMPARE(rooted.recorder.count(QStringLiteral("change")), 1);
    // value(1) yields an invalid variant if the argument is missing, so the comparison fails
    // instead of the test stopping on an index out of range.
    QCOMPARE(rooted.recorder.lastArguments(QStringLiteral("change")).value(1).value<PropertyKeyType>(), key);

    // The same value again: no step.
    QVERIFY(pagination->setProperty(key.name(), b));
    // Still the one step from the change above.
    QCOMPARE(rooted.steps(), 1);

    rooted.root.undoStack()->undo();
    QCOMPARE(pagination->property(key.name()), a);
}

// The steps column tells whether the operation really changes the format: an operation whose
// result is already in place must not add an undo step.
void TestPagination::formatOperations_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("bold on weight 700") << 700 << "bold" << 0 << "bold" << QVariant(700);
    // A weight of 600 does not count as bold, so switching bold on records a step and goes to 700.
    // In the next row switching it off leaves 600 untouched for the same reason, instead of
    // resetting it to 400.
    QTest::newRow("bold on weight 600") << 600 << "bold" << 1 << "bold" << QVariant(700);
    QTest::newRow("not bold on weight 600") << 600 << "not bold" << 0 << "bold" << QVariant(600);
    QTest::newRow("not bold on weight 700") << 700 << "not bold" << 1 << "bold" << QVariant(400);
    QTest::newRow("the current family")
        << 400 << "family Arial" << 0 << "fontFamily" << QVariant(QStringList{"Arial"});
    // Family names are compared with case, so "arial" is a change from "Arial" even though a font
    // lookup may find the same font.
    QTest::newRow("the family in other case")
        << 400 << "family arial" << 1 << "fontFamily" << QVariant(QStringList{"arial"});
    QTest::newRow("the current size") << 400 << "size 12" << 0 << "fontSize" << QVariant(12.0);
    QTest::newRow("another size") << 400 << "size 12.5" << 1 << "fontSize" << QVariant(12.5);
    QTest::newRow("italic") << 400 << "italic" << 1 << "italic" << QVariant(true);
    QTest::newRow("not italic") << 400 << "not italic" << 0 << "italic" << QVariant(false);
    // The colour is checked in the test itself; this row makes sure that the family survives the
    // merge.
    QTest::newRow("merge keeps the rest")
        << 400 << "merge colour" << 1 << "fontFamily" << QVariant(QStringList{"Arial"});
}

void TestPagination::formatOperations()
{
    QFETCH(int, weight);
    QFETCH(QString, operation);
    QFETCH(int, steps);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    auto *pagination = new Pagination;
    pagination->initDefaults();
    QTextCharFormat start = pagination->format();
    start.setFontWeight(weight);
    pagination->copySettingsFrom(pagination); // no effect on itself
    Rooted rooted(pagination);
    rooted.root.suspendUndo();
    // The starting weight is set with undo suspended, so the steps counted later come from the
    // operation alone.
    pagination->setFormat(start);
    rooted.root.resumeUndo();

    // The operation is chosen by its text, and an argument follows the prefix: "family " has 7
    // characters, so mid(7) of "family arial" is "arial", and "size 12.5" gives 12.5 from position
    // 5. A text that matches no branch ends in the merge, so a new operation needs its own branch.
    if (operation == QLatin1String("bold"))
        pagination->setBold(true);
    else if (operation == QLatin1String("not bold"))
        pagination->setBold(false);
    else if (operation.startsWith(QLatin1String("family ")))
        pagination->setFontFamily(operation.mid(7));
    else if (operation.startsWith(QLatin1String("size ")))
        pagination->setFontSize(operation.mid(5).toDouble());
    else if (operation == QLatin1String("italic"))
        pagination->setItalic(true);
    else if (operation == QLatin1String("not italic"))
        pagination->setItalic(false);
    else {
        // Carries just a foreground, so whatever else the pagination's format holds must come from
        // before the merge.
        QTextCharFormat colour;
        colour.setForeground(QBrush(Qt::red));
        pagination->mergeTextFormat(colour);
        QCOMPARE(pagination->format().foreground().color(), QColor(Qt::red));
    }
    QCOMPARE(rooted.steps(), steps);
    if (steps > 0)
        QCOMPARE(rooted.root.undoStack()->text(0),
                 PairTranslator::marker("Pagination", "Pagination text format changed"));
    QCOMPARE(fieldValue(*pagination, field), expected);
}

// The copy transfers the values of another pagination to a target that sits under a root, yet
// neither a step nor a signal may reach that root. Code that copies settings must not count on
// being notified.
void TestPagination::copySettingsIsSilent()
{
    Pagination source;
    // The source stands under no root, so setting it up cannot add anything to the target's undo
    // stack.
    source.initDefaults();
    source.setActive(true);
    source.setPaginationType(1);
    source.setFontSize(20);
    source.setFirstPageVisible(false);
    source.setStartOffset(2);
    source.setEndOffset(4);

    auto *target = new Pagination;
    target->initDefaults();
    Rooted rooted(target);
    target->copySettingsFrom(&source);
    QCOMPARE(rooted.steps(), 0);
    // Looks at all recorded emissions, not just a count by name.
    QVERIFY(rooted.recorder.emissions().isEmpty());
    for (const QString &field : kFields)
        QVERIFY2(fieldValue(*target, field) == fieldValue(source, field), qPrintable(field));
    // A null source is accepted and changes nothing: the start offset is still the 2 copied from
    // the source, not the default 0.
    target->copySettingsFrom(nullptr);
    QCOMPARE(target->startOffset(), 2);
}

void TestPagination::referenceLineXml_data()
{
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<double>("pos");
    QTest::addColumn<bool>("horizontal");

    QTest::newRow("no attributes: vertical at 0") << QVariantMap{} << 0.0 << false;
    QTest::newRow("horizontal at 12.5")
        << QVariantMap{{"pos", "12.5"}, {"isHorizontal", "1"}} << 12.5 << true;
    QTest::newRow("isHorizontal true") << QVariantMap{{"isHorizontal", "true"}} << 0.0 << true;
    // Follows the way QVariant turns text into a bool: an empty text, "0" and "false" are false,
    // and other text such as "yes" is true.
    QTest::newRow("isHorizontal yes") << QVariantMap{{"isHorizontal", "yes"}} << 0.0 << true;
    QTest::newRow("isHorizontal false") << QVariantMap{{"isHorizontal", "false"}} << 0.0 << false;
    // Unreadable text gives position 0, the same as a missing attribute.
    QTest::newRow("pos abc") << QVariantMap{{"pos", "abc"}} << 0.0 << false;
    // Unlike the font size of a pagination, the position is not bounded when it is read, so NaN is
    // kept and must survive writing as well.
    QTest::newRow("pos nan") << QVariantMap{{"pos", "nan"}} << std::numeric_limits<double>::quiet_NaN()
                             << false;
    // Thirteen decimals, so a writer limited to six digits would lose part of the position.
    QTest::newRow("pos with many digits")
        << QVariantMap{{"pos", "0.1234567890123"}} << 0.1234567890123 << false;
}

void TestPagination::referenceLineXml()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(double, pos);
    QFETCH(bool, horizontal);

    QDomDocument document;
    ReferenceLine line;
    // The defaults are set before reading, so an attribute that is missing leaves a defined value
    // behind: vertical at 0.
    line.initDefaults();
    line.initFromNode(element(document, "ReferenceLine", attributes), Storable::File);
    // NaN is not equal to itself, so it is asked for directly instead of being compared.
    if (std::isnan(pos))
        QVERIFY(std::isnan(line.pos()));
    else
        QCOMPARE(line.pos(), pos);
    QCOMPARE(line.isHorizontal(), horizontal);
    // The property read by name has to agree with the getter.
    QCOMPARE(line.property("isHorizontal").toBool(), horizontal);

    // Written and read again, the line is the same.
    const QVariantMap stored = written(line);
    // Both attributes are written even if the element read had neither. The map returns its keys
    // sorted, so isHorizontal comes before pos here.
    QCOMPARE(QStringList(stored.keys()), (QStringList{"isHorizontal", "pos"}));
    // No initDefaults this time: both values have to come from the stored attributes.
    ReferenceLine copy;
    QDomDocument again;
    copy.initFromNode(element(again, "ReferenceLine", stored), Storable::File);
    QCOMPARE(copy.isHorizontal(), horizontal);
    if (std::isnan(pos))
        QVERIFY(std::isnan(copy.pos()));
    else
        QCOMPARE(copy.pos(), pos);
}

// Moving a line is announced by the line's own signal with the old and new position, while the
// undo stack and the change signal of the root stay untouched.
void TestPagination::referenceLineMoveRecordsNoStep()
{
    // The project holds its lines in lists: a line is no child of the root.
    TestRoot root;
    root.connectToRoot();
    SignalRecorder rootChanges;
    rootChanges.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);

    ReferenceLine line;
    SignalRecorder moves;
    moves.record(QStringLiteral("moved"), &line, &ReferenceLine::moved);
    // setLine sets position and direction together and emits nothing, so it suits setting a line
    // up; setPos is the call that announces a move.
    line.setLine(40.0, true);
    QCOMPARE(line.pos(), 40.0);
    QVERIFY(line.isHorizontal());
    QVERIFY(moves.emissions().isEmpty());

    line.setPos(55.5);
    QCOMPARE(line.pos(), 55.5);
    QCOMPARE(root.undoStack()->count(), 0);
    QVERIFY(rootChanges.emissions().isEmpty());
    QCOMPARE(moves.count(QStringLiteral("moved")), 1);
    // Argument 1 is the position before the move and argument 2 the one after it: 40 and then
    // 55.5.
    QCOMPARE(moves.lastArguments(QStringLiteral("moved")).value(1).toDouble(), 40.0);
    QCOMPARE(moves.lastArguments(QStringLiteral("moved")).value(2).toDouble(), 55.5);

    // Setting the position it already has is no move, so the count stays at one.
    line.setPos(55.5);
    QCOMPARE(moves.count(QStringLiteral("moved")), 1);
    // Written by name the same way.
    QVERIFY(line.setProperty("pos", 60.0));
    // The write by name goes through a setter that emits, so the count rises from one to two, and
    // still no undo step appears.
    QCOMPARE(moves.count(QStringLiteral("moved")), 2);
    QCOMPARE(root.undoStack()->count(), 0);
}

VELMORA_TEST_MAIN(TestPagination)
#include "tst_pagination.moc"
