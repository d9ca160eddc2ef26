// The authored design resource files: the two stretch-image XML files as their tables give
// them, the pictures and thumbnails they name, the shapes, stencils and line ends, and the
// generator that writes all of them again byte for byte.
#include "TestMain.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>

namespace {

// These names are relative to three roots: the generator's output folder, resources/builtin in the
// source tree, and the ":/" resource root. A folder added here therefore joins the byte
// comparison, the file count and the size limit together.
const QStringList kGeneratedFolders{"stretchImage/border", "stretchImage/background", "shapepath", "stencil",
                                    "linetype"};

// A file that cannot be opened gives the same empty array as an empty file. Callers that accept
// empty data must check separately that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Both ends are included and the number is padded to two digits: range("vintage%1.png", 1, 11)
// runs from vintage01.png to vintage11.png. If first is greater than last, the list is empty.
QStringList range(const QString &pattern, int first, int last)
{
    QStringList names;
    for (int n = first; n <= last; ++n)
        names << pattern.arg(n, 2, 10, QLatin1Char('0'));
    return names;
}

// One row of the stretch-image tables: files, slices and offsets (top, bottom, right, left).
struct StretchRow
{
    QString group;
    QStringList files;
    // The table rows are brace-initialised, so this declaration order gives the numbers their
    // meaning. The polaroid row 300, 300, 50, 208, 38, 38 reads as slices of 300, top 50, bottom
    // 208, right 38 and left 38.
    int sliceX, sliceY, top, bottom, right, left;
};

// A group may span several rows when its files differ in slices or offsets. The order counts:
// groups must first appear in the order of the XML, and the files of a group must follow each
// other as they do there. The rows name 53 pictures.
QList<StretchRow> borderTable()
{
    return {
        {"vintage", range("vintage%1.png", 1, 11), 53, 53, 33, 33, 33, 33},
        {"vintage", range("vintage%1.png", 12, 15), 300, 300, 41, 41, 41, 41},
        {"polaroid", range("polaroid%1.png", 1, 7), 300, 300, 50, 208, 38, 38},
        {"fabric", range("fabric%1.png", 1, 6), 300, 300, 41, 41, 41, 41},
        {"graphic", range("graphic%1.png", 1, 4), 53, 53, 16, 16, 16, 16},
        {"graphic", range("graphic%1.png", 5, 8), 72, 70, 16, 16, 16, 16},
        {"wood", range("wood%1.png", 1, 9), 300, 300, 110, 110, 110, 110},
        {"paint", range("paint%1.png", 1, 4), 300, 300, 60, 63, 63, 63},
        {"photostrip", {"photostrip01.png"}, 70, 70, 48, 0, 48, 48},
        {"photostrip", {"photostrip02.png", "photostrip03.png"}, 70, 70, 0, 0, 48, 48},
        {"photostrip", {"photostrip04.png"}, 70, 70, 0, 48, 48, 48},
    };
}

// The rows follow the same ordering rule as the borders. Files of one group that share their
// numbers are joined into one row, and paper pictures with offsets of their own get separate rows.
// These rows also name 53 pictures.
QList<StretchRow> backgroundTable()
{
    return {
        {"basic",
         range("basic_01_%1.png", 1, 8) + range("basic_02_%1.png", 1, 8) + range("basic_03_%1.png", 1, 8),
         177, 177, 50, 50, 50, 50},
        {"paper", range("paper_01_%1.png", 1, 5), 177, 177, 50, 50, 50, 50},
        {"paper", {"paper_01_06.png"}, 209, 209, 125, 120, 65, 125},
        {"paper", {"paper_01_07.png"}, 209, 209, 105, 100, 100, 90},
        {"paper", {"paper_01_08.png"}, 209, 209, 100, 80, 70, 70},
        {"paper",
         {"paper_02_01.png", "paper_02_02.png", "paper_03_01.png", "paper_03_02.png"},
         177,
         177,
         140,
         40,
         30,
         30},
        {"paper", {"paper_03_03.png"}, 177, 177, 140, 80, 30, 30},
        {"vintage", range("vintage_01_%1.png", 1, 4) + range("vintage_02_%1.png", 1, 4), 78, 78, 60, 60, 60,
         60},
        {"vintage", range("vintage_03_%1.png", 1, 3), 150, 150, 60, 60, 60, 60},
        {"shadow", range("shadow_01_%1.png", 1, 5), 200, 200, 60, 60, 60, 60},
    };
}

// The numbering has gaps that range() cannot express, so love_04 and various_01 are left out by
// listing names or starting a range later. The pieces add up to the 135 names that shapes()
// expects.
QStringList shapeNames()
{
    QStringList names;
    names << range("animal_%1.svg", 1, 14) << range("basic_%1.svg", 0, 8)
          << range("celebrations_%1.svg", 1, 13) << range("fruit_%1.svg", 1, 9)
          << range("human_%1.svg", 1, 16) << range("labels_%1.svg", 0, 8)
          << QStringList{"love_01.svg", "love_02.svg", "love_03.svg", "love_05.svg"}
          << range("nature_%1.svg", 0, 11) << range("numbers_%1.svg", 1, 20) << range("puzzle_%1.svg", 1, 9)
          << QStringList{"stool_side_big.svg", "stool_top.svg"} << "various_00.svg"
          << range("various_%1.svg", 2, 18);
    return names;
}

// The explicit sort puts the names in plain string order, the same order the expected lists get
// from their own sort(), so the two can be compared directly. A folder that does not exist gives
// an empty list.
QStringList filesIn(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

// The thumbnail name is built from the part before the first dot: stencil_01.png gives
// stencil_01_thumb.jpg. This suits folders where each picture has a thumbnail with the same
// suffix; shapes() and lineEnds() have exceptions and build their lists themselves.
QStringList withThumbnails(const QStringList &names, const QString &suffix = "_thumb.jpg")
{
    QStringList all = names;
    for (const QString &name : names)
        all << name.section('.', 0, 0) + suffix;
    all.sort();
    return all;
}

// The outline elements of an SVG document, by tag name.
QStringList outlineElements(const QDomElement &element)
{
    QStringList found;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == "path" || child.tagName() == "polygon" || child.tagName() == "polyline")
            found << child.tagName();
        // Descending into each child finds outlines nested in groups at any depth. The result is
        // in document order, a parent before its children.
        found << outlineElements(child);
    }
    return found;
}

// A failing check returns from this helper only, not from the slot that called it. Both callers
// have the call as their last statement, so nothing runs on after a failure.
void checkStretchXml(const QString &path, const QList<StretchRow> &table, bool withIds)
{
    const QByteArray data = readAll(path);
    // The declaration is checked on the raw bytes, because the parsed document would not show its
    // exact spelling or that it comes first.
    QVERIFY(data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    QDomDocument document;
    QVERIFY(document.setContent(data));
    const QDomElement root = document.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("xml"));

    // expected groups in table order, with their rows merged
    QStringList groupNames;
    QList<StretchRow> expected;
    for (const StretchRow &row : table) {
        if (!groupNames.contains(row.group))
            groupNames << row.group;
    }
    // The group ids skip 5, so the sixth group, paint, has id 6 and photostrip has 7. An eighth
    // group would get -1 from value() and fail the comparison instead of reading past the list.
    const QList<int> groupIds{0, 1, 2, 3, 4, 6, 7};
    QStringList seenGroups;
    // The image number runs on through all the groups and is not reset at the start of a group.
    int imageId = 0;
    for (QDomElement group = root.firstChildElement(); !group.isNull(); group = group.nextSiblingElement()) {
        QCOMPARE(group.tagName(), QStringLiteral("group"));
        // The index is taken before the name is appended, so the first group has index 0.
        const int groupIndex = seenGroups.size();
        seenGroups << group.attribute("name");
        QCOMPARE(group.hasAttribute("id"), withIds);
        if (withIds)
            QCOMPARE(group.attribute("id"), QString::number(groupIds.value(groupIndex, -1)));
        QStringList files;
        for (QDomElement image = group.firstChildElement(); !image.isNull();
             image = image.nextSiblingElement()) {
            QCOMPARE(image.tagName(), QStringLiteral("image"));
            const QString file = image.attribute("filename");
            files << file;
            // The row is found by file name alone, which works because no file name occurs twice
            // within one table. The group comparison below then catches a picture that sits under
            // the wrong group.
            const auto row = std::find_if(table.begin(), table.end(),
                                          [&](const StretchRow &r) { return r.files.contains(file); });
            QVERIFY2(row != table.end(), qPrintable(file));
            QCOMPARE(row->group, group.attribute("name"));
            QStringList attributes;
            const QDomNamedNodeMap map = image.attributes();
            for (int i = 0; i < map.count(); ++i)
                attributes << map.item(i).nodeName();
            // The attribute map has no dependable order, so both lists are sorted first. Comparing
            // the whole lists makes an extra attribute fail just as a missing one does.
            attributes.sort();
            QStringList names{"filename",     "sliceX",      "sliceY",    "offsetTop",
                              "offsetBottom", "offsetRight", "offsetLeft"};
            if (withIds)
                names << "id";
            names.sort();
            QCOMPARE(attributes, names);
            QCOMPARE(image.attribute("sliceX"), QString::number(row->sliceX));
            QCOMPARE(image.attribute("sliceY"), QString::number(row->sliceY));
            QCOMPARE(image.attribute("offsetTop"), QString::number(row->top));
            QCOMPARE(image.attribute("offsetBottom"), QString::number(row->bottom));
            QCOMPARE(image.attribute("offsetRight"), QString::number(row->right));
            QCOMPARE(image.attribute("offsetLeft"), QString::number(row->left));
            if (withIds) {
                // The groups from vintage to wood hold 15 + 7 + 6 + 8 + 9 = 45 pictures with the
                // ids 0 to 44. The first paint picture is therefore 50, and the remaining eight
                // pictures take 50 to 57.
                if (imageId == 45)
                    imageId = 50; // the numbers of the five grunge borders, which do not ship
                QCOMPARE(image.attribute("id"), QString::number(imageId++));
            }
        }
        // The rows of the group are joined in table order, so this comparison finds missing
        // pictures and wrong order, which the lookup by name cannot see.
        QStringList expectedFiles;
        for (const StretchRow &row : table) {
            if (row.group == group.attribute("name"))
                expectedFiles << row.files;
        }
        QCOMPARE(files, expectedFiles);
    }
    // This catches groups that are missing or out of order. It also fails for a root without
    // children, for which the loop above checks nothing.
    QCOMPARE(seenGroups, groupNames);
    // The counter stands one past the last id, 57. A file that ended early would leave it lower.
    if (withIds)
        QCOMPARE(imageId, 58);
}

} // namespace

// Most slots read the resources built into the program through ":/" paths.
// generatorWritesTheSameBytes() works on the source tree instead and finds it through an
// environment variable.
class TestDesignResources : public QObject
{
    Q_OBJECT

private slots:
    void borderXml() { checkStretchXml(":/stretchImage/border/border.xml", borderTable(), true); }
    void backgroundXml()
    {
        checkStretchXml(":/stretchImage/background/background.xml", backgroundTable(), false);
    }

    // The flag picks the table, the name of the XML file and the transparency rules, so one slot
    // can check both folders.
    void stretchPictures_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("border");
        QTest::newRow("borders") << ":/stretchImage/border/" << true;
        QTest::newRow("backgrounds") << ":/stretchImage/background/" << false;
    }

    void stretchPictures()
    {
        QFETCH(QString, folder);
        QFETCH(bool, border);
        const QList<StretchRow> table = border ? borderTable() : backgroundTable();
        // The XML file lies in the same folder as the pictures, so it has to be in the expected
        // list for the comparison at the end to match.
        QStringList expected{border ? "border.xml" : "background.xml"};
        for (const StretchRow &row : table) {
            for (const QString &file : row.files) {
                expected << file << file.section('.', 0, 0) + "_thumb.jpg";
                QImageReader reader(folder + file);
                QCOMPARE(reader.format(), QByteArray("png"));
                const QImage picture = reader.read();
                QVERIFY2(!picture.isNull(), qPrintable(file));
                QVERIFY2(picture.hasAlphaChannel() && picture.format() == QImage::Format_ARGB32,
                         qPrintable(file));
                // At least 16 pixels must remain between the two slices, which keeps the probe
                // points below apart. A slice of 300 needs a picture of at least 616 pixels, and a
                // slice of 53 needs 122.
                QVERIFY2(picture.width() >= 2 * row.sliceX + 16 && picture.height() >= 2 * row.sliceY + 16,
                         qPrintable(file));
                const int cx = picture.width() / 2;
                const int cy = picture.height() / 2;
                if (border) {
                    // an opaque band at every side with an opening, ending inside the slices
                    QCOMPARE(qAlpha(picture.pixel(cx, cy)), 0);
                    // The column at sliceX is the first one past the left slice, and the next
                    // check takes its mirror image. In a picture 122 wide with a slice of 53 these
                    // are the columns 53 and 68, and both must already be in the opening.
                    QCOMPARE(qAlpha(picture.pixel(row.sliceX, cy)), 0);
                    QCOMPARE(qAlpha(picture.pixel(picture.width() - 1 - row.sliceX, cy)), 0);
                    QCOMPARE(qAlpha(picture.pixel(cx, row.sliceY)), 0);
                    QCOMPARE(qAlpha(picture.pixel(cx, picture.height() - 1 - row.sliceY)), 0);
                    const struct
                    {
                        int offset;
                        // The points lie one pixel in from the edge, at the middle of the side.
                        QPoint point;
                    } sides[] = {{row.left, {1, cy}},
                                 {row.right, {picture.width() - 2, cy}},
                                 {row.top, {cx, 1}},
                                 {row.bottom, {cx, picture.height() - 2}}};
                    for (const auto &side : sides) {
                        // An offset of 0 marks a side without a band, such as the top and bottom
                        // of photostrip02.png, so nothing is asked of its edge.
                        if (side.offset > 0)
                            QVERIFY2(qAlpha(picture.pixel(side.point)) == 255, qPrintable(file));
                    }
                } else {
                    // A background has no opening: its centre must be opaque, and so must a point
                    // four pixels past the left slice.
                    QCOMPARE(qAlpha(picture.pixel(cx, cy)), 255);
                    QCOMPARE(qAlpha(picture.pixel(row.sliceX + 4, cy)), 255);
                }
                const QString thumbnail = folder + file.section('.', 0, 0) + "_thumb.jpg";
                QImageReader thumbReader(thumbnail);
                QCOMPARE(thumbReader.format(), QByteArray("jpeg"));
                QCOMPARE(thumbReader.read().size(), QSize(100, 100));
            }
        }
        // Comparing the whole folder also finds stray files that no table row names.
        expected.sort();
        QCOMPARE(filesIn(folder), expected);
    }

    void shapes()
    {
        const QStringList names = shapeNames();
        QCOMPARE(names.size(), 135);
        QStringList expected = names;
        for (const QString &name : names) {
            // The two stool shapes have no thumbnail, which leaves 135 - 2 = 133 thumbnails.
            if (!name.startsWith("stool_"))
                expected << name.section('.', 0, 0) + "_thumb.jpg";
        }
        expected.sort();
        QCOMPARE(filesIn(":/shapepath/"), expected);
        QCOMPARE(expected.size() - names.size(), 133);

        // These three are shipped as empty files. That they exist is already shown by the folder
        // comparison above; the empty result of readAll() alone would not prove it.
        const QStringList computed{"basic_00.svg", "basic_01.svg", "various_00.svg"};
        for (const QString &name : names) {
            const QByteArray data = readAll(":/shapepath/" + name);
            if (computed.contains(name)) {
                QVERIFY2(data.isEmpty(), qPrintable(name));
            } else {
                QDomDocument document;
                QVERIFY2(document.setContent(data), qPrintable(name));
                QCOMPARE(document.documentElement().tagName(), QStringLiteral("svg"));
                QCOMPARE(document.documentElement().attribute("viewBox"), QStringLiteral("0 0 500 500"));
                // A shape must consist of exactly one outline element, wherever it is nested. A
                // second path or polygon fails here.
                QCOMPARE(outlineElements(document.documentElement()).size(), 1);
            }
            if (!name.startsWith("stool_")) {
                const QImage thumbnail(":/shapepath/" + name.section('.', 0, 0) + "_thumb.jpg");
                QCOMPARE(thumbnail.size(), QSize(100, 100));
            }
        }
    }

    void stencils()
    {
        // There is no stencil_09, so the names come from two ranges and make 16 pictures.
        const QStringList names = range("stencil_%1.png", 1, 8) + range("stencil_%1.png", 10, 17);
        QCOMPARE(filesIn(":/stencil/"), withThumbnails(names));
        for (const QString &name : names) {
            QImageReader reader(":/stencil/" + name);
            QCOMPARE(reader.format(), QByteArray("png"));
            const QImage picture = reader.read();
            QCOMPARE(picture.format(), QImage::Format_Indexed8);
            // More than two entries means that the picture has shades between its extremes. The
            // loop below then requires the palette entries to be opaque greys.
            QVERIFY(picture.colorCount() > 2);
            for (QRgb entry : picture.colorTable())
                QVERIFY2(qRed(entry) == qGreen(entry) && qGreen(entry) == qBlue(entry) &&
                             qAlpha(entry) == 255,
                         qPrintable(name));
            QCOMPARE(QImage(":/stencil/" + name.section('.', 0, 0) + "_thumb.jpg").size(), QSize(100, 100));
        }
    }

    void lineEnds()
    {
        const QStringList names = range("common_%1.svg", 1, 36);
        QStringList expected = names;
        // This is a plain string comparison. "common_35.svg" and "common_36.svg" sort after
        // "common_35" and get a PNG thumbnail, while "common_34.svg" sorts before it and gets a
        // JPEG.
        for (const QString &name : names)
            expected << name.section('.', 0, 0) + (name >= "common_35" ? "_thumb.png" : "_thumb.jpg");
        expected.sort();
        QCOMPARE(filesIn(":/linetype/"), expected);

        // drawn at 0.352858 of their size for a line 10 units wide
        const double drawn = 0.352858;
        // Two numbers separated by one space count as a point, whichever path command they belong
        // to: "M 10 20 L 30 40" gives (10, 20) and (30, 40). The box measured below is therefore
        // that of the written coordinates.
        const QRegularExpression pair(QStringLiteral("(-?[0-9.]+) (-?[0-9.]+)"));
        for (const QString &name : names) {
            QDomDocument document;
            QVERIFY(document.setContent(readAll(":/linetype/" + name)));
            QCOMPARE(outlineElements(document.documentElement()), QStringList("path"));
            // The path must be a direct child of the root, although outlineElements() would also
            // find a nested one. For a nested path d would be empty and the next check would fail.
            const QString d = document.documentElement().firstChildElement("path").attribute("d");
            QVERIFY2(d.startsWith("M ") && d.endsWith(" Z"), qPrintable(name));
            QList<QPointF> points;
            for (auto it = pair.globalMatch(d); it.hasNext();) {
                const auto match = it.next();
                points << QPointF(match.captured(1).toDouble(), match.captured(2).toDouble());
            }
            QVERIFY2(points.size() >= 3, qPrintable(name));
            double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
            for (const QPointF &p : points) {
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
            // In file units the allowed height is about 28.3 to 113.4. An outline 100 units high
            // is drawn 35.3 high and passes.
            const double height = (bottom - top) * drawn;
            QVERIFY2(height >= 10 && height <= 40, qPrintable(name));
            QVERIFY2((right - left) * drawn >= 3 && (right - left) * drawn <= 40, qPrintable(name));
            // pointing right: the outline's far right reaches the line's middle (y 50)
            double tipTop = 1e9, tipBottom = -1e9;
            for (const QPointF &p : points) {
                // The tip may be one point or a straight right edge, so the vertical span of the
                // points at the far right is collected within a tiny tolerance.
                if (p.x() > right - 1e-6) {
                    tipTop = std::min(tipTop, p.y());
                    tipBottom = std::max(tipBottom, p.y());
                }
            }
            // The span has to include y 50. A single tip at 50 passes, as does an edge from 30 to
            // 70, but a tip at 60 fails because its top lies below the middle.
            QVERIFY2(tipTop <= 50.05 && tipBottom >= 49.95, qPrintable(name));
        }
        QCOMPARE(QImageReader(":/linetype/common_35_thumb.png").format(), QByteArray("png"));
        QCOMPARE(QImageReader(":/linetype/common_01_thumb.jpg").format(), QByteArray("jpeg"));
    }

    void generatorWritesTheSameBytes()
    {
        const QString python = QStandardPaths::findExecutable("python3");
        QVERIFY2(!python.isEmpty(), "python3 is needed to run the generator");
        // The variable must name the root of the source tree, since the script and the committed
        // files are both looked up below it.
        const QString source = qEnvironmentVariable("VELMORA_SOURCE_DIR");
        QTemporaryDir out;
        QProcess process;
        // Merging the channels lets the failure message further down include what the script wrote
        // to its error output.
        process.setProcessChannelMode(QProcess::MergedChannels);
        // At least two jobs are requested even on a machine with one core, so the script is always
        // asked for parallel work and its output must not depend on that.
        process.start(python, {source + "/tools/make_design_resources.py", "--out", out.path(), "--jobs",
                               QString::number(std::max(2, QThread::idealThreadCount()))});
        // The limit is 500 seconds, far above the 30 seconds that waitForFinished() allows by
        // default. It also returns false if the process could not be started.
        QVERIFY(process.waitForFinished(500000));
        QVERIFY2(process.exitCode() == 0, process.readAll().constData());

        int compared = 0;
        for (const QString &folder : kGeneratedFolders) {
            const QString committed = source + "/resources/builtin/" + folder;
            const QString generated = out.path() + "/" + folder;
            // The name lists must agree first. After that, walking the committed names covers the
            // generated files too.
            QCOMPARE(filesIn(generated), filesIn(committed));
            for (const QString &name : filesIn(committed)) {
                QVERIFY2(readAll(generated + "/" + name) == readAll(committed + "/" + name),
                         qPrintable(folder + "/" + name));
                ++compared;
            }
        }
        // The total guards against comparing empty folders with each other: 107 borders, 107
        // backgrounds, 268 shapes, 32 stencils and 72 line ends make 586, with the XML files and
        // thumbnails included.
        QCOMPARE(compared, 586);
    }

    void totalSizeStaysModest()
    {
        qint64 bytes = 0;
        for (const QString &folder : kGeneratedFolders) {
            // The iterator does not enter subfolders, which is why the list names border and
            // background separately.
            QDirIterator it(":/" + folder, QDir::Files);
            while (it.hasNext())
                bytes += QFileInfo(it.next()).size();
        }
        QVERIFY2(bytes < 4 * 1024 * 1024, qPrintable(QString::number(bytes)));
    }
};

// The test class is declared in a .cpp file, so the moc output included below is needed for its
// meta-object code to be compiled.
VELMORA_TEST_MAIN(TestDesignResources)
#include "tst_designresources.moc"
