// The application's model class factory: every element name of the persisted classes creates
// exactly its class, and no other name creates anything.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/Storable.h"

#include <QSet>

#include <memory>

using velmora::test::LogCapture;

namespace {

// Pending is not a skip. A Pending row still runs and must prove the opposite: its name creates
// nothing, the factory logs the unknown class message, and the registry does not list it.
// Registering such a class without changing its row to Active therefore fails two tests.
enum State
{
    Active,
    Pending
};

// The stored name and the class name are separate because they need not match:
// PolaroidImageItemStyle creates a DefaultImageItemStyle. A newly registered class needs a row
// here, or registryHoldsOnlyTheTable fails.
struct Row
{
    const char *elementName;
    const char *className;
    State state; // Pending: the class is not built yet; the issue that adds it switches it on
};

// The whole vocabulary of stored element names, with the class each one creates.
// clang-format off
const Row kTable[] = {
    {"Sheet",                       "Sheet",                       Active},
    {"CoverSheet",                  "CoverSheet",                  Active},
    {"MaterialCoverSheet",          "MaterialCoverSheet",          Active},
    {"BookEndLeafSheet",            "BookEndLeafSheet",            Active},
    {"DoublePageSheet",             "DoublePageSheet",             Active},
    {"WiredDoublePageSheet",        "WiredDoublePageSheet",        Active},
    {"CalendarCoverSheet",          "CalendarCoverSheet",          Active},
    {"CalendarPageSheet",           "CalendarPageSheet",           Active},
    {"CanvasSheet",                 "CanvasSheet",                 Active},
    {"PosterSheet",                 "PosterSheet",                 Active},
    {"AcrylSheet",                  "AcrylSheet",                  Active},
    {"Layer",                       "Layer",                       Active},
    {"ImageItem",                   "ImageItem",                   Active},
    {"TextItem",                    "TextItem",                    Active},
    {"LineItem",                    "LineItem",                    Active},
    {"ItemGroup",                   "ItemGroup",                   Active},
    {"BackgroundImageItem",         "BackgroundImageItem",         Active},
    {"SpineTextItem",               "SpineTextItem",               Active},
    {"EmbossingTextItem",           "EmbossingTextItem",           Active},
    {"SpineBackgroundImageItem",    "SpineBackgroundImageItem",    Active},
    {"StickerItem",                 "StickerItem",                 Active},
    {"CalendarItem",                "CalendarItem",                Active},
    {"PolaroidImageItemStyle",      "DefaultImageItemStyle",       Active},
    {"BackgroundColorItemStyle",    "BackgroundColorItemStyle",    Active},
    {"DefaultItemStyle",            "DefaultItemStyle",            Active},
    {"SpineTextItemStyle",          "SpineTextItemStyle",          Active},
    {"DefaultTextItemStyle",        "DefaultTextItemStyle",        Active},
    {"DefaultImageItemStyle",       "DefaultImageItemStyle",       Active},
    {"SpineBackgroundColorStyle",   "SpineBackgroundColorStyle",   Active},
    {"BorderImageItemStyle",        "BorderImageItemStyle",        Active},
    {"CalendarStyleNone",           "CalendarStyleNone",           Active},
    {"CalendarStyleBottomShort",    "CalendarStyleBottomShort",    Active},
    {"CalendarStyleMonthlyPlanner", "CalendarStyleMonthlyPlanner", Active},
    {"CalendarStyleBottomBig",      "CalendarStyleBottomBig",      Active},
    {"CalendarStyleRightList",      "CalendarStyleRightList",      Active},
    {"CalendarStyleLeftList",       "CalendarStyleLeftList",       Active},
    {"CalendarStyleFamilyPlanner",  "CalendarStyleFamilyPlanner",  Active},
    {"ProjectDesignStyle",          "ProjectDesignStyle",          Active},
    {"ShapePath",                   "ShapePath",                   Active},
    {"ArrowPath",                   "ArrowPath",                   Active},
    {"RoundedRectPath",             "RoundedRectPath",             Active},
    {"EllipsePath",                 "EllipsePath",                 Active},
    {"RectPath",                    "RectPath",                    Active},
    {"SvgShapePath",                "SvgShapePath",                Active},
    {"BlurEffect",                  "BlurEffect",                  Active},
    {"SharpenEffect",               "SharpenEffect",               Active},
    {"EnhanceEffect",               "EnhanceEffect",               Active},
    {"EdgeEffect",                  "EdgeEffect",                  Active},
    {"EqualizeEffect",              "EqualizeEffect",              Active},
    {"CharcoilEffect",              "CharcoilEffect",              Active},
    {"GaussianBlurEffect",          "GaussianBlurEffect",          Active},
    {"GammaCorrectionRGBEffect",    "GammaCorrectionRGBEffect",    Active},
    {"GammaCorrectionEffect",       "GammaCorrectionEffect",       Active},
    {"NegateEffect",                "NegateEffect",                Active},
    {"SepiaEffect",                 "SepiaEffect",                 Active},
    {"ToasterEffect",               "ToasterEffect",               Active},
    {"GothamEffect",                "GothamEffect",                Active},
    {"NashvilleEffect",             "NashvilleEffect",             Active},
    {"LomoEffect",                  "LomoEffect",                  Active},
    {"KelvinEffect",                "KelvinEffect",                Active},
    {"TiltShiftEffect",             "TiltShiftEffect",             Active},
    {"GreyscaleEffect",             "GreyscaleEffect",             Active},
    {"ImageCorrectionEffect",       "ImageCorrectionEffect",       Active},
    {"BlueskyEffect",               "BlueskyEffect",               Active},
    {"SunshineEffect",              "SunshineEffect",              Active},
    {"RedEyeRemovalEffect",         "RedEyeRemovalEffect",         Active},
    {"CartItem",                    "CartItem",                    Active},
    {"CartOrder",                   "CartOrder",                   Active},
    {"Calendar",                    "Calendar",                    Active},
    {"Pagination",                  "Pagination",                  Active},
    {"ReferenceLine",               "ReferenceLine",               Active},
    {"ThemePackPreset",             "ThemePackPreset",             Pending},
    {"ThemePackChangeElement",      "ThemePackChangeElement",      Pending},
    {"CalendarHoliday",             "CalendarHoliday",             Active},
    {"CalendarHolidaySet",          "CalendarHolidaySet",          Active},
    {"CalendarStyleDesk",           "CalendarStyleDesk",           Active},
};
// clang-format on

} // namespace

// Qt Test pairs a slot with the _data slot of the same name and runs it once per row. The table is
// checked in both directions: from each row to the factory, and from the registry back to the
// rows. One direction alone would miss either an unregistered row or an unlisted class.
class TestModelClassFactory : public QObject
{
    Q_OBJECT
private slots:
    void everyNameCreatesItsClass_data();
    void everyNameCreatesItsClass();
    void registryHoldsOnlyTheTable();
    void otherNamesCreateNothing_data();
    void otherNamesCreateNothing();
};

void TestModelClassFactory::everyNameCreatesItsClass_data()
{
    // The column names and types must match the QFETCH lines of the test slot, which looks them up
    // by name at run time.
    QTest::addColumn<QString>("elementName");
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("active");
    // The element name doubles as the row label, so a failure report says which stored name broke.
    for (const Row &row : kTable)
        QTest::newRow(row.elementName) << QString::fromLatin1(row.elementName)
                                       << QString::fromLatin1(row.className) << (row.state == Active);
}

void TestModelClassFactory::everyNameCreatesItsClass()
{
    QFETCH(QString, elementName);
    QFETCH(QString, className);
    QFETCH(bool, active);
    // The capture has to exist before the factory call, because both branches judge what that call
    // logged.
    LogCapture log;
    // The factory hands back a bare pointer. Holding it in a unique_ptr at once frees the object
    // even when a QVERIFY below leaves the function early.
    std::unique_ptr<Storable> object(Storable::createFromClassName(elementName));
    if (!active) {
        // Not built yet: nothing may answer to the name until its row is switched on.
        QVERIFY(!object);
        // The start of the message is enough here; otherNamesCreateNothing compares the whole
        // text.
        QVERIFY(log.contains(QStringLiteral("Unknown Model class:")));
        return;
    }
    QVERIFY(object);
    // This is a second view of the same object, needed for its meta-object; the unique_ptr above
    // remains the owner.
    auto *qobject = dynamic_cast<QObject *>(object.get());
    QVERIFY(qobject);
    // The meta-object names the nearest class that has Q_OBJECT, so a class that lacks the macro
    // would show up here under the name of its base.
    QCOMPARE(QString::fromLatin1(qobject->metaObject()->className()), className);
    // The object's own className() has to agree with the meta-object. For the row
    // PolaroidImageItemStyle both must say DefaultImageItemStyle, not the name that was asked for.
    QCOMPARE(object->className(), className);
    // A fresh object has no parent, so the caller is its one owner and decides where it goes.
    QVERIFY(!qobject->parent());
    QVERIFY(log.lines().isEmpty());

    // The name an object reports must itself be a name the factory knows. A PolaroidImageItemStyle
    // reports DefaultImageItemStyle, and creating that has to give the same class again, which the
    // comparison of the meta-object pointers shows.
    std::unique_ptr<Storable> again(Storable::createFromClassName(object->className()));
    QVERIFY(again);
    QCOMPARE(dynamic_cast<QObject *>(again.get())->metaObject(), qobject->metaObject());
}

// This is the reverse check: it starts from what is registered and looks for the row, so a class
// registered without a row is found even though no data row mentions it.
void TestModelClassFactory::registryHoldsOnlyTheTable()
{
    QSet<QString> active;
    for (const Row &row : kTable) {
        if (row.state == Active)
            active.insert(QString::fromLatin1(row.elementName));
    }
    const QStringList registered = Storable::registeredClassNames();
    for (const QString &name : registered)
        QVERIFY2(active.contains(name),
                 qPrintable(name + " is registered but not an active row of the table"));
    // The loop has shown that each registered name is an active row, but not that each active row
    // is registered. Equal sizes close that gap: with three active rows and two registered names
    // the loop would pass and this line would fail.
    QCOMPARE(registered.size(), active.size());
}

// These are near misses that a lookup too generous about case, blanks or prefixes would accept.
void TestModelClassFactory::otherNamesCreateNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("lower case") << "imageitem";
    QTest::newRow("trailing blank") << "ImageItem ";
    // Even the empty name has to be reported, as Unknown Model class: "".
    QTest::newRow("empty") << "";
    // None of these names is in the table, though some begin a name that is: CalendarStyle begins
    // CalendarStyleNone and ThemePack begins ThemePackPreset. The lookup must match the full name.
    for (const char *name : {"Item", "ItemStyle", "CalendarStyle", "ImageEffect", "InputValidatingTextItem",
                             "ThemePackElement", "Project", "ThemePack", "RedEye"})
        QTest::newRow(name) << name;
}

void TestModelClassFactory::otherNamesCreateNothing()
{
    QFETCH(QString, name);
    LogCapture log;
    QVERIFY(!Storable::createFromClassName(name));
    // Comparing the full list demands exactly one message and no other. The quotes around the name
    // keep the trailing blank of "ImageItem " visible.
    QCOMPARE(log.texts(), QStringList{QStringLiteral("Unknown Model class: \"%1\"").arg(name)});
}

// The moc include that follows supplies the meta-object code for a Q_OBJECT class declared in a
// .cpp file; without it the test does not link.
VELMORA_TEST_MAIN(TestModelClassFactory)
#include "tst_modelclassfactory.moc"
