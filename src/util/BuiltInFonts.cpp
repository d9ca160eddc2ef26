/*
 * Keeps the application's font tables in memory and registers font files with Qt. One map holds
 * the style bits of the families and five lists group them by kind; the add functions change both
 * together. The tables fill on the first builtInFontFamilies call, which initializeFonts makes
 * before it registers the fonts and their substitutions; until then the category lists and style
 * queries come up empty. The tables are function-local statics, shared without a lock. The dump
 * functions write the tables, and the styles Qt finds for given families, to text files.
 */
#include "util/BuiltInFonts.h"

#include "core/ApplicationFolders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include <algorithm>

namespace {

// Stored in the same int as the style bits of a family, so it must not share a bit with a
// FontStyle value; otherwise hasFontStyle would report a style the family was not given.
constexpr int kBuiltInFamilyFlag = 4;

// Family name to style bits, plus kBuiltInFamilyFlag where it was asked for. An empty map is the
// sign that the tables are not filled yet. A family added before the first builtInFontFamilies
// call would therefore keep the built-in table from being filled at all.
QMap<QString, int> &families()
{
    static QMap<QString, int> table;
    return table;
}

// Names only; the styles are in families(). fillTables sorts the list once, and a later
// addSerifFontFamily appends at the end without sorting again.
QStringList &serifList()
{
    static QStringList list;
    return list;
}

QStringList &sansSerifList()
{
    static QStringList list;
    return list;
}

QStringList &displayList()
{
    static QStringList list;
    return list;
}

QStringList &handwritingList()
{
    static QStringList list;
    return list;
}

QStringList &monospaceList()
{
    static QStringList list;
    return list;
}

QList<double> &sizes()
{
    static QList<double> list;
    return list;
}

// Must run once only. The map would absorb a second run, since insert replaces the value of a
// known key, but the five lists would then hold their families twice.
void fillTables()
{
    constexpr int Regular = FontStyle::Regular;
    constexpr int Bold = FontStyle::Bold;
    constexpr int Italic = FontStyle::Italic;
    Q_UNUSED(Regular)
    Q_UNUSED(Italic)
    addSerifFontFamily(QStringLiteral("Abhaya Libre"), Regular, true);
    addSerifFontFamily(QStringLiteral("Alegreya"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Allan"), Regular, true);
    addSerifFontFamily(QStringLiteral("Arvo"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Balthazar"), Regular, false);
    addSerifFontFamily(QStringLiteral("Bellota"), Regular, true);
    addSerifFontFamily(QStringLiteral("Bigelow Rules"), Regular, true);
    addSerifFontFamily(QStringLiteral("Bitter"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Bree Serif"), Regular, true);
    addSerifFontFamily(QStringLiteral("Cambo"), Regular, false);
    addSerifFontFamily(QStringLiteral("Castoro Titling"), Regular, true);
    addSerifFontFamily(QStringLiteral("Cinzel"), Regular, true);
    addSerifFontFamily(QStringLiteral("Comic Neue"), Regular, true);
    addSerifFontFamily(QStringLiteral("Cormorant"), Regular, true);
    addSerifFontFamily(QStringLiteral("Cormorant Garamond"), Regular, true);
    addSerifFontFamily(QStringLiteral("Crimson Text"), Regular, true);
    addSerifFontFamily(QStringLiteral("Elsie"), Regular, true);
    addSerifFontFamily(QStringLiteral("Fauna One"), Regular, false);
    addSerifFontFamily(QStringLiteral("Georgia"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Hagin Caps Medium"), Bold, true);
    addSerifFontFamily(QStringLiteral("Jacques Francois"), Regular, false);
    addSerifFontFamily(QStringLiteral("Josefin Slab"), Bold, false);
    addSerifFontFamily(QStringLiteral("Kelly Slab"), Regular, true);
    addSerifFontFamily(QStringLiteral("Kotta One"), Regular, false);
    addSerifFontFamily(QStringLiteral("Libre Baskerville"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Lobster Two"), Regular, true);
    addSerifFontFamily(QStringLiteral("Lora"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Lusitana"), Bold, false);
    addSerifFontFamily(QStringLiteral("Merriweather"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Nixie One"), Regular, true);
    addSerifFontFamily(QStringLiteral("Noto Serif"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Old Standard TT"), Regular, true);
    addSerifFontFamily(QStringLiteral("Oranienbaum"), Regular, true);
    addSerifFontFamily(QStringLiteral("PT Serif"), Regular, true);
    addSerifFontFamily(QStringLiteral("Playfair Display"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("Prociono"), Regular, false);
    addSerifFontFamily(QStringLiteral("Roboto Slab"), Bold, false);
    addSerifFontFamily(QStringLiteral("Rosarivo"), Regular, false);
    addSerifFontFamily(QStringLiteral("Rozha One"), Regular, false);
    addSerifFontFamily(QStringLiteral("Sue Ellen Francisco "), Regular, true);
    addSerifFontFamily(QStringLiteral("Times New Roman Cyr"), Regular, true);
    addSerifFontFamily(QStringLiteral("Zantroke"), Bold, true);
    addSerifFontFamily(QStringLiteral("Zilla Slab"), Bold | Italic, false);
    addSerifFontFamily(QStringLiteral("spinwerad"), Bold, true);
    addSansSerifFontFamily(QStringLiteral("Aboreto"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Alumni Sans"), Bold, true);
    addSansSerifFontFamily(QStringLiteral("Andika"), Regular, false);
    addSansSerifFontFamily(QStringLiteral("Anton"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Antonio"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Arial"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Barlow"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Bebas Neue"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Capriola"), Regular, false);
    addSansSerifFontFamily(QStringLiteral("Capsuula"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Coda"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Deutschschweizer Basisschrift"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Fira Sans"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Fira Sans Extra Condensed"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Fredoka"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Gudea"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Jockey One"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Josefin Sans"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Krona One"), Regular, false);
    addSansSerifFontFamily(QStringLiteral("Lato"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Maven Pro"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Michroma"), Regular, false);
    addSansSerifFontFamily(QStringLiteral("Montserrat"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Noto Sans"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Open Sans"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Orbitron"), Bold, false);
    addSansSerifFontFamily(QStringLiteral("Oswald"), Regular, false);
    addSansSerifFontFamily(QStringLiteral("Quantico"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Quicksand"), Bold, false);
    addSansSerifFontFamily(QStringLiteral("Racing Sans One"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Raleway"), Regular, false);
    addSansSerifFontFamily(QStringLiteral("Resagnicto"), Bold, true);
    addSansSerifFontFamily(QStringLiteral("Roboto"), Regular, false);
    addSansSerifFontFamily(QStringLiteral("Roboto Condensed"), Bold | Italic, false);
    addSansSerifFontFamily(QStringLiteral("Titillium Web"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Trebuchet MS"), Regular, true);
    addSansSerifFontFamily(QStringLiteral("Verdana"), Bold | Italic, false);
    addDisplayFontFamily(QStringLiteral("Abril Fatface"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Alfa Slab One"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Arima Madurai"), Bold, false);
    addDisplayFontFamily(QStringLiteral("Big Shoulders Text"), Bold, false);
    addDisplayFontFamily(QStringLiteral("Boogaloo"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Bungee Inline"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Bungee Shade"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Cabin Sketch"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Chango"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Cherry Swash"), Bold, false);
    addDisplayFontFamily(QStringLiteral("Cinzel Decorative"), Bold, false);
    addDisplayFontFamily(QStringLiteral("Codystar"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Comfortaa"), Bold, false);
    addDisplayFontFamily(QStringLiteral("Creepster"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Diplomata SC"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Eater"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Emblema One"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Emilys Candy"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Ewert"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Finger Paint"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Flamenco"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Flavors"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Fredericka the Great"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Fruktur"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Fugaz One"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Graduate"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Handlee"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Iceberg"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Lemon"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Life Savers"), Bold, false);
    addDisplayFontFamily(QStringLiteral("Limelight"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Lobster 1.4"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Marcellus SC"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Nova Round"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Nova Script"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Oleo Script Swash Caps"), Bold, false);
    addDisplayFontFamily(QStringLiteral("Oregano"), Regular, true);
    addDisplayFontFamily(QStringLiteral("PT Sans Narrow"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Pacifico"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Paprika"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Peralta"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Play"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Playball"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Poiret One"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Rye"), Regular, true);
    addDisplayFontFamily(QStringLiteral("Sail"), Regular, false);
    addDisplayFontFamily(QStringLiteral("SirinStencil"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Skranji"), Bold, false);
    addDisplayFontFamily(QStringLiteral("Smokum"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Squada One"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Yeseva One"), Regular, false);
    addDisplayFontFamily(QStringLiteral("Yokawerad"), Bold, true);
    addHandwritingFontFamily(QStringLiteral("Allura"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Amatic SC"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Architects Daughter"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Bad Script"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Berkshire Swash"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Bilbo Swash Caps"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Caveat Brush"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Chela One"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Clicker Script"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Comic Sans MS"), Bold, false);
    addHandwritingFontFamily(QStringLiteral("Coming Soon"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Condiment"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Cookie"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Courgette"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Covered By Your Grace"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Delius Swash Caps"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Devonshire"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Engagement"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Gloria Hallelujah"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Grand Hotel"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Great Vibes"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Indie Flower"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Italianno"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Itim"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Kaushan Script"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Kingthings Petrock"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Knewave"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Lovers Quarrel"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Luxurious Script"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Mrs Saint Delafield"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Patrick Hand"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Petit Formal Script"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Sacramento"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Sarina"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Satisfy"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Schoolbell"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Shadows Into Light Two"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Sofia"), Regular, true);
    addHandwritingFontFamily(QStringLiteral("Swanky and Moo Moo"), Regular, false);
    addHandwritingFontFamily(QStringLiteral("Tangerine"), Regular, true);
    addMonospaceFontFamily(QStringLiteral("B612 Mono"), Bold | Italic, false);
    addMonospaceFontFamily(QStringLiteral("Courier New"), Bold | Italic, false);
    addMonospaceFontFamily(QStringLiteral("Courier Prime"), Regular, true);
    addMonospaceFontFamily(QStringLiteral("Press Start 2P"), Regular, true);
    addMonospaceFontFamily(QStringLiteral("Share Tech Mono"), Regular, false);
    addMonospaceFontFamily(QStringLiteral("Source Code Pro"), Bold | Italic, false);
    // These two go into the map alone: builtInFontFamilies returns them and familyOfFontFile knows
    // them, but fillTables puts them in no category list. The value 0 makes hasFontStyle false for
    // them whatever the flags.
    families().insert(QStringLiteral("Macondo"), 0);
    families().insert(QStringLiteral("Piloti"), 0);

    // QString's ordering compares UTF-16 code units, letter case included.
    for (QStringList *list :
         {&serifList(), &sansSerifList(), &displayList(), &handwritingList(), &monospaceList()})
        std::sort(list->begin(), list->end());
}

// The rows of the font map: table family -> registered stand-in family.
QList<QPair<QString, QString>> fontSubstitutions()
{
    QList<QPair<QString, QString>> result;
    QFile file(QStringLiteral(":/fontmap/font_files.csv"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return result;
    while (!file.atEnd()) {
        // readLine keeps the line end, so trimmed is needed for the empty-line test and to keep a
        // newline out of the last field. Spaces next to an inner semicolon stay part of the name.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        if (fields.size() >= 2 && !fields[0].isEmpty() && !fields[1].isEmpty() && fields[0] != fields[1])
            result.append({fields[0], fields[1]});
    }
    return result;
}

// Opens the caller's file, discarding earlier content, and logs a failure so that callers only
// need to return. Text mode turns each newline into the platform's line end.
bool openForWriting(QFile &file)
{
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return true;
    qWarning() << "can not open file for writing";
    return false;
}

// Gives the flags as they are written in C++ source, for the lines that dumpFontCapabilities
// prints.
QString styleWord(bool bold, bool italic)
{
    // The pair has to be tested before the single styles, or a bold italic family would come out
    // as Bold alone.
    if (bold && italic)
        return QStringLiteral("Bold | Italic");
    if (bold)
        return QStringLiteral("Bold");
    if (italic)
        return QStringLiteral("Italic");
    return QStringLiteral("Regular");
}

} // namespace

// Needs a QGuiApplication, since registerFontFolder uses QFontDatabase. Users of the category
// lists depend on this call, or on an earlier builtInFontFamilies, for their contents.
void initializeFonts()
{
    builtInFontFamilies();
    standardFontSizes();
    registerFontFolder(QStringLiteral(":/fonts"));
    // Qt turns to a substitute only when the requested family itself cannot be found, so an
    // installed original still wins.
    for (const auto &substitution : fontSubstitutions())
        QFont::insertSubstitution(substitution.first, substitution.second);
}

// Loads the fonts that lie directly in `folder`; subfolders are not searched. A missing or empty
// folder loads nothing and is no error, and a file that Qt rejects is logged and skipped. The ids
// from Qt are not kept, so nothing here can unload a single font again.
void registerFontFolder(const QString &folder)
{
    qInfo() << "Initializing fonts";
    const QDir directory(folder, QString(), QDir::NoSort, QDir::Files | QDir::NoDotAndDotDot);
    // Name filters ignore case in QDir unless asked otherwise, so a file ending in .TTF matches as
    // well.
    const QFileInfoList files = directory.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")},
                                                        QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        if (QFontDatabase::addApplicationFont(path) == -1)
            qWarning().noquote() << "not added font " + path;
    }
    qInfo() << "fonts loading finished";
}

// Returns a copy of the map's keys, which QMap keeps in ascending order and without duplicates.
QStringList builtInFontFamilies()
{
    if (families().isEmpty())
        fillTables();
    return families().keys();
}

// Returns the shared list itself and does not fill it: it is empty until builtInFontFamilies has
// run. A later addSerifFontFamily shows through the reference. The other four category functions
// work alike.
const QStringList &serifFontFamilies()
{
    return serifList();
}

const QStringList &sansSerifFontFamilies()
{
    return sansSerifList();
}

const QStringList &displayFontFamilies()
{
    return displayList();
}

const QStringList &handwritingFontFamilies()
{
    return handwritingList();
}

const QStringList &monospaceFontFamilies()
{
    return monospaceList();
}

// True when the family has at least one of the bits in `styleFlags`, not necessarily all:
// Lusitana, listed as Bold, gives true for Bold | Italic. To require both styles, ask for each one
// separately. Unknown families and flags of 0 give false.
bool hasFontStyle(const QString &family, int styleFlags)
{
    // constFind leaves the map untouched on a miss; operator[] would insert the name and so make
    // it a built-in family.
    const auto entry = families().constFind(family);
    return entry != families().constEnd() && (entry.value() & styleFlags) != 0;
}

// Sizes in ascending order, returned as a copy, so a caller's changes do not reach the table.
QList<double> standardFontSizes()
{
    if (sizes().isEmpty())
        sizes() = {8, 9, 10, 11, 12, 13, 14, 18, 24, 36, 48, 64, 72, 96, 144, 288};
    return sizes();
}

// Names match exactly, letter case included, so a family renamed in fillTables needs the same
// change here or it falls back to 16. For example, Allura is not in the first set, is found in the
// second and gives 24.
int fontPreviewPixelSize(const QString &family)
{
    static const QSet<QString> twenty = {QStringLiteral("Cookie"),
                                         QStringLiteral("Clicker Script"),
                                         QStringLiteral("Flamenco"),
                                         QStringLiteral("Sail"),
                                         QStringLiteral("Smokum"),
                                         QStringLiteral("Playball"),
                                         QStringLiteral("Big Shoulders Text"),
                                         QStringLiteral("Boogaloo"),
                                         QStringLiteral("Flavors"),
                                         QStringLiteral("Squada One"),
                                         QStringLiteral("Swanky and Moo Moo")};
    static const QSet<QString> twentyFour = {QStringLiteral("Italianno"), QStringLiteral("Engagement"),
                                             QStringLiteral("Allura")};
    static const QSet<QString> eighteen = {QStringLiteral("Bilbo Swash Caps"), QStringLiteral("Condiment"),
                                           QStringLiteral("Covered By Your Grace")};
    // No name is in two of the sets, so the order of these checks does not matter now; a name
    // added to a second set would take the size that is tested first.
    if (twenty.contains(family))
        return 20;
    if (twentyFour.contains(family))
        return 24;
    if (eighteen.contains(family))
        return 18;
    return 16;
}

// Changes the map and a category list together. Adding a family twice replaces its flags but lists
// it twice, and a family put in two categories has a single flags value, the last one given.
void addFontFamily(QStringList &list, const QString &family, int styleFlags, bool flag)
{
    // With `flag` true, Bold is stored as Bold | 4; with false, the style bits are stored as
    // given.
    families().insert(family, styleFlags | (flag ? kBuiltInFamilyFlag : 0));
    list.append(family);
}

void addSerifFontFamily(const QString &family, int styleFlags, bool flag)
{
    addFontFamily(serifList(), family, styleFlags, flag);
}

void addSansSerifFontFamily(const QString &family, int styleFlags, bool flag)
{
    addFontFamily(sansSerifList(), family, styleFlags, flag);
}

void addDisplayFontFamily(const QString &family, int styleFlags, bool flag)
{
    addFontFamily(displayList(), family, styleFlags, flag);
}

void addHandwritingFontFamily(const QString &family, int styleFlags, bool flag)
{
    addFontFamily(handwritingList(), family, styleFlags, flag);
}

void addMonospaceFontFamily(const QString &family, int styleFlags, bool flag)
{
    addFontFamily(monospaceList(), family, styleFlags, flag);
}

// Names the family that a registered font file supplies, from the id that addApplicationFont
// returned. The warnings only report and do not change the result; an id without families gives an
// empty string.
QString familyOfFontFile(int fontId, const QString &fileName)
{
    const QStringList fileFamilies = QFontDatabase::applicationFontFamilies(fontId);
    // Counts distinct names: a list of A, A gives 1 and no warning, A, B gives 2. An empty list
    // gives 0 and takes the warning branch too.
    const QStringList distinct(QSet<QString>(fileFamilies.cbegin(), fileFamilies.cend()).values());
    if (distinct.size() != 1)
        qWarning() << "more than one family in font file" << fileName << fileFamilies;
    if (fileFamilies.isEmpty())
        return QString();
    // With several families the first in Qt's order is taken. `distinct` would not do here, as its
    // order comes from a hash set and can change between runs.
    const QString family = fileFamilies.first();
    const QStringList styles = QFontDatabase::styles(family);
    qDebug() << "Font file: " << fileName << "Family:" << family << "Styles:" << styles;
    if (styles.isEmpty())
        qWarning() << "no styles found for font file" << fileName;
    // Reads the map without filling it, so builtInFontFamilies has to run earlier, or each family
    // is reported. The name is returned either way.
    if (!families().contains(family))
        qWarning() << "font not found in _families" << family;
    return family;
}

void dumpFonts()
{
    qInfo() << "dumping fonts";
    QFile file(developerDirectory(QStringLiteral("fonts_dump_new.txt")));
    if (!openForWriting(file))
        return;
    // Declared after `file`, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream out(&file);
    out << "families\n";
    // This call also fills the tables, so the category lists below have contents even if
    // initializeFonts has not run. Keep it ahead of them.
    for (const QString &family : builtInFontFamilies()) {
        out << "  " << family << " bold:" << int(hasFontStyle(family, FontStyle::Bold))
            << " italic:" << int(hasFontStyle(family, FontStyle::Italic)) << '\n';
    }
    out << "sizes\n";
    for (double size : standardFontSizes())
        out << "  " << QString::number(size) << '\n';
    const QList<QPair<const char *, const QStringList *>> categories = {{"serif", &serifList()},
                                                                        {"sansSerif", &sansSerifList()},
                                                                        {"display", &displayList()},
                                                                        {"handwriting", &handwritingList()},
                                                                        {"monospace", &monospaceList()}};
    for (const auto &category : categories) {
        out << category.first << '\n';
        for (const QString &family : *category.second)
            out << "  " << family << '\n';
    }
}

// Asks Qt what each family offers and writes one line of source per family, in the form of the
// rows in fillTables. The families should be installed or registered beforehand; for others,
// QFontInfo describes whichever font Qt matched instead.
void dumpFontCapabilities(const QStringList &familyNames)
{
    // The set removes repeated names, and the sort gives the lines a fixed order, since a QSet has
    // none.
    QStringList sorted(QSet<QString>(familyNames.cbegin(), familyNames.cend()).values());
    std::sort(sorted.begin(), sorted.end());
    // Gathers the styles of all families. Its order is not fixed, so the style section can be
    // ordered differently in two runs over the same fonts.
    QSet<QString> allStyles;
    for (const QString &family : sorted) {
        const QStringList styles = QFontDatabase::styles(family);
        allStyles.unite(QSet<QString>(styles.cbegin(), styles.cend()));
    }
    qInfo() << "getting font capabilities";
    QFile file(developerDirectory(QStringLiteral("fontCapabilities.txt")));
    if (!openForWriting(file))
        return;
    qInfo() << "all posible styles" << allStyles;
    QTextStream out(&file);
    out << "all posible styles\n";
    for (const QString &style : allStyles)
        out << "  " << style << '\n';
    for (const QString &family : sorted) {
        QFont font(family);
        font.setItalic(false);
        const QFontInfo matched(font);
        const QStringList styles = QFontDatabase::styles(family);
        // The request has the default weight, so matched.bold() is true when Qt selects a bold
        // face even for that. The style names add families with a heavier face beside the regular
        // one: Regular and Medium give true, while Regular and Light do not. Only these exact
        // names count.
        const bool bold = matched.bold() || styles.contains(QStringLiteral("SemiBold")) ||
                          styles.contains(QStringLiteral("Bold")) ||
                          styles.contains(QStringLiteral("Medium"));
        // An upright face was requested, so this is true when the face Qt selected is itself
        // italic; an Italic style beside a regular face does not set it.
        const bool italic = matched.italic();
        // The two-string arg replaces %1 and %2 in one pass, so a "%2" inside a family name is
        // left as it is. The serif adder and the final true are fixed text, not findings about the
        // font. A family X with bold only gives addSerifFontFamily("X", Bold, true);
        const QString line =
            QStringLiteral("addSerifFontFamily(\"%1\", %2, true);").arg(family, styleWord(bold, italic));
        out << line << '\n';
        qInfo().noquote() << line << styles.join(QLatin1String(", "));
    }
}
