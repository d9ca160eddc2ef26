// The serialisation base: value codecs, document framing, the writer's clean-up, the child
// protocol and the class registry, with small storable classes of the test's own.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/Storable.h"

#include <QDomCDATASection>
#include <QDomComment>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QUrl>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using velmora::test::LogCapture;

namespace {

// A storable with one value of every codec, fixed-tag children and child objects of its class.
class TestNode : public QObject, public Storable
{
    Q_OBJECT
public:
    // The counter pairs with the one in the destructor, so a test that compares it before and
    // after can tell whether children were leaked.
    TestNode() { ++alive; }
    ~TestNode() override
    {
        // The node owns its children: they have no QObject parent that would delete them. Deleting
        // one runs this destructor again for its own list, so the recursion goes as deep as the
        // tree.
        qDeleteAll(children);
        --alive;
    }

    // Sets a flag only, so that the registry test can check that creating an object by class name
    // does not run the defaults.
    void initDefaults() override { defaultsRan = true; }

    // Attributes are read first and the child elements last. initChildrenFromNode() comes back to
    // this object through initFromNodeNamedChild() and appendInitFromNodeStorableChild(), which
    // fill note, caption and children.
    void initFromNode(const QDomElement &element, SaveMode mode) override
    {
        // thread() is the thread the object belongs to, not the one running this code. Recording
        // it here shows whether a child had already been given to the application's thread when
        // its reading began.
        threadAtRead = thread();
        readMode = mode;
        name = element.attribute(QStringLiteral("name"));
        pos = loadPointFromElement(element, QStringLiteral("pos"));
        size = loadSizeFromElement(element, QStringLiteral("size"));
        rect = loadRectFromElement(element, QStringLiteral("rect"));
        // The odd default colour comes back only when the attribute is missing. A text that is
        // present but unreadable gives transparent black instead, as the rows of colorRead_data()
        // show.
        color = loadColorFromElement(element, QStringLiteral("color"), QColor(1, 2, 3));
        list = loadStringListFromElement(element, QStringLiteral("list"));
        initChildrenFromNode(element, mode);
    }

    // Must mirror initFromNode(): the same keys, with the optional parts written only when they
    // are set, so that a plain node yields just its attributes and children.
    void saveToNode(XmlElement &element, SaveMode mode) override
    {
        savedMode = mode;
        element.setAttribute(QStringLiteral("name"), name);
        savePointToElement(element, pos, QStringLiteral("pos"));
        saveSizeToElement(element, size, QStringLiteral("size"));
        saveRectToElement(element, rect, QStringLiteral("rect"));
        saveColorToElement(element, color, QStringLiteral("color"));
        saveStringListToElement(element, list, QStringLiteral("list"));
        if (!note.isEmpty())
            appendChildElement(element, QStringLiteral("note")).appendCDataSection(note);
        if (!caption.isEmpty())
            appendChildElement(element, QStringLiteral("caption")).appendText(caption);
        if (!dataTag.isEmpty()) // a tag name built from data goes through the checked append
            appendChildElement(element, dataTag).setAttribute(QStringLiteral("x"), 1);
        // Unlike dataTag, this name is not checked when it is set. The invalid one is dropped with
        // a warning when the tree is turned into bytes, which writerOutputAlwaysReadsBack() relies
        // on.
        if (!rawAttribute.isEmpty())
            element.setAttribute(rawAttribute, QStringLiteral("v"));
        // Children are written in list order, and reading appends them in document order, so the
        // order survives a round trip. The const view keeps the loop from detaching the list.
        for (TestNode *child : std::as_const(children))
            saveToChildElement(child, element, mode);
    }

    // Claims the child elements that are plain values rather than objects. Returning true marks
    // the tag as handled; any other tag is left to the class registry.
    bool initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode) override
    {
        if (tagName == QLatin1String("note")) {
            note = child.text();
            return true;
        }
        if (tagName == QLatin1String("caption")) {
            caption = child.text();
            return true;
        }
        // Nothing is stored here, because loadStringListFromElement() has already read the
        // element. The tag must still be claimed, or it would be taken for the name of an unknown
        // class.
        return tagName == QLatin1String("list"); // read by its codec
    }

    // Returning true takes ownership of the child, which the destructor then deletes. The cast
    // also accepts classes derived from TestNode, so a TestNodeBig is adopted as well.
    bool appendInitFromNodeStorableChild(Storable *child) override
    {
        if (auto *node = dynamic_cast<TestNode *>(child)) {
            children.append(node);
            return true;
        }
        // A child of a foreign class goes to the base, which reports it as unused. The node keeps
        // no pointer to it.
        return Storable::appendInitFromNodeStorableChild(child);
    }

    // Counts levels of nodes, this one included: a leaf gives 1, and a root with a child and a
    // grandchild gives 1 + (1 + 1) = 3. Elements that became no TestNode do not count.
    int depth() const
    {
        int deepest = 0;
        for (const TestNode *child : children)
            deepest = std::max(deepest, child->depth());
        return deepest + 1;
    }

    // Live instances of the class and of its subclasses, since TestNodeBig runs the same
    // constructor.
    static int alive;
    bool defaultsRan = false;
    QThread *threadAtRead = nullptr;
    // Both modes start at -1, so a node that was not read or written cannot pass for one handled
    // in a real mode.
    int readMode = -1;
    int savedMode = -1;
    QString name;
    QPointF pos;
    QSizeF size;
    QRectF rect;
    QColor color;
    QStringList list;
    QString note;
    QString caption;
    // Set to an element name that is not allowed, such as "a b", to check that the append refuses
    // it.
    QString dataTag;
    // The same for an attribute name, which is checked later, when the document is written.
    QString rawAttribute;
    QList<TestNode *> children;
};
int TestNode::alive = 0;

// Its name begins with the name of its base: the registry must tell them apart.
class TestNodeBig : public TestNode
{
    Q_OBJECT
};

// Read as a child, but no reader adopts it.
class TestStray : public QObject, public Storable
{
    Q_OBJECT
public:
    TestStray() { ++alive; }
    ~TestStray() override { --alive; }
    void initFromNode(const QDomElement &, SaveMode) override {}
    void saveToNode(XmlElement &, SaveMode) override {}
    // Returns to its earlier value when an object that no reader adopted has been deleted, which
    // is the only trace such an object leaves.
    static int alive;
};
int TestStray::alive = 0;

// A storable that is no toolkit object has no class name.
class PlainStorable : public Storable
{
public:
    void initFromNode(const QDomElement &, SaveMode) override {}
    void saveToNode(XmlElement &, SaveMode) override {}
};

// Needed because == takes 0.0 and -0.0 as equal, and QCOMPARE on doubles allows a small
// difference. Comparing the bits tells both apart.
quint64 bitsOf(double value)
{
    quint64 bits = 0;
    // Copying the bytes is the defined way to view a double as an integer; reading through a cast
    // pointer would break the aliasing rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Tells two cases apart: a null text leaves the attribute out, while an empty one that is not null
// sets it to an empty value. The document belongs to the caller, so it outlives the element under
// test.
QDomElement elementWithAttribute(QDomDocument &document, const QString &key, const QString &text)
{
    QDomElement element = document.createElement(QStringLiteral("e"));
    document.appendChild(element);
    if (!text.isNull())
        element.setAttribute(key, text);
    return element;
}

// The fixture's values before a failed read, to show that they stay.
void fillKnownValues(TestNode &node)
{
    node.name = QStringLiteral("before");
    node.pos = QPointF(7, 8);
    node.color = QColor(10, 20, 30);
}

// `levels` nested elements; decorated, each level also holds empty elements one level further in
// and markup-like text that opens no element.
QByteArray nested(int levels, bool decorated = false)
{
    // Names number the levels from the outside, so the root is always "0", which the rows for
    // accepted input expect. nested(2) gives an element named 0 holding an element named 1, and
    // nothing else.
    QByteArray data;
    for (int i = 0; i < levels; ++i) {
        data += "<TestNode name=\"" + QByteArray::number(i) + "\"";
        // The quoted values hold ">", "/" and the other kind of quote, so a depth count that looks
        // for tag ends without following quotes would go wrong. The comment, section and
        // instruction hold text that looks like tags. With 5 levels, the two empty elements of the
        // innermost one stand on level 6.
        if (decorated)
            data += " note='a>\"b/' label=\"it's>/\" >\n<!-- <x> --><![CDATA[<y>]]><?pi <z> ?><empty/>"
                    "<empty a=\"1\"\n/>";
        else
            data += ">";
    }
    for (int i = 0; i < levels; ++i)
        data += "</TestNode>";
    return data;
}

// Nested elements where an entity of the internal subset adds two more levels.
QByteArray nestedThroughEntity(int levels)
{
    // For 5 levels, three elements are spelled out and the entity adds the other two. The count
    // comes out right only if the depth is taken after the entity has been expanded. At least 2
    // levels are needed.
    QByteArray data = "<!DOCTYPE TestNode [<!ENTITY two \"<TestNode><TestNode/></TestNode>\">]>";
    for (int i = 0; i < levels - 2; ++i)
        data += "<TestNode name=\"" + QByteArray::number(i) + "\">";
    data += "&two;";
    for (int i = 0; i < levels - 2; ++i)
        data += "</TestNode>";
    return data;
}

// Internal entities that expand exponentially.
QByteArray entityBomb()
{
    // Each entity holds ten references to the one before it, so e12 stands for 10^12 copies of the
    // four letters of e0, while the document itself stays small. It must be refused without being
    // expanded in full.
    QByteArray data = "<?xml version=\"1.0\"?><!DOCTYPE TestNode [<!ENTITY e0 \"boom\">";
    for (int i = 1; i <= 12; ++i) {
        QByteArray value;
        for (int k = 0; k < 10; ++k)
            value += "&e" + QByteArray::number(i - 1) + ";";
        data += "<!ENTITY e" + QByteArray::number(i) + " \"" + value + "\">";
    }
    return data + "]><TestNode name=\"&e12;\"/>";
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase() first. A
// slot whose name ends in _data fills the table for the slot named before it, which then runs once
// per row.
class TestStorable : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void codecWrite_data();
    void codecWrite();
    void doublesReadBackBitIdentical_data();
    void doublesReadBackBitIdentical();
    void geometryRead_data();
    void geometryRead();
    void numberPartsReadAsTheToolkitReadsThem_data();
    void numberPartsReadAsTheToolkitReadsThem();
    void colorRead_data();
    void colorRead();
    void stringListRoundTrip_data();
    void stringListRoundTrip();
    void stringListRead_data();
    void stringListRead();

    void childElements_data();
    void childElements();
    void appendChildElementChecksNames_data();
    void appendChildElementChecksNames();

    void toXmlDataFraming_data();
    void toXmlDataFraming();
    void clipboardDocumentRoot();
    void storableWithoutClassNameIsNotWritten();
    void treeWritesWhatTheDomWrites_data();
    void treeWritesWhatTheDomWrites();
    void domDocumentsAreCleanedBeforeWriting();
    void randomTextsReadBack();
    void documentsReadInParts_data();
    void documentsReadInParts();
    void writerOutputAlwaysReadsBack_data();
    void writerOutputAlwaysReadsBack();

    void initFromDataRefusesBadInput_data();
    void initFromDataRefusesBadInput();
    void initFromDataAcceptsReadableInput_data();
    void initFromDataAcceptsReadableInput();

    void externalEntitiesAreNotFetched();
    void childProtocolOnWorkerThread();
    void childProtocolStopsAtNestingBound();

    void attributeDocuments_data();
    void attributeDocuments();

    void registryCreatesExactClass_data();
    void registryCreatesExactClass();
    void registryRefusesUnknownNames_data();
    void registryRefusesUnknownNames();
    void registryRefusesBadRegistrations();
};

// Has to come first: child elements are turned into objects by looking their tag up in the
// registry. registryRefusesBadRegistrations() also depends on it, since it registers TestNode a
// second time and expects a refusal.
void TestStorable::initTestCase()
{
    QVERIFY(Storable::registerClass<TestNode>());
    QVERIFY(Storable::registerClass<TestNodeBig>());
    QVERIFY(Storable::registerClass<TestStray>());
}

void TestStorable::codecWrite_data()
{
    // A QVariant column lets one table hold points, sizes, rectangles and colours; the type of the
    // value selects the codec in the test.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");
    // Six significant digits would turn 1234567 into 1.23457e+06, a form that geometryRead_data()
    // still expects to be readable.
    QTest::newRow("large point keeps every digit")
        << QVariant(QPointF(1234567, 0.5)) << QStringLiteral("QPointF(1234567, 0.5)");
    QTest::newRow("point") << QVariant(QPointF(0.1, 2)) << QStringLiteral("QPointF(0.1, 2)");
    QTest::newRow("negative and tiny point")
        << QVariant(QPointF(-12.25, 1e-7)) << QStringLiteral("QPointF(-12.25, 1e-07)");
    QTest::newRow("A4 rectangle") << QVariant(QRectF(0, 0, 210, 297))
                                  << QStringLiteral("QRectF(0, 0, 210, 297)");
    // Whole numbers are written out rather than with an exponent: 1e16 becomes a 1 and sixteen
    // zeros, while 1e-7 above keeps its exponent.
    QTest::newRow("round numbers stay fixed")
        << QVariant(QSizeF(100000, 1e16)) << QStringLiteral("QSizeF(100000, 10000000000000000)");
    // A default QSizeF is -1 by -1. It is written as it stands and must read back the same, unlike
    // a missing attribute, which gives 0 by 0.
    QTest::newRow("invalid size") << QVariant(QSizeF()) << QStringLiteral("QSizeF(-1, -1)");
    QTest::newRow("opaque white") << QVariant(QColor(Qt::white)) << QStringLiteral("ffffffff");
    QTest::newRow("opaque black") << QVariant(QColor(Qt::black)) << QStringLiteral("ff000000");
    QTest::newRow("transparent black") << QVariant(QColor(0, 0, 0, 0)) << QStringLiteral("0");
    // The text is the 32-bit alpha, red, green, blue value in hexadecimal without leading zeros.
    // Alpha 0x0a therefore gives one digit, "a", and seven in all; transparent black shrinks to a
    // single "0".
    QTest::newRow("seven digits") << QVariant(QColor(0, 0xff, 0, 0x0a)) << QStringLiteral("a00ff00");
    // Hue 240 at full saturation and value is pure blue, and alpha 128 is 0x80, hence 800000ff.
    // The colour model itself is not stored.
    QTest::newRow("colour held as HSV")
        << QVariant(QColor::fromHsv(240, 255, 255, 128)) << QStringLiteral("800000ff");
}

// Checks each codec twice: the exact text it puts into the tree, then the value loaded from the
// document after writing and parsing. The second half would not notice a changed text format, the
// first would not notice a reader that disagrees.
void TestStorable::codecWrite()
{
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    const QString key = QStringLiteral("k");
    XmlTree tree;
    const XmlElement written = tree.createDocumentElement(QStringLiteral("e"));
    switch (value.typeId()) {
    case QMetaType::QPointF:
        Storable::savePointToElement(written, value.toPointF(), key);
        break;
    case QMetaType::QSizeF:
        Storable::saveSizeToElement(written, value.toSizeF(), key);
        break;
    case QMetaType::QRectF:
        Storable::saveRectToElement(written, value.toRectF(), key);
        break;
    case QMetaType::QColor:
        Storable::saveColorToElement(written, value.value<QColor>(), key);
        break;
    // Stops on a type without a codec here, so the default branch of the second switch can only
    // mean a colour.
    default:
        QFAIL("unexpected value type");
    }
    QCOMPARE(written.attribute(key), text);
    QDomDocument document;
    QVERIFY(Storable::parseDocument(tree.toByteArray(-1), &document));
    const QDomElement element = document.documentElement();
    switch (value.typeId()) {
    case QMetaType::QPointF:
        QCOMPARE(Storable::loadPointFromElement(element, key), value.toPointF());
        break;
    case QMetaType::QSizeF:
        QCOMPARE(Storable::loadSizeFromElement(element, key), value.toSizeF());
        break;
    case QMetaType::QRectF:
        QCOMPARE(Storable::loadRectFromElement(element, key), value.toRectF());
        break;
    default:
        // Compared through rgba(), because QColor's == also compares the colour model, and a
        // colour held as HSV comes back as RGB. Red is in no row, so getting the default back
        // would show.
        QCOMPARE(Storable::loadColorFromElement(element, key, Qt::red).rgba(), value.value<QColor>().rgba());
        break;
    }
}

void TestStorable::doublesReadBackBitIdentical_data()
{
    QTest::addColumn<double>("value");
    QTest::newRow("0.1") << 0.1;
    QTest::newRow("1/3") << 1.0 / 3.0;
    QTest::newRow("1e-7") << 1e-7;
    QTest::newRow("1e300") << 1e300;
    // Negative zero equals zero in a plain comparison; only the sign bit shows whether it
    // survived.
    QTest::newRow("-0") << -0.0;
    QTest::newRow("210.0000000000001") << 210.0000000000001;
    QTest::newRow("largest") << std::numeric_limits<double>::max();
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min();
    // nextafter() gives the neighbouring double. A text with too few digits would read back as
    // exactly 1e-4, one step away, and fail the bit comparison.
    QTest::newRow("just below 1e-4") << std::nextafter(1e-4, 0.0);
    QTest::newRow("just below 1e17") << std::nextafter(1e17, 0.0);
    QTest::newRow("1e17") << 1e17;
    QTest::newRow("millimetres to points") << 72 / 25.4;
}

// Runs each value through all three geometry codecs at once. The second component carries the
// negated value, so swapped components show up as well as lost digits.
void TestStorable::doublesReadBackBitIdentical()
{
    QFETCH(double, value);
    TestNode written;
    written.pos = QPointF(value, -value);
    written.size = QSizeF(value, -value);
    written.rect = QRectF(value, -value, value, -value);
    const QByteArray data = written.toXmlData(Storable::File);

    TestNode read;
    QVERIFY(read.initFromData(data, Storable::File));
    const double expected[] = {value, -value};
    const double got[][2] = {{read.pos.x(), read.pos.y()},
                             {read.size.width(), read.size.height()},
                             {read.rect.x(), read.rect.y()},
                             {read.rect.width(), read.rect.height()}};
    // Each of the four pairs must match in order, value first and its negation second. For the row
    // -0 that means -0.0 and then +0.0.
    for (const auto &pair : got) {
        QCOMPARE(bitsOf(pair[0]), bitsOf(expected[0]));
        QCOMPARE(bitsOf(pair[1]), bitsOf(expected[1]));
    }
}

void TestStorable::geometryRead_data()
{
    // Points are compared as (x, y, 0, 0) and sizes as (0, 0, w, h); a null text is a missing
    // attribute.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRectF>("expected");
    QTest::newRow("blanks around numbers") << "point"
                                           << "QPointF( 3 , 4 )" << QRectF(3, 4, 0, 0);
    QTest::newRow("fraction") << "point"
                              << "QPointF(0.1, 2)" << QRectF(0.1, 2, 0, 0);
    // Texts with six significant digits remain readable, but the lost digits do not come back: the
    // result is 1234570, not 1234567.
    QTest::newRow("older six-digit form") << "point"
                                          << "QPointF(1.23457e+06, 0.5)" << QRectF(1234570, 0.5, 0, 0);
    // The result fits a reader that skips the length of its own prefix without comparing it.
    // "QPointF(" has eight characters and "QSizeF(" seven, so the 1 is skipped too; the first part
    // is then empty and gives 0, the second gives 2.
    QTest::newRow("other prefix is read by position") << "point"
                                                      << "QSizeF(1, 2)" << QRectF(0, 2, 0, 0);
    // A part that is no number becomes 0 on its own; the parts after it keep their places and
    // values.
    QTest::newRow("part that does not parse") << "point"
                                              << "QPointF(abc, 1)" << QRectF(0, 1, 0, 0);
    // Parts that are absent count as 0, and the row below shows that those beyond the expected
    // number are ignored.
    QTest::newRow("one part") << "point"
                              << "QPointF(5)" << QRectF(5, 0, 0, 0);
    QTest::newRow("five parts") << "rect"
                                << "QRectF(1, 2, 3, 4, 5)" << QRectF(1, 2, 3, 4);
    QTest::newRow("two parts of four") << "rect"
                                       << "QRectF(1, 2)" << QRectF(1, 2, 0, 0);
    QTest::newRow("nan") << "point"
                         << "QPointF(nan, 1)" << QRectF(0, 1, 0, 0);
    QTest::newRow("infinity") << "size"
                              << "QSizeF(inf, -inf)" << QRectF(0, 0, 0, 0);
    // Numbers outside the range of a double become 0, as nan and the infinities do, so no value
    // that is not finite gets into the geometry.
    QTest::newRow("overflow") << "rect"
                              << "QRectF(1e400, 2, -1e400, 4)" << QRectF(0, 2, 0, 4);
    QTest::newRow("shorter than its prefix") << "rect"
                                             << "Q" << QRectF(0, 0, 0, 0);
    QTest::newRow("size") << "size"
                          << "QSizeF(210, 297)" << QRectF(0, 0, 210, 297);
    // An empty attribute and a missing one must both give zeros for all three kinds. The kind goes
    // into the row name to keep the six names distinct.
    for (const char *kind : {"point", "size", "rect"}) {
        QTest::addRow("empty %s", kind) << kind << "" << QRectF(0, 0, 0, 0);
        QTest::addRow("missing %s", kind) << kind << QString() << QRectF(0, 0, 0, 0);
    }
}

// Each kind uses only its part of the expected rectangle: the top left corner for a point, the
// size for a size, the whole for a rectangle.
void TestStorable::geometryRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(QRectF, expected);
    QDomDocument document;
    const QDomElement element = elementWithAttribute(document, QStringLiteral("k"), text);
    if (kind == QLatin1String("point")) {
        QCOMPARE(Storable::loadPointFromElement(element, QStringLiteral("k")), expected.topLeft());
    } else if (kind == QLatin1String("size")) {
        const QSizeF size = Storable::loadSizeFromElement(element, QStringLiteral("k"));
        QCOMPARE(size, expected.size());
        // Catches a reader that falls back to a default QSizeF: that is -1 by -1 and invalid,
        // while the fallback wanted here is 0 by 0.
        QVERIFY(size.isValid());
    } else {
        QCOMPARE(Storable::loadRectFromElement(element, QStringLiteral("k")), expected);
    }
}

void TestStorable::numberPartsReadAsTheToolkitReadsThem_data()
{
    QTest::addColumn<QString>("part");
    for (const char *part : {"1.5",
                             " +1.5 ",
                             "-1.5",
                             "+-1",
                             "++1",
                             "--1",
                             "+",
                             "-",
                             ".5",
                             "5.",
                             "1e5",
                             "1E5",
                             "1e+05",
                             "1e-05",
                             "0x10",
                             "1 5",
                             "00012",
                             "1e",
                             "e5",
                             "-0",
                             "4.9406564584124654e-324",
                             "1e-400",
                             "1e400",
                             "nan",
                             "NaN",
                             "inf",
                             "-inf",
                             "infinity",
                             "0.1000000000000000055511151231257827021181583404541015625",
                             "1.00000000000000000000000000000000000000000000000000000000000000000000001"})
        QTest::newRow(part) << QString::fromLatin1(part);
    // These parts need UTF-16 literals and row names of their own, because the loop above uses one
    // narrow string for both.
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF11");
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0661");
    QTest::newRow("non-breaking space") << QStringLiteral("\u00a01");
}

void TestStorable::numberPartsReadAsTheToolkitReadsThem()
{
    QFETCH(QString, part);
    bool ok = false;
    const double reference = part.toDouble(&ok);
    const double expected = ok && std::isfinite(reference) ? reference : 0;
    QDomDocument document;
    const QDomElement element =
        elementWithAttribute(document, QStringLiteral("k"), QStringLiteral("QPointF(%1, 2)").arg(part));
    const QPointF point = Storable::loadPointFromElement(element, QStringLiteral("k"));
    // Bits are compared so that "-0" has to keep its sign and a long decimal has to round to the
    // same double.
    QCOMPARE(bitsOf(point.x()), bitsOf(expected));
    // The second part shows that an unreadable first part does not shift or spoil what follows it.
    QCOMPARE(point.y(), 2.0);
}

// Two fallbacks must be kept apart: a missing attribute gives the caller's default, while one that
// is present but unreadable gives transparent black, a valid colour.
void TestStorable::colorRead_data()
{
    QTest::addColumn<QString>("text"); // null: attribute missing
    QTest::addColumn<QColor>("defaultColor");
    QTest::addColumn<QColor>("expected");
    const QColor fallback(12, 34, 56);
    const QColor transparent = QColor::fromRgba(0);
    QTest::newRow("opaque blue") << "ff0000ff" << fallback << QColor(0, 0, 255);
    QTest::newRow("seven digits") << "a00ff00" << fallback << QColor(0, 255, 0, 10);
    QTest::newRow("upper-case digits") << "FF00FF00" << fallback << QColor(0, 255, 0);
    QTest::newRow("leading 0x") << "0xff0000ff" << fallback << QColor(0, 0, 255);
    // The size of the number decides, not the count of digits: the leading zero leaves 0xffffffff,
    // which fits. In the next row 0x1ffffffff needs 33 bits, so it counts as unreadable.
    QTest::newRow("nine digits within 32 bits") << "0ffffffff" << fallback << QColor(Qt::white);
    QTest::newRow("nine digits above 32 bits") << "1ffffffff" << fallback << transparent;
    QTest::newRow("number sign") << "#ff0000" << fallback << transparent;
    QTest::newRow("colour name") << "red" << fallback << transparent;
    QTest::newRow("present but empty") << "" << fallback << transparent;
    QTest::newRow("missing") << QString() << fallback << fallback;
    // An invalid default is handed back as it is rather than replaced by some valid colour.
    QTest::newRow("missing, invalid default") << QString() << QColor() << QColor();
}

void TestStorable::colorRead()
{
    QFETCH(QString, text);
    QFETCH(QColor, defaultColor);
    QFETCH(QColor, expected);
    QDomDocument document;
    const QDomElement element = elementWithAttribute(document, QStringLiteral("c"), text);
    const QColor color = Storable::loadColorFromElement(element, QStringLiteral("c"), defaultColor);
    // Validity is compared separately because an invalid QColor still returns a number from
    // rgba(), which could equal that of a valid colour.
    QCOMPARE(color.isValid(), expected.isValid());
    QCOMPARE(color.rgba(), expected.rgba());
}

void TestStorable::stringListRoundTrip_data()
{
    QTest::addColumn<QStringList>("list");
    QTest::newRow("empty") << QStringList();
    // A list of one empty string is not an empty list: the first writes one value element, the
    // second writes no list element at all.
    QTest::newRow("one empty string") << QStringList{QString()};
    QTest::newRow("several") << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b <&> \"c\"")};
    QTest::newRow("blanks kept") << QStringList{QStringLiteral("  two words  ")};
}

// Looks at the written document as well as the values read back, so a reader and writer that share
// a mistake about the structure do not pass unnoticed.
void TestStorable::stringListRoundTrip()
{
    QFETCH(QStringList, list);
    TestNode written;
    written.list = list;
    const QByteArray data = written.toXmlData(Storable::File);

    QDomDocument document;
    QVERIFY(document.setContent(data));
    const QDomElement listElement = document.documentElement().firstChildElement(QStringLiteral("list"));
    // An empty list must leave no element behind. The next line still works then, since
    // childElements() gives an empty list for a null node.
    QCOMPARE(listElement.isNull(), list.isEmpty());
    QCOMPARE(Storable::childElements(listElement).size(), list.size());

    TestNode read;
    QVERIFY(read.initFromData(data, Storable::File));
    QCOMPARE(read.list, list);
}

void TestStorable::stringListRead_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("expected");
    // The comment between the two values takes a place of its own as an empty string, so three
    // entries are expected and not two.
    QTest::newRow("comment between values")
        << "<r><list><value>a</value><!-- c --><value>b</value></list></r>" << QStringList{"a", "", "b"};
    QTest::newRow("missing element") << "<r><other><value>a</value></other></r>" << QStringList();
    // Only the first element of the given name is read; a second one is neither appended nor put
    // in its place.
    QTest::newRow("first of two lists")
        << "<r><list><value>1</value></list><list><value>2</value></list></r>" << QStringList{"1"};
    QTest::newRow("empty list element") << "<r><list/></r>" << QStringList();
}

void TestStorable::stringListRead()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, expected);
    QDomDocument document;
    QVERIFY(document.setContent(xml));
    QCOMPARE(Storable::loadStringListFromElement(document.documentElement(), QStringLiteral("list")),
             expected);
}

void TestStorable::childElements_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("tags");
    // Only direct children that are elements count, in document order: x lies inside b and is left
    // out, as are texts, the comment and the instruction.
    QTest::newRow("mixed content") << "<r>text<a/><!--c--><b><x/></b>tail<?pi d?><c/></r>"
                                   << QStringList{"a", "b", "c"};
    QTest::newRow("only text") << "<r>only text</r>" << QStringList();
    QTest::newRow("null node") << QString() << QStringList();
}

void TestStorable::childElements()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, tags);
    QDomDocument document;
    QDomNode node;
    // A null text leaves the node null, which must give an empty list as well.
    if (!xml.isNull()) {
        QVERIFY(document.setContent(xml));
        node = document.documentElement();
    }
    QStringList got;
    for (const QDomElement &element : Storable::childElements(node))
        got << element.tagName();
    QCOMPARE(got, tags);
}

// The names follow the XML rules: letters outside ASCII may start a name, but digits and hyphens
// may not, and blanks, markup and control characters are refused anywhere.
void TestStorable::appendChildElementChecksNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "value" << true;
    QTest::newRow("punctuation") << "_a-b.c9" << true;
    QTest::newRow("non-ASCII letters") << QStringLiteral("Straße") << true;
    QTest::newRow("blank") << "a b" << false;
    QTest::newRow("leading digit") << "1x" << false;
    QTest::newRow("leading hyphen") << "-x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("markup") << "x>y" << false;
    QTest::newRow("slash") << "a/b" << false;
    QTest::newRow("control character") << QStringLiteral("x\u0001") << false;
    QTest::newRow("non-character") << QStringLiteral("x\uFFFE") << false;
}

void TestStorable::appendChildElementChecksNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    XmlTree tree;
    const XmlElement parent = tree.createDocumentElement(QStringLiteral("p"));
    // An earlier sibling makes the count below meaningful: a refused name must leave exactly this
    // one child, an accepted one makes two.
    parent.appendChildElement(QStringLiteral("first"));

    LogCapture log;
    const XmlElement child = Storable::appendChildElement(parent, name);
    // A refusal is reported by a null element together with a warning, so a caller that builds
    // names from data has to check the result.
    QCOMPARE(!child.isNull(), valid);
    QCOMPARE(log.contains(QStringLiteral("invalid element name refused"), QtWarningMsg), !valid);
    if (valid) {
        QCOMPARE(child.tagName(), name);
        // The new element must belong to the tree of its parent, because elements are only handles
        // into a tree.
        QVERIFY(child.tree() == &tree);
    }
    const QDomElement written = tree.toDomDocument().documentElement();
    QCOMPARE(written.childNodes().size(), valid ? 2 : 1);
    if (valid)
        QCOMPARE(written.lastChildElement().tagName(), name);
}

void TestStorable::toXmlDataFraming_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("file") << int(Storable::File);
    QTest::newRow("clipboard") << int(Storable::Clipboard);
}

void TestStorable::toXmlDataFraming()
{
    QFETCH(int, mode);
    TestNode root;
    root.name = QStringLiteral("root");
    // Children must be allocated with new, since the destructor of the node that holds them
    // deletes them. Only the root may live on the stack.
    auto *child = new TestNode;
    auto *grandchild = new TestNode;
    child->children << grandchild;
    root.children << child;

    const QByteArray data = root.toXmlData(Storable::SaveMode(mode));
    const QList<QByteArray> lines = data.split('\n');
    // Makes sure that the lines indexed below exist before at() is called on them.
    QVERIFY(lines.size() > 5);
    QCOMPARE(lines.at(0), QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    QCOMPARE(lines.at(1), QByteArray("<!DOCTYPE Storable>"));
    // Each level is indented by four blanks, so the grandchild on the third level starts after
    // eight.
    QVERIFY(lines.at(2).startsWith("<TestNode "));
    QVERIFY(lines.at(3).startsWith("    <TestNode "));
    QVERIFY(lines.at(4).startsWith("        <TestNode "));
    // The mode has to be passed down unchanged through each level. The deepest node is the one
    // that shows it, both here and after reading.
    QCOMPARE(grandchild->savedMode, mode);

    TestNode read;
    QVERIFY(read.initFromData(data, Storable::SaveMode(mode)));
    QCOMPARE(read.depth(), 3);
    QCOMPARE(read.children.at(0)->children.at(0)->readMode, mode);
}

// The overloads of createDocumentRoot() for a DOM and for an XmlTree both make an element named
// "root". The second is used here to hold a storable written as its child, as on the clipboard.
void TestStorable::clipboardDocumentRoot()
{
    QDomDocument document;
    const QDomElement root = Storable::createDocumentRoot(document);
    QCOMPARE(root.tagName(), QStringLiteral("root"));
    QVERIFY(document.documentElement() == root);
    TestNode node;
    XmlTree tree;
    Storable::saveToChildElement(&node, Storable::createDocumentRoot(tree), Storable::Clipboard);
    QCOMPARE(node.savedMode, int(Storable::Clipboard));

    const QByteArray data = tree.toByteArray(1);
    QVERIFY2(data.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<root>\n <TestNode "),
             data.constData());
    // Unlike toXmlData(), a document begun this way carries the declaration but no document type.
    QVERIFY(!data.contains("DOCTYPE"));
}

// The class name serves as the tag name, so without one nothing can be written: toXmlData()
// returns no bytes and saveToChildElement() appends nothing.
void TestStorable::storableWithoutClassNameIsNotWritten()
{
    PlainStorable plain;
    QCOMPARE(plain.className(), QString());
    LogCapture log;
    QVERIFY(plain.toXmlData(Storable::File).isEmpty());

    XmlTree tree;
    Storable::saveToChildElement(&plain, tree.createDocumentElement(QStringLiteral("root")), Storable::File);
    QVERIFY(!tree.toDomDocument().documentElement().hasChildNodes());
    // One message for each of the two refused calls.
    QCOMPARE(log.countContaining(QStringLiteral("Storable::")), 2);
}

void TestStorable::treeWritesWhatTheDomWrites_data()
{
    QTest::addColumn<int>("indent");
    QTest::addColumn<QString>("text");
    // Combines the characters that need escaping, line breaks and a tab, the end mark of a
    // section, and characters that take two, three and four bytes in UTF-8.
    const QString special = QStringLiteral("a<b&c>d\"e'f\rg\nh\ti]]>j \u00e9\u4e2d\U0001F600");
    // An indent of -1 writes no line breaks at all, while 0 writes them without indentation, so
    // both need rows.
    for (int indent : {-1, 0, 1, 4}) {
        QTest::addRow("plain, indent %d", indent) << indent << QStringLiteral("plain");
        QTest::addRow("markup and breaks, indent %d", indent) << indent << special;
    }
}

// Elements, texts, sections and numbers as the DOM writer writes them (one attribute per element,
// whose order the DOM does not keep).
void TestStorable::treeWritesWhatTheDomWrites()
{
    QFETCH(int, indent);
    QFETCH(QString, text);
    const QString declaration = QStringLiteral("version=\"1.0\" encoding=\"utf-8\"");
    XmlTree tree;
    tree.setDeclaration(declaration);
    tree.setDocumentTypeName(QStringLiteral("Storable"));
    QDomDocument dom(QStringLiteral("Storable"));
    dom.appendChild(dom.createProcessingInstruction(QStringLiteral("xml"), declaration));

    const XmlElement root = tree.createDocumentElement(QStringLiteral("root"));
    QDomElement domRoot = dom.createElement(QStringLiteral("root"));
    dom.appendChild(domRoot);
    root.setAttribute(QStringLiteral("value"), text);
    domRoot.setAttribute(QStringLiteral("value"), text);
    // Adds the same element to both documents. The parameter is generic so that the type of the
    // value picks the setAttribute() overload on each side; converting first would hide
    // differences between 0.1 and 0.1f.
    const auto both = [&](const QString &name, const auto &value) {
        root.appendChildElement(name).setAttribute(QStringLiteral("v"), value);
        QDomElement element = dom.createElement(name);
        element.setAttribute(QStringLiteral("v"), value);
        domRoot.appendChild(element);
    };
    both(QStringLiteral("double"), 0.1);
    both(QStringLiteral("large"), 1e300);
    both(QStringLiteral("float"), 0.1f);
    both(QStringLiteral("int"), -7);
    // This value exceeds the largest signed 32-bit number, 2147483647, and the one below needs 64
    // bits. A conversion to int on the way would change both.
    both(QStringLiteral("uint"), 4000000000u);
    both(QStringLiteral("long"), qlonglong(-9000000000));
    both(QStringLiteral("bool"), true);

    const XmlElement empty = root.appendChildElement(QStringLiteral("empty"));
    domRoot.appendChild(dom.createElement(QStringLiteral("empty")));
    Q_UNUSED(empty);
    root.appendChildElement(QStringLiteral("text")).appendText(text);
    QDomElement domText = dom.createElement(QStringLiteral("text"));
    domText.appendChild(dom.createTextNode(text));
    domRoot.appendChild(domText);
    const QString sectionText = QStringLiteral("x < y & z");
    root.appendChildElement(QStringLiteral("section")).appendCDataSection(sectionText);
    QDomElement domSection = dom.createElement(QStringLiteral("section"));
    domSection.appendChild(dom.createCDATASection(sectionText));
    domRoot.appendChild(domSection);
    // Mixed content: no line break or indentation next to a text.
    const XmlElement mixed = root.appendChildElement(QStringLiteral("mixed"));
    mixed.appendText(QStringLiteral("before"));
    mixed.appendChildElement(QStringLiteral("inner")).appendChildElement(QStringLiteral("deeper"));
    mixed.appendText(QStringLiteral("after"));
    QDomElement domMixed = dom.createElement(QStringLiteral("mixed"));
    domMixed.appendChild(dom.createTextNode(QStringLiteral("before")));
    QDomElement inner = dom.createElement(QStringLiteral("inner"));
    inner.appendChild(dom.createElement(QStringLiteral("deeper")));
    domMixed.appendChild(inner);
    domMixed.appendChild(dom.createTextNode(QStringLiteral("after")));
    domRoot.appendChild(domMixed);

    // Compares the tree's own writer with the DOM's. The line below then checks that converting
    // the tree into a DOM loses nothing.
    QCOMPARE(QString::fromUtf8(tree.toByteArray(indent)), QString::fromUtf8(dom.toByteArray(indent)));
    QCOMPARE(tree.toDomDocument().toByteArray(indent), dom.toByteArray(indent));
}

// Documents built as a DOM (settings, exported configuration) are cleaned before they are written:
// comments, instructions, element and attribute names that could not be read back.
void TestStorable::domDocumentsAreCleanedBeforeWriting()
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    document.appendChild(root);
    // Two hyphens may not stand inside an XML comment, nor one directly before its end. In the
    // same way, the "?>" of the instruction below would end it early.
    root.appendChild(document.createComment(QStringLiteral("a--b-")));
    root.appendChild(document.createProcessingInstruction(QStringLiteral("pi"), QStringLiteral("x?>y")));
    QDomElement kept = document.createElement(QStringLiteral("kept"));
    kept.setAttribute(QStringLiteral("a b"), QStringLiteral("v"));
    // The name is valid but the value holds a control character. The attribute must stay and lose
    // only that character, giving "xy".
    kept.setAttribute(QStringLiteral("ok"), QStringLiteral("x\u0001y"));
    root.appendChild(kept);
    root.appendChild(document.createElement(QStringLiteral("1x")));
    QDomElement section = document.createElement(QStringLiteral("section"));
    // Written as it is, the "]]>" would end the section and leave the "b" outside it. The text
    // read back must still be whole.
    section.appendChild(document.createCDATASection(QStringLiteral("a]]>b")));
    root.appendChild(section);

    LogCapture log;
    const QByteArray data = Storable::serializeDocument(document, 4);
    QVERIFY(log.contains(QStringLiteral("element with invalid name left out"), QtWarningMsg));
    QVERIFY(log.contains(QStringLiteral("attribute with invalid name left out"), QtWarningMsg));
    QDomDocument read;
    // The successful parse is itself the check for the comment and the instruction, whose contents
    // are not looked at further.
    QVERIFY2(Storable::parseDocument(data, &read), data.constData());
    const QDomElement readKept = read.documentElement().firstChildElement(QStringLiteral("kept"));
    QCOMPARE(readKept.attributes().size(), 1);
    QCOMPARE(readKept.attribute(QStringLiteral("ok")), QStringLiteral("xy"));
    QVERIFY(read.documentElement().firstChildElement(QStringLiteral("1x")).isNull());
    QCOMPARE(read.documentElement().firstChildElement(QStringLiteral("section")).text(),
             QStringLiteral("a]]>b"));
}

// Texts of arbitrary code units (markup, controls, surrogates, non-characters) in an attribute, a
// text and a CDATA section read back as themselves without the characters XML forbids.
void TestStorable::randomTextsReadBack()
{
    // The fixed seed makes each run produce the same texts, so a failing round can be repeated.
    QRandomGenerator random(20261227);
    // 0xD83D and 0xDE00 are the halves of U+1F600. Drawn singly, they turn up both as pairs and
    // alone; 0xDC00 is a second low half, and 0xFFFE and 0xFFFF are non-characters.
    const char16_t pool[] = {u'a', u'<', u'>', u'&',   u'"',   u'\'',  u']',   u'\t',  u'\n',  u'\r',
                             0x01, 0x1F, 0xE9, 0x4E2D, 0xD83D, 0xDE00, 0xDC00, 0xFFFE, 0xFFFF, 0xFFFD};
    for (int round = 0; round < 300; ++round) {
        QString text;
        // The upper bound is exclusive, so lengths run from 1 to 23.
        const int length = int(random.bounded(1, 24));
        for (int i = 0; i < length; ++i)
            text.append(QChar(pool[random.bounded(int(std::size(pool)))]));
        QString expected;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            // A high half followed by a low one is a single character and is kept as a pair; the
            // extra step skips its second half. A half on its own matches neither branch and is
            // dropped. For example, 0x01, a, 0xD83D, < leaves "a<".
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
                expected.append(text.mid(i, 2));
                ++i;
            } else if (c == u'\t' || c == u'\n' || c == u'\r' || (c >= 0x20 && c < 0xD800) ||
                       (c >= 0xE000 && c < 0xFFFE)) {
                expected.append(QChar(c));
            }
        }
        XmlTree tree;
        const XmlElement root = tree.createDocumentElement(QStringLiteral("r"));
        root.setAttribute(QStringLiteral("v"), text);
        // The brackets keep the text from being empty or made of blanks alone, which a DOM reader
        // may drop.
        root.appendChildElement(QStringLiteral("t"))
            .appendText(QStringLiteral("[") + text + QStringLiteral("]"));
        root.appendChildElement(QStringLiteral("c")).appendCDataSection(text);
        // Each third round is written compactly and the others indented, since indentation must
        // not get into the texts.
        const QByteArray data = tree.toByteArray(round % 3 == 0 ? -1 : 4);
        QDomDocument read;
        QVERIFY2(Storable::parseDocument(data, &read), data.toHex().constData());
        const QDomElement element = read.documentElement();
        QCOMPARE(element.attribute(QStringLiteral("v")), expected);
        QCOMPARE(element.firstChildElement(QStringLiteral("t")).text(),
                 QStringLiteral("[") + expected + QStringLiteral("]"));
        // A section cannot escape a carriage return: the reader ends its lines with line feeds.
        QString sectionText = expected;
        // The pair has to be replaced first. Taking single carriage returns first would turn each
        // pair into two line feeds instead of one.
        sectionText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
            .replace(QLatin1Char('\r'), QLatin1Char('\n'));
        // A section left with nothing but blanks is not compared; the other texts must match in
        // full.
        if (!expected.trimmed().isEmpty())
            QCOMPARE(element.firstChildElement(QStringLiteral("c")).text(), sectionText);
    }
}

void TestStorable::documentsReadInParts_data()
{
    QTest::addColumn<QByteArray>("data");
    // One sample with empty, nested and repeated elements, escaped text, a comment, a section
    // holding a false tag, an instruction and mixed text.
    const QByteArray children = "<a x=\"1\"><b/><c>text &amp; more</c><b/></a><e/><!-- c --><f>"
                                "<![CDATA[<not an element>]]></f><?pi data?><g y=\"&lt;&gt;\">t<h/>u</g>";
    QTest::newRow("compact") << QByteArray("<root k=\"v\">" + children + "</root>");
    QTest::newRow("declaration, document type, indented") << QByteArray(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE Storable>\n<root k=\"v\">\n <a x=\"1\">\n  "
        "<b/>\n  <c>text</c>\n </a>\n <e/>\n <f>\n  <g/>\n </f>\n</root>\n");
    QTest::newRow("root without children") << QByteArray("<root k=\"v\"/>");
    // The entity stands for two children, so the root has three to hand over although only one is
    // spelled out.
    QTest::newRow("internal subset") << QByteArray(
        "<!DOCTYPE root [<!ENTITY two \"<a/><a/>\">]><root k=\"v\">&two;<e/></root>");
}

// Reading one child at a time hands over the same elements as the DOM of the whole document.
void TestStorable::documentsReadInParts()
{
    QFETCH(QByteArray, data);
    QDomDocument whole;
    QVERIFY(Storable::parseDocument(data, &whole));
    QStringList expected;
    // Each child is saved as compact text, so the later comparison covers its attributes, texts
    // and descendants and not just its name.
    for (const QDomElement &child : Storable::childElements(whole.documentElement())) {
        QString text;
        QTextStream stream(&text);
        child.save(stream, -1);
        expected.append(text);
    }
    QStringList read;
    QString rootName;
    int ends = 0;
    // The first function gets the root with its attributes and returns true, the second gets each
    // child of the root in document order, and the last is called once at the end.
    QVERIFY(Storable::readDocumentInParts(
        data,
        [&](const QDomElement &root) {
            rootName = root.tagName() + QLatin1Char(' ') + root.attribute(QStringLiteral("k"));
            return true;
        },
        [&](const QDomElement &child) {
            QString text;
            QTextStream stream(&text);
            child.save(stream, -1);
            read.append(text);
        },
        [&](const QDomElement &) { ++ends; }));
    QCOMPARE(rootName, QStringLiteral("root v"));
    QCOMPARE(read, expected);
    QCOMPARE(ends, 1);
}

void TestStorable::writerOutputAlwaysReadsBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readBack");
    // The four forbidden characters disappear, and the "]]>" must come through although a section
    // cannot hold it directly.
    QTest::newRow("forbidden characters")
        << QStringLiteral("a\u0001b\u000Bc\uFFFEd\uFFFF]]>e") << QStringLiteral("abcd]]>e");
    QTest::newRow("unpaired surrogates")
        << (QStringLiteral("x") + QChar(0xD800) + "y" + QChar(0xDC00)) << QStringLiteral("xy");
    // The end mark occurs twice here, the second time among further brackets, so handling only the
    // first occurrence is not enough.
    QTest::newRow("terminator twice") << QStringLiteral("]]>]]]]>>") << QStringLiteral("]]>]]]]>>");
    // Dropped characters must not join a terminator of their own.
    QTest::newRow("control inside a terminator") << QStringLiteral("]]\u0001>") << QStringLiteral("]]>");
    QTest::newRow("surrogate inside a terminator")
        << (QStringLiteral("]]") + QChar(0xD800) + ">") << QStringLiteral("]]>");
    QTest::newRow("allowed characters kept") << QStringLiteral("tab\tline\nsmile \U0001F600 \u00e9 <&>\"'")
                                             << QStringLiteral("tab\tline\nsmile \U0001F600 \u00e9 <&>\"'");
}

void TestStorable::writerOutputAlwaysReadsBack()
{
    QFETCH(QString, text);
    QFETCH(QString, readBack);
    TestNode written;
    // The same text goes through four places with different escaping rules: an attribute, a
    // section, a text node and the values of a list.
    written.name = text;
    written.note = text;    // a CDATA section
    written.caption = text; // a text node
    written.list = QStringList{text};
    // Both names contain a blank. The element is refused when it is appended and the attribute
    // left out on writing; neither may keep the rest from being written and read back.
    written.dataTag = QStringLiteral("a b");
    written.rawAttribute = QStringLiteral("a b");

    LogCapture log;
    const QByteArray data = written.toXmlData(Storable::File);
    QVERIFY(!data.isEmpty());
    QVERIFY(log.contains(QStringLiteral("invalid element name refused"), QtWarningMsg));
    QVERIFY(log.contains(QStringLiteral("attribute with invalid name left out"), QtWarningMsg));

    TestNode read;
    QVERIFY2(read.initFromData(data, Storable::File), data.constData());
    QCOMPARE(read.name, readBack);
    QCOMPARE(read.note, readBack);
    QCOMPARE(read.caption, readBack);
    QCOMPARE(read.list, QStringList{readBack});
}

void TestStorable::initFromDataRefusesBadInput_data()
{
    QTest::addColumn<QByteArray>("data");
    TestNode valid;
    valid.name = QStringLiteral("valid");
    valid.children << new TestNode;
    const QByteArray whole = valid.toXmlData(Storable::File);
    // Half of a valid document ends before its root is closed, so the reader has already seen good
    // content when it fails.
    QTest::newRow("cut off in the middle") << whole.left(whole.size() / 2);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not XML") << QByteArray("just text");
    QTest::newRow("mismatched tags") << QByteArray("<TestNode><a></b></TestNode>");
    QTest::newRow("two root elements") << QByteArray("<TestNode/><TestNode/>");
    QTest::newRow("entities without end") << entityBomb();
    // The two entities refer to each other, so expanding them would not end.
    QTest::newRow("self-referencing entity")
        << QByteArray("<!DOCTYPE r [<!ENTITY a \"&b;\"><!ENTITY b \"&a;\">]><TestNode name=\"&a;\"/>");
    QTest::newRow("nested one level too deep") << nested(Storable::MaximumNestingDepth + 1);
    // So many levels could exhaust the stack of code that descends recursively, so the depth has
    // to be noticed before any such step.
    QTest::newRow("nested very deep") << nested(200000);
    // The nodes themselves are just within the limit; the empty elements inside the innermost one
    // are one level beyond it.
    QTest::newRow("empty elements one level too deep") << nested(Storable::MaximumNestingDepth, true);
    QTest::newRow("nested too deep through an entity")
        << nestedThroughEntity(Storable::MaximumNestingDepth + 1);
}

void TestStorable::initFromDataRefusesBadInput()
{
    QFETCH(QByteArray, data);
    TestNode node;
    // The values are set before the attempt, so the checks at the end can show that a refused
    // document changes nothing.
    fillKnownValues(node);
    LogCapture log;
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!node.initFromData(data, Storable::File));
    // A time limit, because a reader that expanded the entities in full would also fail in the
    // end, only far too late.
    QVERIFY2(timer.elapsed() < 5000, "refusing took too long");

    // The message must name the line and column of the error. It is expected as information, not
    // as a warning.
    static const QRegularExpression line(
        QStringLiteral("^Error when reading document data (.+) at line (\\d+) column (\\d+)$"));
    bool found = false;
    for (const LogCapture::Line &l : log.lines())
        found = found || (l.type == QtInfoMsg && line.match(l.text).hasMatch());
    QVERIFY2(found, qPrintable(log.texts().join('\n')));
    QCOMPARE(node.name, QStringLiteral("before"));
    QCOMPARE(node.pos, QPointF(7, 8));
    QCOMPARE(node.color, QColor(10, 20, 30));
    QVERIFY(node.children.isEmpty());
}

void TestStorable::initFromDataAcceptsReadableInput_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("depth");
    // The name of the root element is not compared with the class of the reading object. Its
    // attributes are read all the same, and with the child the depth is 2.
    QTest::newRow("foreign root name") << QByteArray("<Other name=\"x\"><TestNode/></Other>") << "x" << 2;
    // The two bytes are not valid UTF-8, and each is replaced by U+FFFD instead of failing the
    // document. The literal is split because the b would otherwise be taken as another digit of
    // the hexadecimal escape.
    QTest::newRow("not UTF-8") << QByteArray("<TestNode name=\"a\xff\xfe"
                                             "b\"/>")
                               << QStringLiteral("a\uFFFD\uFFFDb") << 1;
    QTest::newRow("nested as deep as allowed")
        << nested(Storable::MaximumNestingDepth) << "0" << Storable::MaximumNestingDepth;
    // The empty elements reach the limit here, but they become no nodes, so the depth of the nodes
    // is one less than the limit.
    QTest::newRow("as deep, with markup that opens no element")
        << nested(Storable::MaximumNestingDepth - 1, true) << "0" << Storable::MaximumNestingDepth - 1;
    QTest::newRow("as deep, through an entity")
        << nestedThroughEntity(Storable::MaximumNestingDepth) << "0" << Storable::MaximumNestingDepth;
}

void TestStorable::initFromDataAcceptsReadableInput()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, name);
    QFETCH(int, depth);
    TestNode node;
    LogCapture log;
    QVERIFY(node.initFromData(data, Storable::File));
    QCOMPARE(node.name, name);
    QCOMPARE(node.depth(), depth);
    // The unknown "empty" elements may still leave debug messages. What must not appear is a
    // warning from Storable, which would mean that part of the document was given up.
    QVERIFY2(!log.contains(QStringLiteral("Storable::"), QtWarningMsg), qPrintable(log.texts().join('\n')));
}

void TestStorable::externalEntitiesAreNotFetched()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The file really exists, so a reader that followed the entity would put its content into the
    // caption.
    QFile secret(dir.filePath(QStringLiteral("secret.txt")));
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET-CONTENT");
    secret.close();
    const QByteArray url = QUrl::fromLocalFile(secret.fileName()).toEncoded();
    const QByteArray data = "<!DOCTYPE TestNode [<!ENTITY x SYSTEM \"" + url +
                            "\">]><TestNode name=\"n\"><caption>[&x;]</caption></TestNode>";
    TestNode node;
    // The result is ignored on purpose: refusing the document and reading it without the entity
    // are both accepted, as long as the content stays out.
    node.initFromData(data, Storable::File);
    QVERIFY(!node.caption.contains(QStringLiteral("SECRET")));
}

void TestStorable::childProtocolOnWorkerThread()
{
    // Holds one child for each outcome: claimed by tag, created but not adopted, of an unknown
    // class, and adopted, both as the class itself and as a derived one.
    const QByteArray data = "<TestNode name=\"root\">"
                            "<note>kept by tag</note>"
                            "<TestStray/>"
                            "<Mystery><TestNode name=\"inside unknown\"/></Mystery>"
                            "<TestNode name=\"a\"><TestNode name=\"a1\"/></TestNode>"
                            "<TestNodeBig name=\"b\"/>"
                            "</TestNode>";
    const int strayBefore = TestStray::alive;
    TestNode root;
    LogCapture log;
    bool ok = false;
    // The root is created on the application's thread and only the reading runs on the worker. The
    // function uses local variables by reference, so the worker must have finished before they go
    // out of scope.
    std::unique_ptr<QThread> worker(QThread::create([&] { ok = root.initFromData(data, Storable::File); }));
    worker->start();
    // The application's thread is blocked here, so reading must not wait for its event loop; it
    // would not finish within the ten seconds.
    QVERIFY(worker->wait(10000));
    QVERIFY(ok);

    QCOMPARE(root.note, QStringLiteral("kept by tag"));
    // Only "a" and "b" are adopted. The node inside the unknown element is skipped along with it
    // rather than moved up to the root.
    QCOMPARE(root.children.size(), 2);
    QCOMPARE(root.children.at(0)->name, QStringLiteral("a"));
    QCOMPARE(root.children.at(0)->children.at(0)->name, QStringLiteral("a1"));
    QCOMPARE(root.children.at(1)->metaObject()->className(), "TestNodeBig");
    for (TestNode *child : {root.children.at(0), root.children.at(0)->children.at(0), root.children.at(1)}) {
        // Two separate checks: the child belonged to the application's thread when its reading
        // started, and it still does afterwards.
        QCOMPARE(child->threadAtRead, qApp->thread());
        QCOMPARE(child->thread(), qApp->thread());
    }

    // The object that was not adopted must have been deleted by the reader, since nobody else
    // holds a pointer to it.
    QCOMPARE(TestStray::alive, strayBefore);
    QVERIFY(log.texts().contains(QStringLiteral(
        "Storable::appendInitFromNodeStorableChild - unused child node object: \"TestStray\"")));
    QVERIFY(log.texts().contains(QStringLiteral("Unknown Model class: \"Mystery\"")));
    QVERIFY(!log.contains(QStringLiteral("\"note\"")));
}

void TestStorable::childProtocolStopsAtNestingBound()
{
    // Built in memory, so that only the child protocol stands between the tree and the stack.
    const int levels = 3 * Storable::MaximumNestingDepth;
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("TestNode"));
    document.appendChild(parent);
    // Starts at 1 because the root is already the first level, which makes three times the allowed
    // number in all.
    for (int i = 1; i < levels; ++i) {
        QDomElement element = document.createElement(QStringLiteral("TestNode"));
        parent.appendChild(element);
        parent = element;
    }
    const int aliveBefore = TestNode::alive;
    // The second pass shows that stopping at the bound leaves no count behind: a nesting counter
    // that was not reset would make the next reading stop too early.
    for (int pass = 0; pass < 2; ++pass) {
        LogCapture log;
        TestNode root;
        // Called directly, because initFromData() would refuse a document this deep before the
        // child protocol ran.
        root.initFromNode(document.documentElement(), Storable::File);
        QCOMPARE(root.depth(), Storable::MaximumNestingDepth);
        // One message for the whole tree: the part below the bound is dropped at once and not
        // reported level by level.
        QCOMPARE(log.countContaining(QStringLiteral("nested deeper than")), 1);
    }
    // Each root went with its pass, so any difference here is a node that was created but left
    // without an owner.
    QCOMPARE(TestNode::alive, aliveBefore);
}

void TestStorable::attributeDocuments_data()
{
    QTest::addColumn<QString>("tagName");
    QTest::addColumn<QString>("expectedTag");
    QTest::newRow("empty tag") << ""
                               << "root";
    QTest::newRow("style tag") << "DefaultTextItemStyle"
                               << "DefaultTextItemStyle";
}

void TestStorable::attributeDocuments()
{
    QFETCH(QString, tagName);
    QFETCH(QString, expectedTag);
    // Mixes types that have a text form with two that have none. The latter must still give
    // attributes, only with empty values.
    const QMap<QString, QVariant> map{
        {QStringLiteral("fontFamily"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("fontSize"), 12},
        {QStringLiteral("opacity"), 0.5},
        {QStringLiteral("bold"), true},
        {QStringLiteral("offset"), QVariant::fromValue(QPointF(1, 2))}, // no text form
        {QStringLiteral("none"), QVariant()},
    };
    QDomElement element = Storable::createAttributeDocument(map, tagName);

    // The toolkit's document goes with the function; the element stays usable on its own.
    QCOMPARE(element.tagName(), expectedTag);
    // The element must stand alone, with no declaration or other node in front of it.
    QVERIFY(element.previousSibling().isNull());
    QCOMPARE(element.attributes().count(), map.size());
    // The default "<missing>" is needed because an absent attribute would otherwise read as an
    // empty string, just like those of "offset" and "none".
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        QCOMPARE(element.attribute(it.key(), QStringLiteral("<missing>")), it.value().toString());
    QCOMPARE(element.attribute(QStringLiteral("offset"), QStringLiteral("<missing>")), QString());

    QDomDocument other;
    // A child element must not affect the map, which is made from the attributes alone.
    element.appendChild(other.createElement(QStringLiteral("ignored")));
    const QMap<QString, QVariant> back = Storable::attributesToMap(element);
    // QMap keeps its keys sorted, so the order of the attributes does not matter. The values are
    // then compared as text, since an attribute does not keep the type.
    QCOMPARE(back.keys(), map.keys());
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        QCOMPARE(back.value(it.key()).toString(), it.value().toString());
}

void TestStorable::registryCreatesExactClass_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("base") << "TestNode";
    QTest::newRow("derived with the base's name as prefix") << "TestNodeBig";
}

void TestStorable::registryCreatesExactClass()
{
    QFETCH(QString, name);
    // The caller owns the object returned, which has no parent to delete it.
    std::unique_ptr<Storable> object(Storable::createFromClassName(name));
    QVERIFY(object);
    auto *node = dynamic_cast<TestNode *>(object.get());
    QVERIFY(node);
    // The cast above also succeeds for a derived class, so the exact class name has to be compared
    // to tell TestNode and TestNodeBig apart.
    QCOMPARE(QString::fromLatin1(node->metaObject()->className()), name);
    QCOMPARE(object->className(), name);
    QVERIFY(!node->parent());
    QVERIFY(!node->defaultsRan);
    std::unique_ptr<Storable> again(Storable::createFromClassName(object->className()));
    // Each class has a single meta-object, so equal pointers mean the same class. The name an
    // object reports must lead back to that class.
    QCOMPARE(dynamic_cast<QObject *>(again.get())->metaObject(), node->metaObject());
}

// Names must match in full: no change of case, no trimming, and no match on a shared beginning,
// whether the given name is shorter or longer.
void TestStorable::registryRefusesUnknownNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "testnode";
    QTest::newRow("trailing blank") << "TestNode ";
    QTest::newRow("prefix") << "TestNod";
    QTest::newRow("longer") << "TestNodeBigger";
    QTest::newRow("empty") << "";
}

void TestStorable::registryRefusesUnknownNames()
{
    QFETCH(QString, name);
    LogCapture log;
    QVERIFY(!Storable::createFromClassName(name));
    // Comparing the whole list makes sure that the refusal leaves exactly this message and no
    // other.
    QCOMPARE(log.texts(), QStringList{QStringLiteral("Unknown Model class: \"%1\"").arg(name)});
    QCOMPARE(log.lines().at(0).type, QtDebugMsg);
}

void TestStorable::registryRefusesBadRegistrations()
{
    LogCapture log;
    // The name is already taken since initTestCase(), and a second registration does not replace
    // the first.
    QVERIFY(!Storable::registerClass<TestNode>());
    // The name becomes a tag when the object is written, so one containing a blank is refused even
    // though the class itself is fine.
    QVERIFY(!Storable::registerClass<TestStray>(QStringLiteral("a b")));
    QVERIFY(!Storable::registerConstructor(QStringLiteral("Nothing"), nullptr));
    QCOMPARE(log.countContaining(QStringLiteral("Storable::registerConstructor")), 3);
    const QStringList names = Storable::registeredClassNames();
    // The refused calls must leave the earlier entries in place, including the one for TestStray,
    // whose second name was refused.
    for (const char *name : {"TestNode", "TestNodeBig", "TestStray"})
        QVERIFY(names.contains(QLatin1String(name)));
    QVERIFY(!names.contains(QStringLiteral("a b")));
    QVERIFY(!names.contains(QStringLiteral("Nothing")));
}

// The generated file is included below because the classes with Q_OBJECT are declared in a source
// file and not in a header.
VELMORA_TEST_MAIN(TestStorable)
#include "tst_storable.moc"
