// The design resource registry: the shipped tree, exact lookups, the folder and XML loaders on
// small trees of their own, the load checks, the legacy border numbering and the titles'
// translations.
#include "TestMain.h"

#include "LogCapture.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"
#include "util/StretchImageDefinition.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTranslator>

#include <memory>

using velmora::test::LogCapture;
using Type = ResourceFactory::Type;

// Checks the resource registry from two sides: the shared instance() over the shipped tree, and
// short-lived registries that testFactory() builds over a temporary folder. Tests on a temporary
// tree write small files, call one loader by hand, then read the groups, the lookups and the
// captured log lines. Tests on the shipped tree compare fixed names, counts and sizes, so a change
// to those resources has to be repeated here. Log wording is part of what is tested, and a
// LogCapture has to be opened before the call whose lines are counted. The metatype declaration
// lets Type serve as a column in the data tables.
Q_DECLARE_METATYPE(ResourceFactory::Type)

namespace {

// Writes a group as its name, a space and its number of definitions, such as "wood 9", so one
// comparison covers names, sizes and order. A group without a name gives a string that starts with
// the space.
QStringList groupSummary(const QList<ResourceFactory::Group> &groups)
{
    QStringList summary;
    for (const ResourceFactory::Group &group : groups)
        summary << QStringLiteral("%1 %2").arg(group.name).arg(group.definitions.size());
    return summary;
}

QStringList fileNames(const ResourceFactory::Group &group)
{
    QStringList names;
    for (const ResourceDefinition *definition : group.definitions)
        names << definition->fileName;
    return names;
}

// Creates the parent folders first, because QFile::open() does not. The result is true only if the
// whole array was written, and a folder that could not be made shows up as a failed open.
bool writeFile(const QString &path, const QByteArray &data)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// A stretch-image XML of the given group elements.
QByteArray stretchXml(const QString &body)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xml>\n") + body.toUtf8() + "\n</xml>\n";
}

// The test tree's registry; deleted (with the caches cleared) when the pointer goes.
std::unique_ptr<ResourceFactory> testFactory(const QString &root)
{
    // The constructor of unique_ptr that takes a raw pointer is explicit, so the return has to
    // name the type.
    return std::unique_ptr<ResourceFactory>(ResourceFactory::createForTesting(root));
}

// The source texts that translations() looks up in the context "QObject". A title added to the
// registry is covered by that test only once it is listed here as well.
const char *const kTitleSources[] = {
    "Vintage",     "Polaroid",   "Fabric",       "Graphic", "Wood",    "Grunge",        "Paint",
    "Photo Strip", "Basic",      "Paper",        "Shadow",  "Labels",  "Nature",        "Various",
    "Stool",       "animal",     "celebrations", "fruit",   "holiday", "human",         "love",
    "numbers",     "puzzle",     "Stencil",      "Arrows",  "Common",  "Default Style", "No Background",
    "RectPath",    "No Stencil", "No Line Type",
};

} // namespace

// Tests that call instance() share one registry and must leave its contents alone. Tests that load
// or add groups do so on a registry of their own from testFactory().
class TestResourceFactory : public QObject
{
    Q_OBJECT

private slots:
    // Frees the shared registry after the last test, so that it does not live on into the shutdown
    // of the application.
    void cleanupTestCase() { ResourceFactory::release(); }

    // --- the shipped tree -------------------------------------------------------------------

    void shippedTreeLoadsWithoutComplaints()
    {
        // An instance left from earlier would have logged its complaints before the capture was
        // opened. Releasing it makes the load happen under the capture.
        ResourceFactory::release();
        LogCapture log;
        ResourceFactory *factory = ResourceFactory::instance();
        QVERIFY(factory);
        QCOMPARE(log.countContaining(QStringLiteral("DefinitionChecker(")), 0);
        QCOMPARE(log.countContaining(QStringLiteral("missing translation for type")), 0);
        // A second call must hand back the registry that was just loaded and not build another
        // one.
        QCOMPARE(ResourceFactory::instance(), factory);
    }

    void shippedGroups_data()
    {
        QTest::addColumn<Type>("type");
        QTest::addColumn<QStringList>("groups");
        // The order counts as well: border and background groups come in the order of their XML
        // file, while the groups of the folder types come sorted by name.
        QTest::newRow("border") << ResourceFactory::Border
                                << QStringList{"vintage 15", "polaroid 7", "fabric 6",    "graphic 8",
                                               "wood 9",     "paint 4",    "photostrip 4"};
        QTest::newRow("background") << ResourceFactory::Background
                                    << QStringList{"basic 24", "paper 13", "vintage 11", "shadow 5"};
        QTest::newRow("shape path") << ResourceFactory::ShapePath
                                    << QStringList{"animal 14",  "basic 9",  "celebrations 13", "fruit 9",
                                                   "human 16",   "labels 9", "love 4",          "nature 12",
                                                   "numbers 20", "puzzle 9", "stool 2",         "various 18"};
        QTest::newRow("stencil") << ResourceFactory::Stencil << QStringList{"stencil 16"};
        QTest::newRow("line type") << ResourceFactory::LineType << QStringList{"common 36"};
    }

    void shippedGroups()
    {
        QFETCH(Type, type);
        QFETCH(QStringList, groups);
        const QList<ResourceFactory::Group> loaded = ResourceFactory::instance()->groups(type);
        QCOMPARE(groupSummary(loaded), groups);
        // Compares what a definition says about itself with the place where it was found, so one
        // filed under the wrong type or group fails here even when the counts agree.
        for (const ResourceFactory::Group &group : loaded) {
            QVERIFY2(!group.title.isEmpty(), qPrintable(group.name));
            for (const ResourceDefinition *definition : group.definitions) {
                QCOMPARE(definition->type, type);
                QCOMPARE(definition->groupName, group.name);
                // QFile also resolves the ":/" paths of compiled-in resources, so this checks that
                // the image named by the definition ships with it.
                QVERIFY2(QFile::exists(definition->filePath()), qPrintable(definition->filePath()));
            }
        }
    }

    void shippedFolderOrder()
    {
        ResourceFactory *factory = ResourceFactory::instance();
        // The numbering has gaps, with love_05 straight after love_03, so a position in the list
        // must not be worked out from the number in the name.
        QCOMPARE(fileNames(factory->group(ResourceFactory::ShapePath, "love")),
                 (QStringList{"love_01.svg", "love_02.svg", "love_03.svg", "love_05.svg"}));
        QCOMPARE(fileNames(factory->group(ResourceFactory::ShapePath, "stool")),
                 (QStringList{"stool_side_big.svg", "stool_top.svg"}));
        const QStringList various = fileNames(factory->group(ResourceFactory::ShapePath, "various"));
        QCOMPARE(various.first(), QStringLiteral("various_00.svg"));
        QCOMPARE(various.at(1), QStringLiteral("various_02.svg"));
        QCOMPARE(
            fileNames(factory->group(ResourceFactory::Border, "photostrip")),
            (QStringList{"photostrip01.png", "photostrip02.png", "photostrip03.png", "photostrip04.png"}));
    }

    void thumbnailPaths_data()
    {
        QTest::addColumn<Type>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("ending");
        QTest::newRow("png thumbnail") << ResourceFactory::LineType << "common_35.svg"
                                       << "common_35_thumb.png";
        QTest::newRow("png thumbnail 36") << ResourceFactory::LineType << "common_36.svg"
                                          << "common_36_thumb.png";
        // The leading slash pins the whole file name. Without it a longer name that ends in the
        // same characters would pass too.
        QTest::newRow("jpg thumbnail") << ResourceFactory::LineType << "common_01.svg"
                                       << "/common_01_thumb.jpg";
        QTest::newRow("border") << ResourceFactory::Border << "vintage01.png"
                                << ":/stretchImage/border/vintage01_thumb.jpg";
        QTest::newRow("background") << ResourceFactory::Background << "basic_01_01.png"
                                    << ":/stretchImage/background/basic_01_01_thumb.jpg";
        // no jpg: the png name comes back unchecked
        QTest::newRow("stool") << ResourceFactory::ShapePath << "stool_top.svg"
                               << ":/shapepath/stool_top_thumb.png";
    }

    void thumbnailPaths()
    {
        QFETCH(Type, type);
        QFETCH(QString, id);
        QFETCH(QString, ending);
        const ResourceDefinition *definition = ResourceFactory::instance()->resource(type, id);
        QVERIFY(definition);
        // Comparing the end only lets a row give either a complete path or just the last part of
        // one.
        QVERIFY2(definition->thumbnailPath().endsWith(ending), qPrintable(definition->thumbnailPath()));
    }

    void exactLookups_data()
    {
        // The type is a plain int here, so that rows can ask with 7 and -1, which are not types of
        // the registry.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("found");
        QTest::newRow("stencil 01") << 3 << "stencil_01.png" << true;
        QTest::newRow("stencil 09 does not ship") << 3 << "stencil_09.png" << false;
        QTest::newRow("upper case") << 3 << "STENCIL_01.PNG" << false;
        QTest::newRow("thumbnail is no definition") << 3 << "stencil_01_thumb.jpg" << false;
        // The name exists, but as a background. Asked for among the borders it must not be found,
        // since names are looked up within one type.
        QTest::newRow("other type's name") << 0 << "basic_01_01.png" << false;
        QTest::newRow("border") << 0 << "paint04.png" << true;
        QTest::newRow("background vintage") << 1 << "vintage_03_03.png" << true;
        QTest::newRow("empty built-in shape") << 2 << "various_00.svg" << true;
        QTest::newRow("type 7") << 7 << "stencil_01.png" << false;
        QTest::newRow("type -1") << -1 << "vintage01.png" << false;
    }

    void exactLookups()
    {
        QFETCH(int, type);
        QFETCH(QString, id);
        QFETCH(bool, found);
        const ResourceDefinition *definition = ResourceFactory::instance()->resource(Type(type), id);
        QCOMPARE(definition != nullptr, found);
        // Rows that expect no match leave definition null, so the name is read only where a match
        // was expected and has just been confirmed.
        if (found)
            QCOMPARE(definition->fileName, id);
    }

    void unknownType()
    {
        const Type type = Type(7);
        ResourceFactory *factory = ResourceFactory::instance();
        QVERIFY(ResourceFactory::typeFolder(type).isEmpty());
        QVERIFY(factory->groups(type).isEmpty());
        const ResourceFactory::Group entry = ResourceFactory::defaultGroup(type);
        QVERIFY(entry.name.isEmpty());
        QVERIFY(entry.title.isEmpty());
        QVERIFY(entry.definitions.isEmpty());
        // The type is valid here and only the group is missing: the shipped borders have no
        // "grunge" group, although legacyBorderFileName() still gives names for it. The answer is
        // an empty group, not an error.
        const ResourceFactory::Group missing = factory->group(ResourceFactory::Border, "grunge");
        QVERIFY(missing.name.isEmpty() && missing.title.isEmpty() && missing.definitions.isEmpty());
    }

    void defaultGroups_data()
    {
        QTest::addColumn<Type>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("border") << ResourceFactory::Border << ""
                                << "Default Style";
        QTest::newRow("background") << ResourceFactory::Background << ""
                                    << "No Background";
        // The shape path entry is the one with a name of its own. The others have an empty name
        // and are told apart by their title.
        QTest::newRow("shape path") << ResourceFactory::ShapePath << "RectPath"
                                    << "RectPath";
        QTest::newRow("stencil") << ResourceFactory::Stencil << ""
                                 << "No Stencil";
        QTest::newRow("line type") << ResourceFactory::LineType << ""
                                   << "No Line Type";
    }

    void defaultGroups()
    {
        QFETCH(Type, type);
        QFETCH(QString, name);
        QFETCH(QString, title);
        const ResourceFactory::Group entry = ResourceFactory::defaultGroup(type);
        QCOMPARE(entry.name, name);
        QCOMPARE(entry.title, title);
        QVERIFY(entry.definitions.isEmpty());
    }

    void vintageGroupsOfBorderAndBackgroundDiffer()
    {
        // Both types have a group called "vintage", so a group is identified by type and name
        // together. A lookup by name alone would mix the 15 borders with the 11 backgrounds.
        ResourceFactory *factory = ResourceFactory::instance();
        const ResourceFactory::Group border = factory->group(ResourceFactory::Border, "vintage");
        const ResourceFactory::Group background = factory->group(ResourceFactory::Background, "vintage");
        QCOMPARE(border.title, QStringLiteral("Vintage"));
        QCOMPARE(background.title, border.title);
        QCOMPARE(border.definitions.size(), 15);
        QCOMPARE(background.definitions.size(), 11);
        // Compares pointers, so it shows that the two lists share no object. The const_cast is
        // needed because contains() takes the list's element type, and nothing is changed through
        // it.
        for (const ResourceDefinition *definition : border.definitions)
            QVERIFY(!background.definitions.contains(const_cast<ResourceDefinition *>(definition)));
        QCOMPARE(border.definitions.first()->fileName, QStringLiteral("vintage01.png"));
        QCOMPARE(background.definitions.first()->fileName, QStringLiteral("vintage_01_01.png"));
    }

    void isBorderFollowsTheFile_data()
    {
        QTest::addColumn<Type>("type");
        QTest::addColumn<bool>("isBorder");
        QTest::newRow("border.xml") << ResourceFactory::Border << true;
        QTest::newRow("background.xml") << ResourceFactory::Background << false;
    }

    void isBorderFollowsTheFile()
    {
        QFETCH(Type, type);
        QFETCH(bool, isBorder);
        int count = 0;
        for (const ResourceFactory::Group &group : ResourceFactory::instance()->groups(type)) {
            for (ResourceDefinition *definition : group.definitions) {
                // The groups hold pointers to the base class. A null result means that the loader
                // made a plain definition without the stretch geometry.
                auto *stretch = dynamic_cast<StretchImageDefinition *>(definition);
                QVERIFY(stretch);
                QCOMPARE(stretch->isBorder, isBorder);
                ++count;
            }
        }
        // Both files come to the same total: 15+7+6+8+9+4+4 for the borders and 24+13+11+5 for the
        // backgrounds. The count also keeps an empty registry from passing the loop above
        // unnoticed.
        QCOMPARE(count, 53);
    }

    void shippedGeometry_data()
    {
        QTest::addColumn<Type>("type");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QList<double>>("pixels"); // sliceX, sliceY, top, bottom, right, left
        QTest::newRow("vintage01") << ResourceFactory::Border << "vintage01.png"
                                   << QList<double>{53, 53, 33, 33, 33, 33};
        // The sides differ here, so a mix-up of top and bottom would show. The bottom offset of
        // 208 pixels is stored as about 17.61 mm.
        QTest::newRow("polaroid07") << ResourceFactory::Border << "polaroid07.png"
                                    << QList<double>{300, 300, 50, 208, 38, 38};
        QTest::newRow("graphic05") << ResourceFactory::Border << "graphic05.png"
                                   << QList<double>{72, 70, 16, 16, 16, 16};
        // A top offset of 0 is a real value of this frame and has to stay 0 beside the 48 of the
        // other three sides.
        QTest::newRow("photostrip04")
            << ResourceFactory::Border << "photostrip04.png" << QList<double>{70, 70, 0, 48, 48, 48};
        QTest::newRow("paper_01_06") << ResourceFactory::Background << "paper_01_06.png"
                                     << QList<double>{209, 209, 125, 120, 65, 125};
        QTest::newRow("paper_03_03") << ResourceFactory::Background << "paper_03_03.png"
                                     << QList<double>{177, 177, 140, 80, 30, 30};
    }

    void shippedGeometry()
    {
        QFETCH(Type, type);
        QFETCH(QString, id);
        QFETCH(QList<double>, pixels);
        const auto *definition =
            dynamic_cast<const StretchImageDefinition *>(ResourceFactory::instance()->resource(type, id));
        QVERIFY(definition);
        // The slices stay in pixels and only the offsets are converted, at 25.4 / 300 mm for a
        // pixel: 33 pixels become 2.794 mm.
        const double mm = 25.4 / 300;
        QCOMPARE(definition->sliceX, pixels[0]);
        QCOMPARE(definition->sliceY, pixels[1]);
        // The converted offsets are compared with a small tolerance, because rounding in the
        // multiplication can leave the last digits different.
        QVERIFY(qAbs(definition->offsetTop - pixels[2] * mm) < 1e-9);
        QVERIFY(qAbs(definition->offsetBottom - pixels[3] * mm) < 1e-9);
        QVERIFY(qAbs(definition->offsetRight - pixels[4] * mm) < 1e-9);
        QVERIFY(qAbs(definition->offsetLeft - pixels[5] * mm) < 1e-9);
    }

    void folderTypeAskedWithOtherTypes_data()
    {
        QTest::addColumn<int>("type");
        // Border and background are valid types, but they are loaded from XML. The folder loader
        // has to refuse them just as it refuses the unknown number 7.
        QTest::newRow("border") << 0;
        QTest::newRow("background") << 1;
        QTest::newRow("seven") << 7;
    }

    void folderTypeAskedWithOtherTypes()
    {
        QFETCH(int, type);
        // Declared before the registry, so it is destroyed after it and the folder exists as long
        // as the registry does.
        QTemporaryDir root;
        auto factory = testFactory(root.path());
        LogCapture log;
        factory->loadDefinitinons(Type(type), true);
        QCOMPARE(log.countContaining(
                     QStringLiteral("ResourceFactory::loadDefinitinons(): undefined type: %1").arg(type)),
                 1);
        // A refused type leaves no half-made group behind.
        QVERIFY(factory->groups(Type(type)).isEmpty());
    }

    // --- the folder loader on a tree of its own ---------------------------------------------

    void folderLoader()
    {
        QTemporaryDir root;
        const QString folder = root.path() + "/shapepath/";
        // The names are listed out of order and mix capitals with small letters, so the sorting
        // has to come from the loader.
        const QStringList shapes{"animal_02.svg", "animal_01.svg", "Zeta_01.svg", "animal_B.svg",
                                 "animal_a.svg",  "zebra.svg",     "stool_x.svg", "basic_00.svg"};
        for (const QString &name : shapes)
            QVERIFY(writeFile(folder + name, "<svg/>"));
        // thumbnails for all but animal_a and the stool; thumbnail-named files of any suffix
        for (const QString &name :
             QStringList{"animal_02", "animal_01", "Zeta_01", "animal_B", "zebra", "basic_00"})
            QVERIFY(writeFile(folder + name + "_thumb.jpg", "x"));
        // Files with "_thumb" in their name are left out even when they end in .svg, and the text
        // file is left out for its suffix.
        QVERIFY(writeFile(folder + "animal_03_thumb.svg", "<svg/>"));
        QVERIFY(writeFile(folder + "x_thumbnail.svg", "<svg/>"));
        QVERIFY(writeFile(folder + "notes.txt", "x"));

        auto factory = testFactory(root.path());
        QCOMPARE(factory->folder(ResourceFactory::ShapePath), folder);
        LogCapture log;
        factory->loadDefinitinons(ResourceFactory::ShapePath, true);

        const QList<ResourceFactory::Group> groups = factory->groups(ResourceFactory::ShapePath);
        // The group name is the part before the underscore, and a name without one, zebra.svg,
        // becomes a group under its full file name. The order is by character code, so Zeta comes
        // before animal.
        QCOMPARE(groupSummary(groups),
                 (QStringList{"Zeta 1", "animal 4", "basic 1", "stool 1", "zebra.svg 1"}));
        // Within the group the order is also by character code: digits first, then the capital B,
        // then the small a.
        QCOMPARE(fileNames(groups[1]),
                 (QStringList{"animal_01.svg", "animal_02.svg", "animal_B.svg", "animal_a.svg"}));
        QCOMPARE(groups[1].title, QStringLiteral("animal"));
        // A group without a known title is still loaded and usable, with an empty title.
        QVERIFY(groups[0].title.isEmpty());
        QVERIFY(groups[4].title.isEmpty());
        QCOMPARE(groups[1].definitions[0]->filePath(), folder + "animal_01.svg");

        // "Zeta" and "zebra.svg" have no title; the stool has no thumbnail and says nothing
        QCOMPARE(log.countContaining(QStringLiteral("missing translation for type")), 2);
        QCOMPARE(
            log.countContaining(QStringLiteral("missing translation for type 2 for group name: zebra.svg")),
            1);
        QCOMPARE(log.countContaining(QStringLiteral("missing translation for type 2 for group name: Zeta")),
                 1);
        // Two shapes have no thumbnail, animal_a and stool_x, yet there is one line, because the
        // missing thumbnail of a stool is not reported.
        QCOMPARE(log.countContaining(QStringLiteral("DefinitionChecker(")), 1);
        QCOMPARE(
            log.countContaining(
                QStringLiteral("DefinitionChecker(2): file not exists: %1animal_a_thumb.png").arg(folder)),
            1);
        QVERIFY(!factory->resource(ResourceFactory::ShapePath, "animal_03_thumb.svg"));
        QVERIFY(!factory->resource(ResourceFactory::ShapePath, "x_thumbnail.svg"));
        // The grouping does not affect lookups: the file without an underscore is found by its
        // name like the others.
        QVERIFY(factory->resource(ResourceFactory::ShapePath, "zebra.svg"));
    }

    void folderLoaderWithoutChecks()
    {
        QTemporaryDir root;
        // No thumbnail is written beside this file, so a check that ran in spite of the false flag
        // would have something to report.
        QVERIFY(writeFile(root.path() + "/linetype/common_01.svg", "<svg/>"));
        auto factory = testFactory(root.path());
        LogCapture log;
        factory->loadDefinitinons(ResourceFactory::LineType, false);
        QCOMPARE(log.countContaining(QStringLiteral("DefinitionChecker(")), 0);
        QVERIFY(factory->resource(ResourceFactory::LineType, "common_01.svg"));
    }

    void ensureGroup()
    {
        QTemporaryDir root;
        auto factory = testFactory(root.path());
        ResourceFactory::Group &first = factory->ensureGroup(ResourceFactory::Stencil, "stencil");
        ResourceFactory::Group &again = factory->ensureGroup(ResourceFactory::Stencil, "stencil");
        // Equal addresses show that the second call found the existing group and did not add
        // another one with the same name.
        QCOMPARE(&first, &again);
        QCOMPARE(first.title, QStringLiteral("Stencil"));
        QCOMPARE(factory->groups(ResourceFactory::Stencil).size(), 1);

        LogCapture log;
        // Group names are case-sensitive. "Stencil" is the title of the group "stencil", but as a
        // name it is unknown, so it gets a second group, an empty title and a log line.
        const ResourceFactory::Group &other = factory->ensureGroup(ResourceFactory::Stencil, "Stencil");
        QCOMPARE(other.name, QStringLiteral("Stencil"));
        QVERIFY(other.title.isEmpty());
        QCOMPARE(
            log.countContaining(QStringLiteral("missing translation for type 3 for group name: Stencil")), 1);
        QCOMPARE(factory->groups(ResourceFactory::Stencil).size(), 2);
        // a name of another type's table has no title here
        QVERIFY(factory->ensureGroup(ResourceFactory::Stencil, "vintage").title.isEmpty());
        // Asking for "vintage" under the stencils must not create or touch a group of the borders.
        QVERIFY(factory->groups(ResourceFactory::Border).isEmpty());
    }

    // --- the XML loader ---------------------------------------------------------------------

    void xmlGroupsAndElements()
    {
        QTemporaryDir root;
        const QString folder = root.path() + "/stretchImage/border/";
        const QString xml = folder + "border.xml";
        // Covers what the loader takes and what it skips: an image and a frame inside a group, a
        // group element in capitals, a foreign element, a group without a name, a repeated group
        // and an empty one.
        QVERIFY(writeFile(xml, stretchXml(R"(
  <group id="0" name="vintage"><image filename="a.png" sliceX="53"/><frame filename="b.png"/></group>
  <Group name="skipped"><image filename="s.png"/></Group>
  <other name="skipped"/>
  <group><image filename="nameless.png"/></group>
  <group name="vintage"><image filename="c.png"/></group>
  <group name="wood"/>)")));
        auto factory = testFactory(root.path());
        LogCapture log;
        // The images named in the XML are not on disk, so the checks are switched off to keep
        // their lines out of the captured log.
        factory->loadStretchImageDefinitinons(ResourceFactory::Border, xml, false);

        const QList<ResourceFactory::Group> groups = factory->groups(ResourceFactory::Border);
        // The repeated vintage group adds to the first one, which gives 2 + 1 = 3. The group
        // without a name counts under the empty name, and the empty wood group is kept with 0
        // definitions.
        QCOMPARE(groupSummary(groups), (QStringList{"vintage 3", " 1", "wood 0"}));
        QCOMPARE(fileNames(groups[0]), (QStringList{"a.png", "b.png", "c.png"}));
        QVERIFY(groups[1].title.isEmpty());
        // The text stops before the group name and so would match a line for any border group. One
        // match therefore means that vintage and wood have titles and the nameless group alone
        // does not.
        QCOMPARE(log.countContaining(QStringLiteral("missing translation for type 0 for group name: ")), 1);
        QVERIFY(!factory->resource(ResourceFactory::Border, "s.png"));
        // The image path is built from the folder of the XML file and the filename attribute.
        QCOMPARE(groups[0].definitions[0]->filePath(), folder + "a.png");
        QCOMPARE(groups[0].definitions[2]->groupName, QStringLiteral("vintage"));
    }

    void xmlNumbers_data()
    {
        QTest::addColumn<QString>("attributes");
        QTest::addColumn<QList<double>>("expected"); // sliceX, sliceY, top (mm), bottom, right, left
        const double mm = 25.4 / 300;
        // 2.794 is 33 * 25.4 / 300 written out, so one expected value does not depend on the
        // factor computed above.
        QTest::newRow("table values")
            << R"(sliceX="53" sliceY="70" offsetTop="33" offsetBottom="208" offsetRight="38" offsetLeft="16")"
            << QList<double>{53, 70, 2.794, 208 * mm, 38 * mm, 16 * mm};
        // Fractions and negative numbers are kept as they are: 53.9 is not cut to 53, and 1.5
        // pixels become 0.127 mm.
        QTest::newRow("decimals") << R"(sliceX="53.9" sliceY="-1" offsetTop="1.5")"
                                  << QList<double>{53.9, -1, 1.5 * mm, 0, 0, 0};
        // A value counts only if the whole text is a number. "12px" and "1,5" give 0, not 12 or 1.
        QTest::newRow("not numbers") << R"(sliceX="abc" sliceY="" offsetTop="12px" offsetBottom="1,5")"
                                     << QList<double>{0, 0, 0, 0, 0, 0};
        QTest::newRow("missing") << "" << QList<double>{0, 0, 0, 0, 0, 0};
        QTest::newRow("not finite") << R"(sliceX="nan" sliceY="inf" offsetTop="-inf" offsetLeft="1e999")"
                                    << QList<double>{0, 0, 0, 0, 0, 0};
    }

    void xmlNumbers()
    {
        QFETCH(QString, attributes);
        QFETCH(QList<double>, expected);
        QTemporaryDir root;
        const QString xml = root.path() + "/b.xml";
        QVERIFY(writeFile(
            xml, stretchXml(QStringLiteral("<group name=\"wood\"><image filename=\"x.png\" %1/></group>")
                                .arg(attributes))));
        auto factory = testFactory(root.path());
        factory->loadStretchImageDefinitinons(ResourceFactory::Background, xml, false);
        const auto *definition = dynamic_cast<const StretchImageDefinition *>(
            factory->resource(ResourceFactory::Background, "x.png"));
        QVERIFY(definition);
        QCOMPARE(definition->sliceX, expected[0]);
        QCOMPARE(definition->sliceY, expected[1]);
        // Prints the offset that was found, because a failed QVERIFY on a comparison does not show
        // the numbers.
        QVERIFY2(qAbs(definition->offsetTop - expected[2]) < 1e-9,
                 qPrintable(QString::number(definition->offsetTop)));
        QVERIFY(qAbs(definition->offsetBottom - expected[3]) < 1e-9);
        QVERIFY(qAbs(definition->offsetRight - expected[4]) < 1e-9);
        QVERIFY(qAbs(definition->offsetLeft - expected[5]) < 1e-9);
        QVERIFY(!definition->isBorder);
    }

    void xmlUnreadable_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: no file at all
        QTest::addColumn<int>("missingLines");
        QTest::newRow("missing file") << QByteArray() << 1;
        // The document breaks off inside the image element, so the parser rejects all of it and
        // the group that was already open is not kept.
        QTest::newRow("malformed") << QByteArray("<?xml version=\"1.0\"?><xml><group name=\"a\"><image") << 0;
        // The content is well formed, but the root element has to be called xml, so the group
        // below it is ignored.
        QTest::newRow("other root")
            << QByteArray("<root><group name=\"a\"><image filename=\"a.png\"/></group></root>") << 0;
        // An image directly under the root belongs to no group and is not loaded.
        QTest::newRow("no groups") << QByteArray("<xml><image filename=\"a.png\"/></xml>") << 0;
        // A single blank stands for the empty file, because an empty array already means that no
        // file is written.
        QTest::newRow("empty file") << QByteArray(" ") << 0;
    }

    void xmlUnreadable()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, missingLines);
        QTemporaryDir root;
        const QString xml = root.path() + "/border.xml";
        if (!content.isEmpty())
            QVERIFY(writeFile(xml, content));
        auto factory = testFactory(root.path());
        LogCapture log;
        factory->loadStretchImageDefinitinons(ResourceFactory::Border, xml, true);
        QVERIFY(factory->groups(ResourceFactory::Border).isEmpty());
        QCOMPARE(log.countContaining(
                     QStringLiteral("ResourceFactory::loadStretchImageDefinitinons() xmlFile not exists: %1")
                         .arg(xml)),
                 missingLines);
        // Counts every captured line and not just the expected one. A file that exists but gives
        // nothing is therefore passed over in silence, with the checks switched on.
        QCOMPARE(log.texts().size(), missingLines);
    }

    void xmlChecksRepeatsAndMissingFiles()
    {
        QTemporaryDir root;
        const QString folder = root.path() + "/stretchImage/background/";
        // The files decide which checks fail: a, b and d are complete, c has its image but no
        // thumbnail, and gone.png has neither.
        for (const QString &name :
             QStringList{"a.png", "a_thumb.jpg", "b.png", "b_thumb.jpg", "c.png", "d.png", "d_thumb.jpg"})
            QVERIFY(writeFile(folder + name, "x"));
        const QString xml = folder + "background.xml";
        QVERIFY(writeFile(xml, stretchXml(R"(
  <group name="paper"><image filename="a.png" sliceX="10"/><image filename="b.png"/></group>
  <group name="basic"><image filename="a.png" sliceX="20"/><image filename="c.png"/><image filename="d.png"/>
    <image filename="gone.png"/></group>)")));
        auto factory = testFactory(root.path());
        LogCapture log;
        factory->loadStretchImageDefinitinons(ResourceFactory::Background, xml, true);

        // The repeated a.png is reported but stays in its group, which is why basic still has 4
        // definitions.
        QCOMPARE(groupSummary(factory->groups(ResourceFactory::Background)),
                 (QStringList{"paper 2", "basic 4"}));
        // one line for the repeat, none for the names after it
        QCOMPARE(log.countContaining(QStringLiteral("unique id() violation ->")), 1);
        QCOMPARE(log.countContaining(QStringLiteral("DefinitionChecker(1): unique id() violation -> a.png")),
                 1);
        // A lookup returns the definition that was loaded first, so sliceX is 10 from the paper
        // group and not 20 from the repeat in basic.
        const auto *found = dynamic_cast<const StretchImageDefinition *>(
            factory->resource(ResourceFactory::Background, "a.png"));
        QVERIFY(found);
        QCOMPARE(found->sliceX, 10.0);
        QCOMPARE(found->groupName, QStringLiteral("paper"));
        // c has no thumbnail; gone has neither file
        QCOMPARE(log.countContaining(QStringLiteral("file not exists:")), 3);
        QCOMPARE(log.countContaining(
                     QStringLiteral("DefinitionChecker(1): file not exists: %1c_thumb.png").arg(folder)),
                 1);
        QCOMPARE(log.countContaining(
                     QStringLiteral("DefinitionChecker(1): file not exists: %1gone.png").arg(folder)),
                 1);
        // The checks only report. A definition whose image is missing stays in the registry and
        // can be looked up.
        QVERIFY(factory->resource(ResourceFactory::Background, "gone.png"));
    }

    void xmlBadInputLoads()
    {
        QTemporaryDir root;
        QString body;
        // The same group name ten thousand times, with i % 3 giving just the files f0, f1 and f2.
        // The marker %1 stands twice in the text and one arg() call fills both, so sliceX becomes
        // "x0" to "x2", which is not a number.
        for (int i = 0; i < 10000; ++i)
            body += QStringLiteral(
                        "<group name=\"same\"><image filename=\"f%1.png\" sliceX=\"x%1\" sliceY=\"--\"/>"
                        "</group>")
                        .arg(i % 3);
        // An image without a filename is loaded too, with an empty name and its slice of 5. It
        // comes last, so it is found as the last definition of the group.
        body += QStringLiteral("<group name=\"same\"><image sliceX=\"5\"/></group>");
        const QString xml = root.path() + "/border.xml";
        QVERIFY(writeFile(xml, stretchXml(body)));
        auto factory = testFactory(root.path());
        LogCapture log;
        factory->loadStretchImageDefinitinons(ResourceFactory::Border, xml, true);
        const QList<ResourceFactory::Group> groups = factory->groups(ResourceFactory::Border);
        QCOMPARE(groups.size(), 1);
        // The 10000 images in the loop and the nameless one all end up in the single group,
        // repeats included.
        QCOMPARE(groups[0].definitions.size(), 10001);
        const auto *nameless = dynamic_cast<const StretchImageDefinition *>(groups[0].definitions.last());
        QVERIFY(nameless->fileName.isEmpty());
        QCOMPARE(nameless->sliceX, 5.0);
        QCOMPARE(dynamic_cast<const StretchImageDefinition *>(groups[0].definitions.first())->sliceX, 0.0);
        // three distinct names, 9997 repeats (the nameless one is new)
        QCOMPARE(log.countContaining(QStringLiteral("unique id() violation ->")), 9997);
        // Each definition is checked for its image and its thumbnail, and neither exists, which
        // makes 20002 lines. Repeats are checked again and not skipped.
        QCOMPARE(log.countContaining(QStringLiteral("file not exists:")), 2 * 10001);
    }

    // --- the legacy numbering ---------------------------------------------------------------

    void legacyNumbering_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("border");
        QTest::addColumn<QString>("fileName");
        struct Range
        {
            int group, first, last;
            const char *prefix;
        };
        // One entry per group: the group number, its first and last border number, and the start
        // of its file names. The border numbers run on from group to group, while the number in
        // the file name starts again at 1.
        const Range table[] = {{0, 0, 14, "vintage"},  {1, 15, 21, "polaroid"}, {2, 22, 27, "fabric"},
                               {3, 28, 35, "graphic"}, {4, 36, 44, "wood"},     {5, 45, 49, "grunge"},
                               {6, 50, 53, "paint"}};
        int pairs = 0;
        for (const Range &range : table) {
            for (int border = range.first; border <= range.last; ++border, ++pairs) {
                // Border 22 in group 2 gives 22 - 22 + 1 = 1, padded to two digits, so the name is
                // fabric01.png. The last one of that group, 27, gives fabric06.png.
                const QString name = QStringLiteral("%1%2.png")
                                         .arg(range.prefix)
                                         .arg(border - range.first + 1, 2, 10, QLatin1Char('0'));
                QTest::addRow("%d,%d", range.group, border) << range.group << border << name;
            }
        }
        // 15+7+6+8+9+5+4 pairs. The ranges follow one another without a gap from 0 to 53, so a
        // slip in the table changes this sum.
        QCOMPARE(pairs, 54);
    }

    void legacyNumbering()
    {
        QFETCH(int, group);
        QFETCH(int, border);
        QFETCH(QString, fileName);
        LogCapture log;
        QCOMPARE(ResourceFactory::legacyBorderFileName(group, border), fileName);
        // A pair that is found writes nothing to the log. Only a miss does, as legacyMisses()
        // shows.
        QVERIFY(log.texts().isEmpty());
        // every pair but grunge names a shipped border
        QCOMPARE(ResourceFactory::instance()->resource(ResourceFactory::Border, fileName) != nullptr,
                 group != 5);
    }

    void legacyNumbersMatchBorderXml()
    {
        // the "id" numbers of the shipped file are the legacy numbers
        QFile file(":/stretchImage/border/border.xml");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QDomDocument document;
        QVERIFY(document.setContent(file.readAll()));
        int checked = 0;
        // Walks the file with the DOM and not through the registry, because the id attributes are
        // read straight from the XML here.
        for (QDomElement group = document.documentElement().firstChildElement("group"); !group.isNull();
             group = group.nextSiblingElement("group")) {
            for (QDomElement image = group.firstChildElement("image"); !image.isNull();
                 image = image.nextSiblingElement("image")) {
                const int id = image.attribute("id").toInt();
                // The photostrip borders have no legacy number, so their ids are not compared.
                if (group.attribute("name") == "photostrip")
                    continue;
                QCOMPARE(ResourceFactory::legacyBorderFileName(group.attribute("id").toInt(), id),
                         image.attribute("filename"));
                ++checked;
            }
        }
        // 53 borders less the 4 photostrips. Without this count, a file with other element names
        // would pass the loops without a single comparison.
        QCOMPARE(checked, 49);
    }

    void legacyMisses_data()
    {
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("border");
        // Border 3 exists but belongs to group 0. The pair has to match as a whole, and the border
        // number alone is not enough.
        QTest::newRow("border of another group") << 1 << 3;
        QTest::newRow("no such group") << 7 << 54;
        QTest::newRow("photostrip has no number") << 7 << 55;
        // 14 is the last border of group 0 and 15 the first of group 1, so this row tests the
        // upper end of a range.
        QTest::newRow("past the group") << 0 << 15;
        QTest::newRow("negative") << -1 << -1;
    }

    void legacyMisses()
    {
        QFETCH(int, group);
        QFETCH(int, border);
        LogCapture log;
        QVERIFY(ResourceFactory::legacyBorderFileName(group, border).isEmpty());
        // A miss gives an empty name and exactly one line with both numbers. The whole log is
        // compared, so an extra line fails as well.
        QCOMPARE(log.texts(), QStringList(QStringLiteral("no have %1 %2").arg(group).arg(border)));
    }

    // --- translations -----------------------------------------------------------------------

    void translations_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("animal");
        QTest::newRow("de") << "de"
                            << "Tiere";
        QTest::newRow("fr") << "fr"
                            << "Animaux";
    }

    void translations()
    {
        QFETCH(QString, language);
        QFETCH(QString, animal);
        // The path of the lrelease tool comes from the environment. If the variable is not set the
        // path is empty, and the check below stops the test before a process is started.
        const QString lrelease = qEnvironmentVariable("VELMORA_LRELEASE");
        QVERIFY2(QFile::exists(lrelease), qPrintable(lrelease));
        QTemporaryDir out;
        const QString source =
            qEnvironmentVariable("VELMORA_SOURCE_DIR") +
            QStringLiteral("/resources/builtin/translations/Orvane_%1.ts").arg(language);
        const QString qm = out.path() + "/t.qm";
        QProcess process;
        process.start(lrelease, {source, "-qm", qm});
        // The limit is in milliseconds, so one minute. The result is also false when the tool
        // could not be started.
        QVERIFY(process.waitForFinished(60000));
        // Both output channels are joined, so the report is found whichever one the tool writes
        // to.
        const QString report =
            QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
        QCOMPARE(process.exitCode(), 0);
        // The blank before the 0 matters: without it a report of "10 unfinished" would match too.
        QVERIFY2(report.contains(" 0 unfinished"), qPrintable(report));

        QTranslator translator;
        QVERIFY(translator.load(qm));
        // Asks the translator directly, without installing it. It returns an empty string for a
        // text it does not know, so a missing entry fails with the source text as its message.
        for (const char *text : kTitleSources)
            QVERIFY2(!translator.translate("QObject", text).isEmpty(), text);

        // Has to be installed before the group is made, because ensureGroup() sets the title when
        // it creates the group.
        QVERIFY(QCoreApplication::installTranslator(&translator));
        QTemporaryDir root;
        auto factory = testFactory(root.path());
        const QString title = factory->ensureGroup(ResourceFactory::ShapePath, "animal").title;
        const QString none = ResourceFactory::defaultGroup(ResourceFactory::Stencil).title;
        // Both titles are copied before the translator is removed, and the comparisons come
        // afterwards. A failing QCOMPARE returns at once, and would otherwise leave the test with
        // the translator still installed.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(title, animal);
        QCOMPARE(none, translator.translate("QObject", "No Stencil"));
        // Rules out a translation that merely repeats the English text, which the comparison above
        // would accept.
        QVERIFY(none != QStringLiteral("No Stencil"));
    }
};

VELMORA_TEST_MAIN(TestResourceFactory)
#include "tst_resourcefactory.moc"
