// The application's own fonts: the process-wide family tables that the font menus and text
// panels read (every offered family with the styles it really has, five category lists, the
// standard point sizes, the menu preview sizes), the start-up registration of the font files
// in ":/fonts", and three developer diagnostics.
//
// The tables are filled once, on the GUI thread, by the first call of `builtInFontFamilies`
// (respectively `standardFontSizes`), which `initializeFonts` makes; afterwards they are only
// read. Family names are compared exactly, letter case included.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Style flags of a table entry. Bit 2 (value 4) holds the third argument of the adders.
struct FontStyle
{
    enum Flag : int
    {
        Regular = 0,
        Bold = 1,
        Italic = 2
    };
};

// Registers every "*.ttf" and "*.otf" file of ":/fonts" with the application font database (a
// file the database refuses is logged and skipped) and substitutes the registered stand-in
// family for each table family that the font map names with a different family. Fills the
// tables first. Called once by the start-up, after the translators are installed.
void initializeFonts();

// The registration of `initializeFonts` over the font files of `folder` (no substitutions).
void registerFontFolder(const QString &folder);

// The families of the table in code-unit order (181 names); fills the tables on first use.
QStringList builtInFontFamilies();
// The sorted category lists; empty until the tables are filled.
const QStringList &serifFontFamilies();
const QStringList &sansSerifFontFamilies();
const QStringList &displayFontFamilies();
const QStringList &handwritingFontFamilies();
const QStringList &monospaceFontFamilies();

// True when the table holds `family` and its flags share a bit with `styleFlags`; false while
// the table is empty. Never fills the table.
bool hasFontStyle(const QString &family, int styleFlags);

// The point sizes of the font size menus (8 ... 288); filled on first use.
QList<double> standardFontSizes();

// The pixel size at which the font family menu draws `family` in its own face.
int fontPreviewPixelSize(const QString &family);

// Table entries: `family` with `styleFlags` (and `flag` in bit 2), appended to the list.
void addFontFamily(QStringList &list, const QString &family, int styleFlags, bool flag);
void addSerifFontFamily(const QString &family, int styleFlags, bool flag);
void addSansSerifFontFamily(const QString &family, int styleFlags, bool flag);
void addDisplayFontFamily(const QString &family, int styleFlags, bool flag);
void addHandwritingFontFamily(const QString &family, int styleFlags, bool flag);
void addMonospaceFontFamily(const QString &family, int styleFlags, bool flag);

// Diagnostics for developers. `familyOfFontFile` gives the first family the font database
// reports for a registered font id (empty when none) and logs what does not fit the table.
QString familyOfFontFile(int fontId, const QString &fileName);
// Writes the tables to "fonts_dump_new.txt" in the developer folder.
void dumpFonts();
// Writes the styles of `families` to "fontCapabilities.txt" in the developer folder, with one
// adder line of table source text per family.
void dumpFontCapabilities(const QStringList &families);
