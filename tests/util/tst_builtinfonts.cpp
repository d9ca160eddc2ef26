// The built-in font tables, the registration of the font files and the developer diagnostics.
#include "LogCapture.h"
#include "TestMain.h"

#include "core/ApplicationFolders.h"
#include "util/BuiltInFonts.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

using velmora::test::LogCapture;

namespace {

// The font table as the product description gives it, transcribed once.
const QStringList kSerifFamilies = {
    QStringLiteral("Abhaya Libre"),
    QStringLiteral("Alegreya"),
    QStringLiteral("Allan"),
    QStringLiteral("Arvo"),
    QStringLiteral("Balthazar"),
    QStringLiteral("Bellota"),
    QStringLiteral("Bigelow Rules"),
    QStringLiteral("Bitter"),
    QStringLiteral("Bree Serif"),
    QStringLiteral("Cambo"),
    QStringLiteral("Castoro Titling"),
    QStringLiteral("Cinzel"),
    QStringLiteral("Comic Neue"),
    QStringLiteral("Cormorant"),
    QStringLiteral("Cormorant Garamond"),
    QStringLiteral("Crimson Text"),
    QStringLiteral("Elsie"),
    QStringLiteral("Fauna One"),
    QStringLiteral("Georgia"),
    QStringLiteral("Hagin Caps Medium"),
    QStringLiteral("Jacques Francois"),
    QStringLiteral("Josefin Slab"),
    QStringLiteral("Kelly Slab"),
    QStringLiteral("Kotta One"),
    QStringLiteral("Libre Baskerville"),
    QStringLiteral("Lobster Two"),
    QStringLiteral("Lora"),
    QStringLiteral("Lusitana"),
    QStringLiteral("Merriweather"),
    QStringLiteral("Nixie One"),
    QStringLiteral("Noto Serif"),
    QStringLiteral("Old Standard TT"),
    QStringLiteral("Oranienbaum"),
    QStringLiteral("PT Serif"),
    QStringLiteral("Playfair Display"),
    QStringLiteral("Prociono"),
    QStringLiteral("Roboto Slab"),
    QStringLiteral("Rosarivo"),
    QStringLiteral("Rozha One"),
    QStringLiteral("Sue Ellen Francisco "),
    QStringLiteral("Times New Roman Cyr"),
    QStringLiteral("Zantroke"),
    QStringLiteral("Zilla Slab"),
    QStringLiteral("spinwerad"),
};
// Compared with sansSerifFontFamilies() entry by entry, so the order counts as well as the names.
const QStringList kSansSerifFamilies = {
    QStringLiteral("Aboreto"),       QStringLiteral("Alumni Sans"),
    QStringLiteral("Andika"),        QStringLiteral("Anton"),
    QStringLiteral("Antonio"),       QStringLiteral("Arial"),
    QStringLiteral("Barlow"),        QStringLiteral("Bebas Neue"),
    QStringLiteral("Capriola"),      QStringLiteral("Capsuula"),
    QStringLiteral("Coda"),          QStringLiteral("Deutschschweizer Basisschrift"),
    QStringLiteral("Fira Sans"),     QStringLiteral("Fira Sans Extra Condensed"),
    QStringLiteral("Fredoka"),       QStringLiteral("Gudea"),
    QStringLiteral("Jockey One"),    QStringLiteral("Josefin Sans"),
    QStringLiteral("Krona One"),     QStringLiteral("Lato"),
    QStringLiteral("Maven Pro"),     QStringLiteral("Michroma"),
    QStringLiteral("Montserrat"),    QStringLiteral("Noto Sans"),
    QStringLiteral("Open Sans"),     QStringLiteral("Orbitron"),
    QStringLiteral("Oswald"),        QStringLiteral("Quantico"),
    QStringLiteral("Quicksand"),     QStringLiteral("Racing Sans One"),
    QStringLiteral("Raleway"),       QStringLiteral("Resagnicto"),
    QStringLiteral("Roboto"),        QStringLiteral("Roboto Condensed"),
    QStringLiteral("Titillium Web"), QStringLiteral("Trebuchet MS"),
    QStringLiteral("Verdana"),
};
// The order goes by character code, not by dictionary: "PT Sans Narrow" stands before "Pacifico"
// because a capital T sorts before a small a.
const QStringList kDisplayFamilies = {
    QStringLiteral("Abril Fatface"),
    QStringLiteral("Alfa Slab One"),
    QStringLiteral("Arima Madurai"),
    QStringLiteral("Big Shoulders Text"),
    QStringLiteral("Boogaloo"),
    QStringLiteral("Bungee Inline"),
    QStringLiteral("Bungee Shade"),
    QStringLiteral("Cabin Sketch"),
    QStringLiteral("Chango"),
    QStringLiteral("Cherry Swash"),
    QStringLiteral("Cinzel Decorative"),
    QStringLiteral("Codystar"),
    QStringLiteral("Comfortaa"),
    QStringLiteral("Creepster"),
    QStringLiteral("Diplomata SC"),
    QStringLiteral("Eater"),
    QStringLiteral("Emblema One"),
    QStringLiteral("Emilys Candy"),
    QStringLiteral("Ewert"),
    QStringLiteral("Finger Paint"),
    QStringLiteral("Flamenco"),
    QStringLiteral("Flavors"),
    QStringLiteral("Fredericka the Great"),
    QStringLiteral("Fruktur"),
    QStringLiteral("Fugaz One"),
    QStringLiteral("Graduate"),
    QStringLiteral("Handlee"),
    QStringLiteral("Iceberg"),
    QStringLiteral("Lemon"),
    QStringLiteral("Life Savers"),
    QStringLiteral("Limelight"),
    QStringLiteral("Lobster 1.4"),
    QStringLiteral("Marcellus SC"),
    QStringLiteral("Nova Round"),
    QStringLiteral("Nova Script"),
    QStringLiteral("Oleo Script Swash Caps"),
    QStringLiteral("Oregano"),
    QStringLiteral("PT Sans Narrow"),
    QStringLiteral("Pacifico"),
    QStringLiteral("Paprika"),
    QStringLiteral("Peralta"),
    QStringLiteral("Play"),
    QStringLiteral("Playball"),
    QStringLiteral("Poiret One"),
    QStringLiteral("Rye"),
    QStringLiteral("Sail"),
    QStringLiteral("SirinStencil"),
    QStringLiteral("Skranji"),
    QStringLiteral("Smokum"),
    QStringLiteral("Squada One"),
    QStringLiteral("Yeseva One"),
    QStringLiteral("Yokawerad"),
};
// A family belongs in one category list only. A name entered in two of them would appear twice in
// allFamilies() and break the comparison with the table.
const QStringList kHandwritingFamilies = {
    QStringLiteral("Allura"),
    QStringLiteral("Amatic SC"),
    QStringLiteral("Architects Daughter"),
    QStringLiteral("Bad Script"),
    QStringLiteral("Berkshire Swash"),
    QStringLiteral("Bilbo Swash Caps"),
    QStringLiteral("Caveat Brush"),
    QStringLiteral("Chela One"),
    QStringLiteral("Clicker Script"),
    QStringLiteral("Comic Sans MS"),
    QStringLiteral("Coming Soon"),
    QStringLiteral("Condiment"),
    QStringLiteral("Cookie"),
    QStringLiteral("Courgette"),
    QStringLiteral("Covered By Your Grace"),
    QStringLiteral("Delius Swash Caps"),
    QStringLiteral("Devonshire"),
    QStringLiteral("Engagement"),
    QStringLiteral("Gloria Hallelujah"),
    QStringLiteral("Grand Hotel"),
    QStringLiteral("Great Vibes"),
    QStringLiteral("Indie Flower"),
    QStringLiteral("Italianno"),
    QStringLiteral("Itim"),
    QStringLiteral("Kaushan Script"),
    QStringLiteral("Kingthings Petrock"),
    QStringLiteral("Knewave"),
    QStringLiteral("Lovers Quarrel"),
    QStringLiteral("Luxurious Script"),
    QStringLiteral("Mrs Saint Delafield"),
    QStringLiteral("Patrick Hand"),
    QStringLiteral("Petit Formal Script"),
    QStringLiteral("Sacramento"),
    QStringLiteral("Sarina"),
    QStringLiteral("Satisfy"),
    QStringLiteral("Schoolbell"),
    QStringLiteral("Shadows Into Light Two"),
    QStringLiteral("Sofia"),
    QStringLiteral("Swanky and Moo Moo"),
    QStringLiteral("Tangerine"),
};
// The category says nothing about styles: "B612 Mono" is also in the bold and italic list, "Share
// Tech Mono" in neither style list. These names in this order also end the font dump.
const QStringList kMonospaceFamilies = {
    QStringLiteral("B612 Mono"),      QStringLiteral("Courier New"),     QStringLiteral("Courier Prime"),
    QStringLiteral("Press Start 2P"), QStringLiteral("Share Tech Mono"), QStringLiteral("Source Code Pro"),
};
// Families expected to have both bold and italic. The tests know no family with italic alone, so
// there is no list for that case.
const QStringList kBoldItalicFamilies = {
    QStringLiteral("Alegreya"),
    QStringLiteral("Arial"),
    QStringLiteral("Arvo"),
    QStringLiteral("B612 Mono"),
    QStringLiteral("Bitter"),
    QStringLiteral("Courier New"),
    QStringLiteral("Georgia"),
    QStringLiteral("Gudea"),
    QStringLiteral("Josefin Sans"),
    QStringLiteral("Lato"),
    QStringLiteral("Libre Baskerville"),
    QStringLiteral("Lora"),
    QStringLiteral("Merriweather"),
    QStringLiteral("Montserrat"),
    QStringLiteral("Noto Sans"),
    QStringLiteral("Noto Serif"),
    QStringLiteral("Open Sans"),
    QStringLiteral("Playfair Display"),
    QStringLiteral("Quantico"),
    QStringLiteral("Roboto Condensed"),
    QStringLiteral("Source Code Pro"),
    QStringLiteral("Verdana"),
    QStringLiteral("Zilla Slab"),
};
// Families expected to have bold but not italic. They come on top of the list above and must not
// repeat its names, or they would be expected to be italic as well.
const QStringList kBoldFamilies = {
    QStringLiteral("Alumni Sans"),
    QStringLiteral("Arima Madurai"),
    QStringLiteral("Big Shoulders Text"),
    QStringLiteral("Cherry Swash"),
    QStringLiteral("Cinzel Decorative"),
    QStringLiteral("Comfortaa"),
    QStringLiteral("Comic Sans MS"),
    QStringLiteral("Hagin Caps Medium"),
    QStringLiteral("Josefin Slab"),
    QStringLiteral("Life Savers"),
    QStringLiteral("Lusitana"),
    QStringLiteral("Oleo Script Swash Caps"),
    QStringLiteral("Orbitron"),
    QStringLiteral("Quicksand"),
    QStringLiteral("Resagnicto"),
    QStringLiteral("Roboto Slab"),
    QStringLiteral("Skranji"),
    QStringLiteral("Yokawerad"),
    QStringLiteral("Zantroke"),
    QStringLiteral("spinwerad"),
};
// Families for which hasFontStyle() answers true for the flag 4. The list is independent of bold
// and italic: "Yokawerad" is here and in the bold list, "Arial" is not here.
const QStringList kFlaggedFamilies = {
    QStringLiteral("Abhaya Libre"),
    QStringLiteral("Aboreto"),
    QStringLiteral("Allan"),
    QStringLiteral("Alumni Sans"),
    QStringLiteral("Amatic SC"),
    QStringLiteral("Anton"),
    QStringLiteral("Antonio"),
    QStringLiteral("Architects Daughter"),
    QStringLiteral("Barlow"),
    QStringLiteral("Bebas Neue"),
    QStringLiteral("Bellota"),
    QStringLiteral("Bigelow Rules"),
    QStringLiteral("Bree Serif"),
    QStringLiteral("Bungee Inline"),
    QStringLiteral("Bungee Shade"),
    QStringLiteral("Capsuula"),
    QStringLiteral("Castoro Titling"),
    QStringLiteral("Caveat Brush"),
    QStringLiteral("Chela One"),
    QStringLiteral("Cinzel"),
    QStringLiteral("Coda"),
    QStringLiteral("Codystar"),
    QStringLiteral("Comic Neue"),
    QStringLiteral("Cormorant"),
    QStringLiteral("Cormorant Garamond"),
    QStringLiteral("Courier Prime"),
    QStringLiteral("Creepster"),
    QStringLiteral("Crimson Text"),
    QStringLiteral("Deutschschweizer Basisschrift"),
    QStringLiteral("Devonshire"),
    QStringLiteral("Diplomata SC"),
    QStringLiteral("Elsie"),
    QStringLiteral("Ewert"),
    QStringLiteral("Fira Sans"),
    QStringLiteral("Fira Sans Extra Condensed"),
    QStringLiteral("Fredoka"),
    QStringLiteral("Grand Hotel"),
    QStringLiteral("Great Vibes"),
    QStringLiteral("Hagin Caps Medium"),
    QStringLiteral("Indie Flower"),
    QStringLiteral("Jockey One"),
    QStringLiteral("Kelly Slab"),
    QStringLiteral("Kingthings Petrock"),
    QStringLiteral("Knewave"),
    QStringLiteral("Limelight"),
    QStringLiteral("Lobster Two"),
    QStringLiteral("Lovers Quarrel"),
    QStringLiteral("Luxurious Script"),
    QStringLiteral("Maven Pro"),
    QStringLiteral("Mrs Saint Delafield"),
    QStringLiteral("Nixie One"),
    QStringLiteral("Old Standard TT"),
    QStringLiteral("Oranienbaum"),
    QStringLiteral("Oregano"),
    QStringLiteral("PT Sans Narrow"),
    QStringLiteral("PT Serif"),
    QStringLiteral("Pacifico"),
    QStringLiteral("Play"),
    QStringLiteral("Press Start 2P"),
    QStringLiteral("Racing Sans One"),
    QStringLiteral("Resagnicto"),
    QStringLiteral("Rye"),
    QStringLiteral("Sacramento"),
    QStringLiteral("Sarina"),
    QStringLiteral("Satisfy"),
    QStringLiteral("Sofia"),
    QStringLiteral("Sue Ellen Francisco "),
    QStringLiteral("Tangerine"),
    QStringLiteral("Times New Roman Cyr"),
    QStringLiteral("Titillium Web"),
    QStringLiteral("Trebuchet MS"),
    QStringLiteral("Yokawerad"),
    QStringLiteral("Zantroke"),
    QStringLiteral("spinwerad"),
};
// The whole table as the tests expect it: the five category lists plus two families that are in no
// category. Sorting QStrings compares character codes, so capitals come before small letters and
// "spinwerad" ends up last.
QStringList allFamilies()
{
    QStringList all = kSerifFamilies + kSansSerifFamilies + kDisplayFamilies + kHandwritingFamilies +
                      kMonospaceFamilies + QStringList{QStringLiteral("Macondo"), QStringLiteral("Piloti")};
    std::sort(all.begin(), all.end());
    return all;
}

// The folder beside the desktop folder into which the dump functions write. cleanPath() resolves
// the ".." in the text alone, so "/home/user/Desktop/../_tavi" becomes "/home/user/_tavi" even if
// no such folder exists yet.
QString developerFolder()
{
    return QDir::cleanPath(desktopDirectory() + QStringLiteral("/../_tavi"));
}

// A file that cannot be opened reads as empty, just like a file without content. Callers that
// depend on the content have to check for that themselves.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The rows of the committed font map: table family, registered family, file names.
struct FontMapRow
{
    QString family;
    QString registered;
    // Bare file names without folders, as they are compared with the flat listing of the compiled
    // font resources.
    QStringList files;
};

// Reads the font map from the source tree, one row for each line with exactly three fields
// separated by semicolons. Blank lines, lines starting with # and lines with another number of
// fields are passed over. If the file cannot be read the list is empty, so a caller has to check
// the number of rows before looping over them.
QList<FontMapRow> fontMapRows()
{
    QList<FontMapRow> rows;
    const QString text = QString::fromUtf8(readFile(qEnvironmentVariable("VELMORA_SOURCE_DIR") +
                                                    QStringLiteral("/resources/fonts/font_files.csv")));
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() != 3)
            continue;
        // The third field can name several files separated by blanks, for example "a/One.ttf
        // b/Two.ttf", which gives One.ttf and Two.ttf. Repeated blanks do not produce empty names.
        QStringList files;
        for (const QString &file : fields[2].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            files.append(QFileInfo(file).fileName());
        rows.append({fields[0], fields[1], files});
    }
    return rows;
}

} // namespace

// QtTest runs the slots in the order of their declaration, and that order matters here: the font
// tables and the registered fonts belong to the process and stay filled from one test to the next.
// Tests that need a filled table still call builtInFontFamilies() or initializeFonts() themselves,
// so they also work when run alone.
class TestBuiltInFonts : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: nothing has filled the tables yet.
    void tablesAreEmptyBeforeFirstFill();
    void familiesAndCategoryLists();
    void styleFlagsOfEveryFamily();
    void styleQueries_data();
    void styleQueries();
    void standardSizes();
    void previewPixelSizes_data();
    void previewPixelSizes();
    void registersFontFilesAndLogsRefusals();
    void refusedFilesDoNotStopTheOthers();
    void emptyFolderRegistersNothing();
    void builtInFolderRegistersWithoutRefusals();
    void mappedFamiliesResolveToTheirStandIns();
    void familyOfFontFileReportsMismatches();
    void dumpToUnwritableFolderWritesNothing();
    void dumpFontsMatchesGoldenFile();
    void dumpFontCapabilitiesWritesAdderLines();
};

void TestBuiltInFonts::tablesAreEmptyBeforeFirstFill()
{
    // The names come from the lists above and not from builtInFontFamilies(), because that call
    // would fill the tables.
    for (const QString &family : allFamilies()) {
        QVERIFY2(!hasFontStyle(family, FontStyle::Bold | FontStyle::Italic | 4), qPrintable(family));
    }
    // Asking for a category list must not fill the tables either; it just returns what is there.
    QVERIFY(serifFontFamilies().isEmpty());
    QVERIFY(monospaceFontFamilies().isEmpty());
}

void TestBuiltInFonts::familiesAndCategoryLists()
{
    // This call fills the tables. The category lists are read only after it, as they would be
    // empty before.
    const QStringList families = builtInFontFamilies();
    // 44 + 37 + 52 + 40 + 6 families in the categories and two without one make 181.
    QCOMPARE(families.size(), 181);
    QCOMPARE(families, allFamilies());
    QCOMPARE(families.first(), QStringLiteral("Abhaya Libre"));
    QCOMPARE(families.last(), QStringLiteral("spinwerad"));

    QCOMPARE(serifFontFamilies(), kSerifFamilies);
    QCOMPARE(sansSerifFontFamilies(), kSansSerifFamilies);
    QCOMPARE(displayFontFamilies(), kDisplayFamilies);
    QCOMPARE(handwritingFontFamilies(), kHandwritingFamilies);
    QCOMPARE(monospaceFontFamilies(), kMonospaceFamilies);
    QCOMPARE(serifFontFamilies().size(), 44);
    QCOMPARE(sansSerifFontFamilies().size(), 37);
    QCOMPARE(displayFontFamilies().size(), 52);
    QCOMPARE(handwritingFontFamilies().size(), 40);
    QCOMPARE(monospaceFontFamilies().size(), 6);

    // The blank at the end is part of the name in the table. Trimming it anywhere would make
    // lookups with this name fail.
    QVERIFY(serifFontFamilies().contains(QStringLiteral("Sue Ellen Francisco ")));
    // Pins the sort by character code: a capital T comes before a small l. A sort that ignores
    // case would put "Playfair Display" first.
    QVERIFY(serifFontFamilies().indexOf(QStringLiteral("PT Serif")) <
            serifFontFamilies().indexOf(QStringLiteral("Playfair Display")));
    const QStringList listed = serifFontFamilies() + sansSerifFontFamilies() + displayFontFamilies() +
                               handwritingFontFamilies() + monospaceFontFamilies();
    // These two are offered as families but belong to no category, so code that builds its choice
    // from the category lists alone would not show them.
    for (const char *tableOnly : {"Macondo", "Piloti"}) {
        QVERIFY(families.contains(QLatin1String(tableOnly)));
        QVERIFY(!listed.contains(QLatin1String(tableOnly)));
    }

    // A second call adds nothing.
    QCOMPARE(builtInFontFamilies(), families);
    QCOMPARE(serifFontFamilies().size(), 44);
    QCOMPARE(handwritingFontFamilies().size(), 40);
}

void TestBuiltInFonts::styleFlagsOfEveryFamily()
{
    // Called for its effect of filling the table, since hasFontStyle() answers false for every
    // family before that.
    builtInFontFamilies();
    // Checks the transcribed list itself, so that a line lost from it is reported here and not as
    // a wrong flag of some family.
    QCOMPARE(kFlaggedFamilies.size(), 74);
    for (const QString &family : allFamilies()) {
        // The bold and italic list counts for both flags, the bold list for one. "Arial" is
        // expected to have both, "Comic Sans MS" bold only and "Allura" neither.
        const bool boldItalic = kBoldItalicFamilies.contains(family);
        const bool bold = boldItalic || kBoldFamilies.contains(family);
        // Compared for equality and not just for presence, so a flag too many fails as well as one
        // too few. The message names the family, which the loop would otherwise hide.
        QVERIFY2(hasFontStyle(family, FontStyle::Bold) == bold, qPrintable(family));
        QVERIFY2(hasFontStyle(family, FontStyle::Italic) == boldItalic, qPrintable(family));
        QVERIFY2(hasFontStyle(family, 4) == kFlaggedFamilies.contains(family), qPrintable(family));
    }
}

// The flags are written as numbers: 1 asks for bold, 2 for italic and 3 for both together.
void TestBuiltInFonts::styleQueries_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("expected");
    QTest::newRow("Arial bold") << "Arial" << 1 << true;
    QTest::newRow("Arial italic") << "Arial" << 2 << true;
    // Family names are looked up with their exact case; "arial" is an unknown family.
    QTest::newRow("lower-case arial") << "arial" << 1 << false;
    QTest::newRow("Allura bold") << "Allura" << 1 << false;
    QTest::newRow("Comic Sans MS bold") << "Comic Sans MS" << 1 << true;
    QTest::newRow("Comic Sans MS italic") << "Comic Sans MS" << 2 << false;
    // The flag 4 is set for the name with the blank at its end. Without the blank the name is not
    // in the table, so the answer is false.
    QTest::newRow("trailing blank kept") << "Sue Ellen Francisco" << 4 << false;
    // A family the table does not know has no style, and asking for it is no error.
    QTest::newRow("not in the table") << "DejaVu Sans" << 3 << false;
}

void TestBuiltInFonts::styleQueries()
{
    QFETCH(QString, family);
    QFETCH(int, flags);
    QFETCH(bool, expected);
    // Fills the table in case this row is run alone; the rows that expect true would fail on an
    // empty one.
    builtInFontFamilies();
    QCOMPARE(hasFontStyle(family, flags), expected);
}

// Pins the number of sizes and both ends of the list. The second call must return an equal list,
// so a list kept between calls may not grow.
void TestBuiltInFonts::standardSizes()
{
    const QList<double> sizes = standardFontSizes();
    QCOMPARE(sizes.size(), 16);
    QCOMPARE(sizes.first(), 8.0);
    QCOMPARE(sizes.last(), 288.0);
    QCOMPARE(standardFontSizes(), sizes);
}

// Families fall into groups of 20, 24 and 18 pixels; every other name gets 16. The family name
// also serves as the name of the data row.
void TestBuiltInFonts::previewPixelSizes_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixels");
    for (const char *family :
         {"Cookie", "Clicker Script", "Flamenco", "Sail", "Smokum", "Playball", "Big Shoulders Text",
          "Boogaloo", "Flavors", "Squada One", "Swanky and Moo Moo"})
        QTest::newRow(family) << QString::fromLatin1(family) << 20;
    for (const char *family : {"Italianno", "Engagement", "Allura"})
        QTest::newRow(family) << QString::fromLatin1(family) << 24;
    for (const char *family : {"Bilbo Swash Caps", "Condiment", "Covered By Your Grace"})
        QTest::newRow(family) << QString::fromLatin1(family) << 18;
    // The names that fall through to 16: a family without a size of its own, a listed one in the
    // wrong case ("Cookie" itself gets 20), and the empty name.
    for (const char *family : {"Arial", "cookie", "Lobster Two", ""})
        QTest::newRow(family) << QString::fromLatin1(family) << 16;
}

void TestBuiltInFonts::previewPixelSizes()
{
    QFETCH(QString, family);
    QFETCH(int, pixels);
    QCOMPARE(fontPreviewPixelSize(family), pixels);
}

void TestBuiltInFonts::registersFontFilesAndLogsRefusals()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // The tests take their real font files from the DejaVu fonts installed on the system, so those
    // have to be present where they run.
    QVERIFY(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", folder.filePath("good.ttf")));
    // Both files hold the same text, and only the suffix differs. The one named like a font is
    // tried and refused; the other is not tried at all and leaves no line in the log.
    for (const char *name : {"broken.otf", "notes.txt"}) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Written out when the file object is destroyed at the end of each turn, well before the
        // folder is registered.
        file.write("not a font");
    }
    // The families are counted before the registration. The check at the end allows an equal
    // number, because DejaVu Sans may already be known from the system.
    const int familiesBefore = QFontDatabase::families().size();
    LogCapture log;
    registerFontFolder(folder.path());
    QStringList lines = log.texts();
    // The start line, one refusal and the end line. A line about the good font or about notes.txt
    // would make it more than three.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], QStringLiteral("Initializing fonts"));
    QCOMPARE(lines[1], "not added font " + folder.filePath("broken.otf"));
    QCOMPARE(lines[2], QStringLiteral("fonts loading finished"));
    // A refusal is logged as a warning.
    QCOMPARE(log.lines()[1].type, QtWarningMsg);
    QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
    QVERIFY(QFontDatabase::families().size() >= familiesBefore);
}

// The two refused files sort by name between the two good ones, so in that order one good font
// comes before them and one after. Exactly two refusals mean that both good files were accepted,
// and the end line shows that the run was not cut short.
void TestBuiltInFonts::refusedFilesDoNotStopTheOthers()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", folder.filePath("a-good.ttf")));
    QVERIFY(
        QFile::copy("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", folder.filePath("z-good.ttf")));
    {
        // The block closes both files, so their content is on disk before the folder is
        // registered.
        QFile corrupt(folder.filePath("m-corrupt.ttf"));
        QVERIFY(corrupt.open(QIODevice::WriteOnly));
        // The length is given because the data starts with a zero byte: without it the array would
        // end there and the file would lose these bytes. The 200 bytes after them are filler.
        corrupt.write(QByteArray("\x00\x01\x00\x00\x00\x0c", 6) + QByteArray(200, '\x7f'));
        QFile empty(folder.filePath("n-empty.ttf"));
        QVERIFY(empty.open(QIODevice::WriteOnly));
    }
    LogCapture log;
    registerFontFolder(folder.path());
    QCOMPARE(log.texts().first(), QStringLiteral("Initializing fonts"));
    QCOMPARE(log.texts().last(), QStringLiteral("fonts loading finished"));
    QVERIFY(log.contains("not added font " + folder.filePath("m-corrupt.ttf"), QtWarningMsg));
    QVERIFY(log.contains("not added font " + folder.filePath("n-empty.ttf"), QtWarningMsg));
    QCOMPARE(log.countContaining(QStringLiteral("not added font")), 2);
}

void TestBuiltInFonts::emptyFolderRegistersNothing()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    LogCapture log;
    registerFontFolder(folder.path());
    // The start and end lines are logged even when there is nothing to register.
    QCOMPARE(log.texts(), QStringList({"Initializing fonts", "fonts loading finished"}));
    // The table of families does not depend on which font files were found.
    QCOMPARE(builtInFontFamilies().size(), 181);
}

void TestBuiltInFonts::builtInFolderRegistersWithoutRefusals()
{
    LogCapture log;
    // Goes through the same start and end lines as registerFontFolder(), but for the fonts that
    // come with the program. Not one of those may be refused.
    initializeFonts();
    QCOMPARE(log.texts().first(), QStringLiteral("Initializing fonts"));
    QCOMPARE(log.texts().last(), QStringLiteral("fonts loading finished"));
    QCOMPARE(log.countContaining(QStringLiteral("not added font")), 0);
}

// Checks the font map from three sides: its families are in the table, Qt resolves each of them to
// the family the map gives, and the files it names are exactly the compiled ones.
void TestBuiltInFonts::mappedFamiliesResolveToTheirStandIns()
{
    // The fonts must be registered before the families can resolve to them.
    initializeFonts();
    const QList<FontMapRow> rows = fontMapRows();
    // An unreadable map gives no rows, and the loop below would then pass without checking
    // anything.
    QVERIFY(rows.size() >= 10);
    const QStringList table = builtInFontFamilies();
    QStringList files;
    for (const FontMapRow &row : rows) {
        QVERIFY2(table.contains(row.family), qPrintable(row.family));
        QCOMPARE(QFontInfo(QFont(row.family)).family(), row.registered);
        for (const QString &file : row.files) {
            // Several families can share a file, but the resource folder lists it once.
            if (!files.contains(file))
                files.append(file);
        }
    }
    // The build copied every file the map names, and nothing else.
    QStringList compiled = QDir(QStringLiteral(":/fonts")).entryList(QDir::Files);
    // Both lists are sorted so that only their content matters, not the order of the map or of the
    // folder.
    std::sort(files.begin(), files.end());
    std::sort(compiled.begin(), compiled.end());
    QCOMPARE(compiled, files);
    // Families without a face here are still offered.
    QVERIFY(table.contains(QStringLiteral("Macondo")));
    QVERIFY(serifFontFamilies().contains(QStringLiteral("Zantroke")));
}

void TestBuiltInFonts::familyOfFontFileReportsMismatches()
{
    // With an empty table even "Lato" would be reported as not found.
    builtInFontFamilies();
    // Returns an id for the loaded file, or -1 when Qt refuses it. familyOfFontFile() takes this
    // id; the file name is passed beside it.
    const int tableFont = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/Lato-Regular.ttf"));
    QVERIFY(tableFont != -1);
    {
        // Each case has a LogCapture of its own in its own block, so the messages of one case
        // cannot satisfy or spoil the checks of the next.
        LogCapture log;
        QCOMPARE(familyOfFontFile(tableFont, QStringLiteral("Lato-Regular.ttf")), QStringLiteral("Lato"));
        QVERIFY(log.contains(QStringLiteral("Font file: ")));
        QVERIFY(!log.contains(QStringLiteral("font not found in _families")));
        QVERIFY(!log.contains(QStringLiteral("more than one family in font file")));
    }
    const int otherFont = QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/DejaVuSans.ttf"));
    QVERIFY(otherFont != -1);
    {
        LogCapture log;
        // The family is returned although the table does not know it; the mismatch is only logged.
        QCOMPARE(familyOfFontFile(otherFont, QStringLiteral("DejaVuSans.ttf")),
                 QStringLiteral("DejaVu Sans"));
        QVERIFY(log.contains(QStringLiteral("font not found in _families"), QtWarningMsg));
    }
    {
        // A file that names its family twice: the first name is taken.
        const int twoFamilies = QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/lato/Lato-Black.ttf"));
        QVERIFY(twoFamilies != -1);
        LogCapture log;
        QCOMPARE(familyOfFontFile(twoFamilies, QStringLiteral("Lato-Black.ttf")), QStringLiteral("Lato"));
        QVERIFY(log.contains(QStringLiteral("more than one family in font file"), QtWarningMsg));
        // The log also names the family that was not taken.
        QVERIFY(log.contains(QStringLiteral("Lato Black")));
        // The lookup in the table uses the first name, "Lato", which is there.
        QVERIFY(!log.contains(QStringLiteral("font not found in _families")));
    }
    {
        // The id of a refused file has no family.
        LogCapture log;
        // For the id -1 Qt returns no families at all. The warning has the same text as for two
        // families, so it stands for any number other than one, and the result is an empty name.
        QCOMPARE(familyOfFontFile(-1, QStringLiteral("empty.ttf")), QString());
        QVERIFY(log.contains(QStringLiteral("more than one family in font file"), QtWarningMsg));
    }
}

// A regular file where the folder should be makes it impossible to create or open anything below
// it, whatever rights the user running the test has. Both dump functions must log a warning and
// return.
void TestBuiltInFonts::dumpToUnwritableFolderWritesNothing()
{
    // The developer folder's place is taken by a regular file.
    const QString folder = developerFolder();
    // Creates only the parent, so that the file below can take the folder's place.
    QVERIFY(QDir().mkpath(QFileInfo(folder).path()));
    {
        QFile blocker(folder);
        // Opening for writing is enough to create the file; it is closed at the end of the block.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    {
        LogCapture log;
        dumpFonts();
        QVERIFY(log.contains(QStringLiteral("can not open file for writing"), QtWarningMsg));
    }
    {
        LogCapture log;
        dumpFontCapabilities({QStringLiteral("Lato")});
        QVERIFY(log.contains(QStringLiteral("can not open file for writing"), QtWarningMsg));
        // Without a file to write to, the function stops before it gets to the styles.
        QVERIFY(!log.contains(QStringLiteral("all posible styles")));
    }
    // The dump functions must not have replaced the file with a folder.
    QVERIFY(QFileInfo(folder).isFile());
    // The following tests write into a folder of this name, so the file has to go.
    QVERIFY(QFile::remove(folder));
}

void TestBuiltInFonts::dumpFontsMatchesGoldenFile()
{
    LogCapture log;
    // After the test before this one nothing is left in the folder's place, so the dump has to
    // create the folder as well as the file.
    dumpFonts();
    QVERIFY(log.contains(QStringLiteral("dumping fonts"), QtInfoMsg));
    const QByteArray written = readFile(developerFolder() + QStringLiteral("/fonts_dump_new.txt"));
    const QByteArray golden = readFile(qEnvironmentVariable("VELMORA_SOURCE_DIR") +
                                       QStringLiteral("/tests/util/data/fonts_dump_new.txt"));
    // readFile() returns an empty array for a file it cannot open. Without this check an
    // unreadable golden file and a dump that was not written would count as equal.
    QVERIFY(!golden.isEmpty());
    QCOMPARE(written, golden);
    // The style part of the dump has one line for each family, indented by two blanks, with its
    // flags as numbers.
    QVERIFY(written.contains("\n  Arial bold:1 italic:1\n"));
    // The category part gives names alone, without flags, and ends with the monospace list and a
    // line break.
    QVERIFY(written.endsWith("monospace\n  B612 Mono\n  Courier New\n  Courier Prime\n  Press Start 2P\n"
                             "  Share Tech Mono\n  Source Code Pro\n"));
}

void TestBuiltInFonts::dumpFontCapabilitiesWritesAdderLines()
{
    // The styles come from the font database, so the faces of the family have to be registered
    // first.
    initializeFonts();
    LogCapture log;
    // The family is passed twice on purpose: the file must hold its styles and its adder line only
    // once.
    dumpFontCapabilities({QStringLiteral("Lobster Two"), QStringLiteral("Lobster Two")});
    QVERIFY(log.contains(QStringLiteral("getting font capabilities"), QtInfoMsg));
    // The text ends with a line break, so the split leaves an empty string at the end. With n
    // styles, entry 0 is the heading, 1 to n are the styles, n + 1 is the adder line and n + 2 is
    // the empty rest.
    const QStringList lines =
        QString::fromUtf8(readFile(developerFolder() + QStringLiteral("/fontCapabilities.txt"))).split('\n');
    QCOMPARE(lines.first(), QStringLiteral("all posible styles"));
    const QStringList styles = QFontDatabase::styles(QStringLiteral("Lobster Two"));
    // Makes sure of the bold face that the expected adder line depends on. The table gives
    // "Lobster Two" no bold flag, so the word Bold in that line comes from the registered fonts.
    QVERIFY(styles.contains(QStringLiteral("Bold")));
    QStringList styleLines;
    for (const QString &style : styles)
        styleLines.append(QStringLiteral("  ") + style);
    // Both sides are sorted before the comparison, so the order in which the styles are written is
    // left open.
    QStringList written = lines.mid(1, styles.size());
    std::sort(written.begin(), written.end());
    std::sort(styleLines.begin(), styleLines.end());
    QCOMPARE(written, styleLines);
    // One adder line: bold because the family has a bold face, not italic because the plain
    // font matches the upright face.
    QCOMPARE(lines.mid(1 + styles.size()),
             QStringList({QStringLiteral("addSerifFontFamily(\"Lobster Two\", Bold, true);"), QString()}));
}

// Supplies main() for this test class; the moc output follows because the class with Q_OBJECT is
// defined in this source file.
VELMORA_TEST_MAIN(TestBuiltInFonts)
#include "tst_builtinfonts.moc"
