// The project design style: start values, the five undoable setters with their texts, the colour
// of one page part set as one step, the XML form with its defaults and bounds, and the defaults
// of a new project's style from its product.
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"
#include "WrittenXml.h"

#include "core/Storable.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"

#include <QUndoStack>

#include <memory>

using namespace velmora::test;
using DataTypes::BackgroundPosition;

namespace {

// A valid colour with alpha 0. It is not equal to a default QColor(), which is invalid, and the
// tests depend on that difference.
const QColor kTransparent = QColor::fromRgba(0);

// A QVariant column accepts only a QVariant, so the rows wrap their values here. The exact type is
// kept, which matters when the property is compared later.
template <typename T> QVariant v(const T &value)
{
    return QVariant::fromValue(value);
}

// Positions that are not listed stay out of the map. That is not the same as transparent:
// backgroundColorAt() answers white for a missing position.
BackgroundColorMap colours(std::initializer_list<std::pair<BackgroundPosition, QColor>> entries)
{
    BackgroundColorMap map;
    for (const auto &[position, colour] : entries)
        map.insert(position, colour);
    return map;
}

// The caller supplies the document, so the tree the element belongs to stays alive while it is
// read. Without attributes the element stands for a file that leaves every value to its default.
QDomElement element(QDomDocument &document, const QVariantMap &attributes = {})
{
    QDomElement node = document.createElement(QStringLiteral("ProjectDesignStyle"));
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        node.setAttribute(it.key(), it.value().toString());
    document.appendChild(node);
    return node;
}

// Reads a style that has no parent project. An attribute that is left out gets its default, while
// one that is present but empty is still parsed; readFontSize_data() shows the difference.
std::unique_ptr<ProjectDesignStyle> read(const QVariantMap &attributes)
{
    QDomDocument document;
    auto style = std::make_unique<ProjectDesignStyle>();
    style->initFromNode(element(document, attributes), Storable::File);
    return style;
}

// The counterpart of read(). The map sorts the attributes by name, so comparing two results does
// not depend on the order in which they were written.
QVariantMap written(ProjectDesignStyle &style)
{
    const QDomDocument document =
        velmora::test::writtenDocument(&style, Storable::File, QStringLiteral("ProjectDesignStyle"));
    const QDomElement node = document.documentElement();
    QVariantMap map;
    const QDomNamedNodeMap attributes = node.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        map.insert(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    return map;
}

// Both values go into the XML text without escaping, so they must not contain quotes or markup
// characters. Null means that the text could not be parsed.
std::unique_ptr<Product> productWith(const QString &type, const QString &sort)
{
    const QString xml =
        QStringLiteral(R"(<product id="p" productgroup="g" marketingType="m" type="%1" sort="%2"/>)")
            .arg(type, sort);
    QDomDocument document;
    if (!Storable::parseDocument(xml.toUtf8(), &document))
        return nullptr;
    return std::make_unique<Product>(document.documentElement(), QStringLiteral("p"));
}

// The positions the loops run through. The tests that expect a map of size 4 count on a style
// storing one entry for each of them.
const QList<BackgroundPosition> kPositions{DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage,
                                           DataTypes::Spine};

} // namespace

class TestProjectDesignStyle : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void startValues();
    void setters_data();
    void setters();
    void fontSizeSetter();
    void colourMapStoredDirectlyIsReportedWithoutValues();

    void backgroundColorAt();
    void setBackgroundColorAt_data();
    void setBackgroundColorAt();
    void setBackgroundColorAtInAProjectIsOneStep();

    void elementWithoutAttributes();
    void readFontSize_data();
    void readFontSize();
    void readColours_data();
    void readColours();
    void writeAndReadAgain();

    void initForProduct_data();
    void initForProduct();
    void flatSheetKinds_data();
    void flatSheetKinds();
    void usesOwnProperty();

private:
    // installTranslator() does not take ownership, so the translator is a member and lives as long
    // as the test object.
    PairTranslator mTranslator;
};

void TestProjectDesignStyle::initTestCase()
{
    // Registers the texts that setters() expects on the undo stack. Comparing with a marker shows
    // that a text went through translation in the right context and was not used as it is.
    for (const char *text : {"BackgroundColorMode changed", "FontFamily changed", "FontSize changed",
                             "TextColor changed", "backgroundColor changed"})
        mTranslator.map("ProjectDesignStyle", text);
    QCoreApplication::installTranslator(&mTranslator);
}

// A new style has no font family, no valid text colour and an empty colour map. The usual values,
// such as Arial and black, come only from initFromNode() or initForProduct().
void TestProjectDesignStyle::startValues()
{
    ProjectDesignStyle style;
    QCOMPARE(style.backgroundColorMode(), 0);
    QCOMPARE(style.fontSize(), 12.0);
    QVERIFY(style.fontFamily().isEmpty());
    QVERIFY(!style.textColor().isValid());
    QVERIFY(style.backgroundColor().isEmpty());
    QVERIFY(!style.project());
}

// Each row goes from a to b and back by undo, so the two values must differ. The text is the one
// expected for the undo step.
void TestProjectDesignStyle::setters_data()
{
    QTest::addColumn<PropertyKeyType>("key");
    QTest::addColumn<QVariant>("a");
    QTest::addColumn<QVariant>("b");
    QTest::addColumn<QString>("text");

    QTest::newRow("backgroundColorMode")
        << PropertyKey::backgroundColorMode << v(0) << v(1) << "BackgroundColorMode changed";
    // The names differ only in case, which must still count as a change.
    QTest::newRow("fontFamily") << PropertyKey::fontFamily << v(QStringLiteral("Arial"))
                                << v(QStringLiteral("arial")) << "FontFamily changed";
    // The setter takes 0.5 as it is, although the same size read from a file becomes 1.
    QTest::newRow("fontSize") << PropertyKey::fontSize << v(12.0) << v(0.5) << "FontSize changed";
    QTest::newRow("textColor") << PropertyKey::textColor << v(QColor(Qt::black)) << v(QColor(Qt::red))
                               << "TextColor changed";
    // The second map keeps the first entry and adds one, so the comparison has to cover the whole
    // map.
    QTest::newRow("backgroundColor") << PropertyKey::backgroundColor
                                     << v(colours({{DataTypes::FullPage, Qt::white}}))
                                     << v(colours(
                                            {{DataTypes::FullPage, Qt::white}, {DataTypes::Spine, Qt::red}}))
                                     << "backgroundColor changed";
}

void TestProjectDesignStyle::setters()
{
    QFETCH(PropertyKeyType, key);
    QFETCH(QVariant, a);
    QFETCH(QVariant, b);
    QFETCH(QString, text);

    // Stands in for a project: it supplies the undo stack that the style reaches through its
    // observer parent.
    TestRoot root;
    root.connectToRoot();
    auto *style = new ProjectDesignStyle;
    PropertyObserver::setObserverParent(style, &root);
    // Setting the start value must not be recorded; otherwise the count below would begin at 1.
    root.suspendUndo();
    // setProperty() returns true only for a declared property, so this also checks that the key's
    // name matches one.
    QVERIFY(style->setProperty(key.name(), a));
    root.resumeUndo();

    QVERIFY(style->setProperty(key.name(), b));
    QCOMPARE(root.undoStack()->count(), 1);
    QCOMPARE(root.undoStack()->text(0), PairTranslator::marker("ProjectDesignStyle", text));
    QCOMPARE(style->property(key.name()), b);

    // Setting the same value again is accepted but adds no undo step.
    QVERIFY(style->setProperty(key.name(), b));
    QCOMPARE(root.undoStack()->count(), 1);

    root.undoStack()->undo();
    QCOMPARE(style->property(key.name()), a);
}

// Setting the current value of 12 adds no step, while 0.5 and -2 add one each, which makes 2. The
// setter keeps even a negative size; limits apply only when a file is read.
void TestProjectDesignStyle::fontSizeSetter()
{
    TestRoot root;
    root.connectToRoot();
    auto *style = new ProjectDesignStyle;
    PropertyObserver::setObserverParent(style, &root);
    style->setFontSize(12.0); // the start value
    QCOMPARE(root.undoStack()->count(), 0);
    style->setFontSize(0.5);
    QCOMPARE(style->fontSize(), 0.5);
    style->setFontSize(-2);
    QCOMPARE(style->fontSize(), -2.0);
    QCOMPARE(root.undoStack()->count(), 2);
}

// With undo suspended the map is stored without a command. The change is then reported with its
// key but with invalid old and new values, so a receiver has to read the colours from the style.
void TestProjectDesignStyle::colourMapStoredDirectlyIsReportedWithoutValues()
{
    TestRoot root;
    root.connectToRoot();
    auto *style = new ProjectDesignStyle;
    PropertyObserver::setObserverParent(style, &root);
    SignalRecorder recorder;
    // Recorded at the root and not at the style, which shows that the change is passed up to the
    // observer parent.
    recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);
    root.suspendUndo();
    style->setBackgroundColor(colours({{DataTypes::Spine, Qt::green}}));
    root.resumeUndo();
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
    const QVariantList arguments = recorder.lastArguments(QStringLiteral("change"));
    QCOMPARE(arguments.value(1).value<PropertyKeyType>(), PropertyKey::backgroundColor);
    QVERIFY(!arguments.value(2).value<QVariant>().isValid());
    QVERIFY(!arguments.value(3).value<QVariant>().isValid());
    QCOMPARE(style->backgroundColorAt(DataTypes::Spine), QColor(Qt::green));
}

// Separates a missing entry from a transparent one. The empty map answers white for all positions,
// and after LeftPage is stored as transparent only that one changes.
void TestProjectDesignStyle::backgroundColorAt()
{
    ProjectDesignStyle style;
    for (BackgroundPosition position : kPositions)
        QCOMPARE(style.backgroundColorAt(position), QColor(Qt::white));
    style.setBackgroundColor(colours({{DataTypes::LeftPage, kTransparent}}));
    QCOMPARE(style.backgroundColorAt(DataTypes::LeftPage), kTransparent);
    QCOMPARE(style.backgroundColorAt(DataTypes::RightPage), QColor(Qt::white));

    // A missing entry is written as the invalid colour, which reads as opaque black.
    const QVariantMap stored = written(style);
    // The value is written as hexadecimal without leading zeros, so a fully transparent colour
    // becomes a single 0.
    QCOMPARE(stored.value("LeftPage").toString(), QStringLiteral("0"));
    QCOMPARE(stored.value("FullPage").toString(), QStringLiteral("ff000000"));
    QCOMPARE(stored.value("RightPage").toString(), QStringLiteral("ff000000"));
    QCOMPARE(stored.value("Spine").toString(), QStringLiteral("ff000000"));
}

// FullPage and the other positions exclude each other. Choosing FullPage clears the left and right
// page but leaves the spine, while choosing one of the others clears only FullPage. With the mode
// flag the mode becomes 1 for FullPage and 0 for the rest; without it the 7 set by the test stays.
void TestProjectDesignStyle::setBackgroundColorAt_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("setMode");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("cleared");

    QTest::newRow("FullPage with the mode")
        << int(DataTypes::FullPage) << true << 1 << QList<int>{DataTypes::LeftPage, DataTypes::RightPage};
    QTest::newRow("FullPage without the mode")
        << int(DataTypes::FullPage) << false << 7 << QList<int>{DataTypes::LeftPage, DataTypes::RightPage};
    QTest::newRow("LeftPage with the mode")
        << int(DataTypes::LeftPage) << true << 0 << QList<int>{DataTypes::FullPage};
    QTest::newRow("RightPage with the mode")
        << int(DataTypes::RightPage) << true << 0 << QList<int>{DataTypes::FullPage};
    QTest::newRow("Spine without the mode")
        << int(DataTypes::Spine) << false << 7 << QList<int>{DataTypes::FullPage};
}

void TestProjectDesignStyle::setBackgroundColorAt()
{
    QFETCH(int, position);
    QFETCH(bool, setMode);
    QFETCH(int, mode);
    QFETCH(QList<int>, cleared);

    ProjectDesignStyle style;
    // Neither 0 nor 1, the two values that setBackgroundColorAt() writes, so an untouched mode can
    // be told from a written one.
    style.setBackgroundColorMode(7);
    // Every position starts yellow, so a cleared entry differs from one that was left alone.
    style.setBackgroundColor(colours({{DataTypes::FullPage, Qt::yellow},
                                      {DataTypes::LeftPage, Qt::yellow},
                                      {DataTypes::RightPage, Qt::yellow},
                                      {DataTypes::Spine, Qt::yellow}}));
    const auto chosen = BackgroundPosition(position);
    style.setBackgroundColorAt(chosen, QColor(Qt::blue), setMode);
    QCOMPARE(style.backgroundColorMode(), mode);
    for (BackgroundPosition other : kPositions) {
        // For FullPage this gives blue at FullPage, transparent at LeftPage and RightPage, and
        // yellow at Spine.
        const QColor expected = other == chosen           ? QColor(Qt::blue)
                                : cleared.contains(other) ? kTransparent
                                                          : QColor(Qt::yellow);
        // The message names the position, since the line number alone would not tell which pass of
        // the loop failed.
        QVERIFY2(style.backgroundColorAt(other) == expected,
                 qPrintable(backgroundPositionName(other)));
    }
}

void TestProjectDesignStyle::setBackgroundColorAtInAProjectIsOneStep()
{
    Project project;
    project.createUndoStack();
    auto *style = new ProjectDesignStyle;
    PropertyObserver::setObserverParent(style, &project);
    // The style finds its project through the observer parent; there is no separate setter call
    // for it here.
    QCOMPARE(style->project(), &project);
    // Sets mode 1 and four transparent colours without an undo step, so the count below starts
    // from 0.
    style->initForProduct(nullptr);
    QVERIFY(style->hasBackgroundPosition(DataTypes::LeftPage)); // a project without product

    style->setBackgroundColorAt(DataTypes::LeftPage, QColor(Qt::blue), true);
    // The call changes the mode from 1 to 0 and LeftPage from transparent to blue. Both belong to
    // one step, which carries the text of the mode change.
    QCOMPARE(project.undoStack()->count(), 1);
    QCOMPARE(project.undoStack()->text(0),
             PairTranslator::marker("ProjectDesignStyle", "BackgroundColorMode changed"));
    QCOMPARE(style->backgroundColorMode(), 0);
    QCOMPARE(style->backgroundColorAt(DataTypes::LeftPage), QColor(Qt::blue));

    // A single undo brings back both the mode and the colours. If they were separate steps, one of
    // the two would still have its new value here.
    project.undoStack()->undo();
    QCOMPARE(style->backgroundColorMode(), 1);
    QCOMPARE(style->backgroundColorAt(DataTypes::LeftPage), kTransparent);
    QCOMPARE(style->backgroundColorAt(DataTypes::FullPage), kTransparent);
}

// An element without attributes still fills all four positions with transparent, so the white that
// backgroundColorAt() gives for a missing entry does not appear. The mode is 0 here, whereas
// initForProduct() sets 1.
void TestProjectDesignStyle::elementWithoutAttributes()
{
    std::unique_ptr<ProjectDesignStyle> style = read({});
    QCOMPARE(style->fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(style->fontSize(), 12.0);
    QCOMPARE(style->textColor(), QColor(Qt::black));
    QCOMPARE(style->textColor().alpha(), 255);
    QCOMPARE(style->backgroundColorMode(), 0);
    QCOMPARE(style->backgroundColor().size(), 4);
    for (BackgroundPosition position : kPositions)
        QCOMPARE(style->backgroundColorAt(position), kTransparent);
}

// Sizes from a file are held between 1 and 1000. The default of 12 applies only when the attribute
// is absent; text that is no number, even an empty one, gives 1.
void TestProjectDesignStyle::readFontSize_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("size");

    QTest::newRow("0.5") << "0.5" << 1.0;
    QTest::newRow("-3") << "-3" << 1.0;
    QTest::newRow("abc") << "abc" << 1.0;
    QTest::newRow("empty") << "" << 1.0;
    QTest::newRow("7.5") << "7.5" << 7.5;
    QTest::newRow("1") << "1" << 1.0;
    QTest::newRow("999.5") << "999.5" << 999.5;
    // Comparisons with nan are false, so a plain check against the bounds could let it through. It
    // must end at 1.
    QTest::newRow("nan") << "nan" << 1.0;
    // Infinity counts as unusable and gives 1, unlike the finite 1e9 below, which is cut to the
    // upper bound of 1000.
    QTest::newRow("inf") << "inf" << 1.0;
    QTest::newRow("-inf") << "-inf" << 1.0;
    QTest::newRow("1e9") << "1e9" << 1000.0;
}

void TestProjectDesignStyle::readFontSize()
{
    QFETCH(QString, text);
    QFETCH(double, size);
    QCOMPARE(read({{"fontSize", text}})->fontSize(), size);
}

// Colours are stored as hexadecimal digits with alpha first and no leading "#". Text in any other
// form, such as "#ffffff" or an empty value, gives full transparency and not the black that a
// missing textColor gets.
void TestProjectDesignStyle::readColours_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour"); // HexArgb name

    QTest::newRow("textColor #ffffff") << "textColor"
                                       << "#ffffff"
                                       << "#00000000";
    QTest::newRow("textColor empty") << "textColor"
                                     << ""
                                     << "#00000000";
    // Alpha is 80 and red is ff, so the half transparent part must survive the reading.
    QTest::newRow("textColor 80ff0000") << "textColor"
                                        << "80ff0000"
                                        << "#80ff0000";
    QTest::newRow("FullPage #ffffff") << "FullPage"
                                      << "#ffffff"
                                      << "#00000000";
    QTest::newRow("Spine ff00ff00") << "Spine"
                                    << "ff00ff00"
                                    << "#ff00ff00";
    // The style that read() returns has no project to ask whether the position exists, and the
    // colour is taken over all the same.
    QTest::newRow("LeftPage without parent project") << "LeftPage"
                                                     << "ff0000ff"
                                                     << "#ff0000ff";
}

void TestProjectDesignStyle::readColours()
{
    QFETCH(QString, attribute);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    std::unique_ptr<ProjectDesignStyle> style = read({{attribute, text}});
    QColor read;
    // The index in the list is cast to the enum, so the names must stand in the order of the
    // BackgroundPosition values. The local colour hides the function read() from here on, which is
    // why the style is read first.
    if (attribute == QLatin1String("textColor"))
        read = style->textColor();
    else
        read = style->backgroundColorAt(
            BackgroundPosition(QStringList{"FullPage", "LeftPage", "RightPage", "Spine"}.indexOf(attribute)));
    QCOMPARE(read.name(QColor::HexArgb), colour);
}

void TestProjectDesignStyle::writeAndReadAgain()
{
    ProjectDesignStyle style;
    // Fills all four positions. A missing one would be written as opaque black and the copy's map
    // would not match.
    style.initForProduct(nullptr);
    style.setFontFamily(QStringLiteral("Liberation Serif"));
    // More digits than the usual six of a number turned into text, so a shortened form would fail
    // here.
    style.setFontSize(13.123456789012);
    style.setTextColor(QColor::fromRgba(0x80102030));
    // Both calls clear FullPage and set mode 0. In the end LeftPage is green, Spine is red, and
    // FullPage and RightPage are transparent.
    style.setBackgroundColorAt(DataTypes::Spine, QColor(Qt::red), true);
    style.setBackgroundColorAt(DataTypes::LeftPage, QColor(Qt::green), true);

    const QVariantMap stored = written(style);
    // Its own attributes after those of the box style it derives from.
    QStringList expectedKeys{"FullPage", "LeftPage", "RightPage", "Spine", "backgroundColorMode", "fontFamily",
                             "fontSize", "textColor", "hasShadow", "shadowColor", "originalShadowColor",
                             "shadowOffsetX", "shadowOffsetY", "shadowBlurRadius", "shadowOpacity",
                             "useOwnProperty", "fillColor", "originalFillColor", "borderLineType", "borderWidth",
                             "borderColor", "originalBorderColor", "opacity", "backgroundOpacity", "stencilId"};
    // The map returns its keys sorted, so the expected list has to be sorted as well. A new
    // attribute in this style or in its base must be added to the list.
    expectedKeys.sort();
    QCOMPARE(QStringList(stored.keys()), expectedKeys);
    QCOMPARE(stored.value("fontSize").toString(), QStringLiteral("13.123456789012"));
    std::unique_ptr<ProjectDesignStyle> copy = read(stored);
    QCOMPARE(copy->fontFamily(), style.fontFamily());
    QCOMPARE(copy->fontSize(), style.fontSize());
    QCOMPARE(copy->textColor(), style.textColor());
    QCOMPARE(copy->backgroundColorMode(), 0);
    QCOMPARE(copy->backgroundColor(), style.backgroundColor());
    // Writing the copy gives the same attributes again, which also covers the inherited ones that
    // are not compared one by one above.
    QCOMPARE(written(*copy), stored);
}

// The start font size depends on the product's sort number. A number without a size of its own,
// such as -1, and a missing product both give 12.
void TestProjectDesignStyle::initForProduct_data()
{
    QTest::addColumn<QString>("sort");
    QTest::addColumn<double>("points");

    QTest::newRow("1001 hard cover") << "1001" << 12.0;
    QTest::newRow("1003") << "1003" << 24.0;
    // Only the whole part counts: 1005.9 is treated as 1005 and gives 36. Rounding would look up
    // 1006 instead.
    QTest::newRow("1005.9 truncated") << "1005.9" << 36.0;
    QTest::newRow("3006") << "3006" << 12.0;
    QTest::newRow("3007") << "3007" << 36.0;
    QTest::newRow("4102") << "4102" << 24.0;
    QTest::newRow("6016") << "6016" << 72.0;
    QTest::newRow("9005") << "9005" << 72.0;
    QTest::newRow("9012") << "9012" << 72.0;
    QTest::newRow("-1") << "-1" << 12.0;
    // A null string, not merely an empty one, tells initForProduct() to pass no product.
    QTest::newRow("no product") << QString() << 12.0;
}

void TestProjectDesignStyle::initForProduct()
{
    QFETCH(QString, sort);
    QFETCH(double, points);

    std::unique_ptr<Product> product = sort.isNull() ? nullptr : productWith(QStringLiteral("book"), sort);
    QVERIFY(sort.isNull() || product);
    ProjectDesignStyle style;
    SignalRecorder recorder;
    // Connected before the call, so that a change reported during the setup would be caught. The
    // cast gives the recorder the class that declares the signal.
    recorder.record(QStringLiteral("change"), static_cast<PropertyObserver *>(&style),
                    &PropertyObserver::propertyDidChange);
    style.initForProduct(product.get());
    QCOMPARE(style.fontSize(), points);
    QCOMPARE(style.fontFamily(), QStringLiteral("Arial"));
    QCOMPARE(style.textColor(), QColor(Qt::black));
    QCOMPARE(style.backgroundColorMode(), 1);
    QCOMPARE(style.backgroundColor().size(), 4);
    for (BackgroundPosition position : kPositions)
        QCOMPARE(style.backgroundColorAt(position), kTransparent);
    // The start values are stored without a report, so setting up a style neither marks anything
    // as changed nor adds undo steps.
    QVERIFY(recorder.emissions().isEmpty());
}

// Which product types count as flat sheets by type alone. The name is no guide: "flatbook" and
// "signature_flat" are not flat, and an unknown type is not flat either.
void TestProjectDesignStyle::flatSheetKinds_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("flat");

    for (const char *type : {"calendar", "canvas", "poster", "acryl", "aludibond", "forex", "cup",
                             "realphotocalendar", "gallery", "photostrip", "monthlyplannercalendar",
                             "deskcalendar", "familyplannercalendar", "adventcalendar", "stylecalendar"})
        QTest::newRow(type) << type << true;
    for (const char *type : {"book", "softcoverbook", "materialcoverbook", "wired", "booklet", "realphoto",
                             "cardfolded", "realphotoplus", "flyer", "photocard", "flatbook", "gift",
                             "photoprint", "signature_flat", "unknown"})
        QTest::newRow(type) << type << false;
}

void TestProjectDesignStyle::flatSheetKinds()
{
    QFETCH(QString, type);
    QFETCH(bool, flat);
    std::unique_ptr<Product> product = productWith(type, QStringLiteral("1"));
    QVERIFY(product);
    // The product has no group at this point, so the answer depends on its type alone.
    QCOMPARE(product->isFlatSheetProduct(), flat);
    if (type == QLatin1String("photoprint")) {
        // A photo print is flat through its group.
        ProductGroup group(QStringLiteral("photoprints-wood"), {product.get()});
        product->setProductGroup(&group);
        QVERIFY(product->isFlatSheetProduct());
        // The group is local to this block while the product lives longer, so the link is removed
        // before the group is destroyed.
        product->setProductGroup(nullptr);
    }
}

// A project's design style answers yes to any mask. A plain item style compares with its own bits,
// and each requested bit must be set.
void TestProjectDesignStyle::usesOwnProperty()
{
    ProjectDesignStyle style;
    QVERIFY(style.usesOwnProperty(0));
    QVERIFY(style.usesOwnProperty(0x7));
    QVERIFY(style.usesOwnProperty(~quint64(0)));

    ItemStyle plain;
    // 0x5 has bits 0 and 2. Masks 0x1 and 0x5 are covered; 0x3 also asks for bit 1 and is refused
    // although bit 0 matches. An empty mask asks for nothing and is accepted.
    plain.setUseOwnProperty(0x5);
    QVERIFY(plain.usesOwnProperty(0x1));
    QVERIFY(plain.usesOwnProperty(0x5));
    QVERIFY(!plain.usesOwnProperty(0x3));
    QVERIFY(plain.usesOwnProperty(0));
}

VELMORA_TEST_MAIN(TestProjectDesignStyle)
#include "tst_projectdesignstyle.moc"
