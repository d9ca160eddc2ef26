// The application styles: the built-in style list and sheets, the variables files, the stored
// grid and selection colours, and style files that are missing or odd (fixture folders through
// the loader's root seam).
#include "TestMain.h"

#include "LogCapture.h"

#include "core/UserDefault.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/WidgetStyles.h"
#include "util/DisplayRatio.h"

#include <QDirIterator>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <algorithm>

using velmora::test::LogCapture;

namespace {

using Variables = QHash<QString, QString>;

// The names both style files define, in their order.
const QStringList kStyleVariables = {"highlightBackgroundColor",
                                     "highlightForegroundColor",
                                     "highlightBackgroundColorPressed",
                                     "highlightForegroundColorPressed",
                                     "highlightBackgroundColorHover",
                                     "highlightForegroundColorhover",
                                     "secondaryBackgroundColor",
                                     "secondaryForegroundColor",
                                     "secondaryBackgroundColorPressed",
                                     "secondaryForegroundColorPressed",
                                     "secondaryBackgroundColorHover",
                                     "secondaryForegroundColorhover",
                                     "magnetPopoverWidgetBackgroundColor",
                                     "disabledBackgroundColor",
                                     "disabledForegroundColor",
                                     "controlBackgroundColor",
                                     "controlForegroundColor",
                                     "controlBackgroundColorPressed",
                                     "controlForegroundColorPressed",
                                     "controlBackgroundColorHover",
                                     "controlForegroundColorHover",
                                     "backgroundColor",
                                     "cartItemWidgetItemSplitter",
                                     "mainForegroundColor",
                                     "drawingViewBackgroundColor",
                                     "scrollbarBackgroundColor",
                                     "progessBarColor",
                                     "sidebarSvgFillColor",
                                     "sidebarSvgHoverColor",
                                     "sidebarSvgDisabledColor",
                                     "grooveColor",
                                     "knobFillColor",
                                     "iconsThemeColor",
                                     "borderThemeColor",
                                     "sidebarLabelColor",
                                     "sidebarTitleColor",
                                     "sidebarTitleBarColor",
                                     "sidebarSubTitleColor",
                                     "sidebarTitleBackgroundColor",
                                     "sidebarTitleBarBackgroundColor",
                                     "sidebarContentBackgroundColor",
                                     "sidebarBackgroundColor",
                                     "sidebarHoverColor",
                                     "sideBarDividerColor",
                                     "sideBarDividerWidth",
                                     "sideBarToolBarBackgroundColor",
                                     "sideBarToolBarBackgroundColorActive",
                                     "sideBarToolBarBackgroundColorHover",
                                     "sideBarToolBarDivider",
                                     "sideBarBorderColor",
                                     "wizardBarBorderColor",
                                     "titleBarBackgroundColor",
                                     "toolBarBackgroundColor",
                                     "listItemHoverColor",
                                     "listItemSelectedColor",
                                     "listItemCaptionColor",
                                     "listItemselectedCaptionColor",
                                     "listItemDescrColor",
                                     "listItemselectedDescrColor",
                                     "wizardBackground",
                                     "wizardContentBackground",
                                     "wizardContentForegroundColor",
                                     "wizardToolBarBackgroundColor",
                                     "wizardTitleBarBackgroundColor",
                                     "IssueNavigationPageBackgroundColor",
                                     "IssueColor",
                                     "IssueBackgroundColor",
                                     "IssueStepBackgroundColor",
                                     "IssueBorderColor",
                                     "IssueBorderWidth",
                                     "CartItemBackgroundColor",
                                     "CartOverViewBackgroundColor",
                                     "selectionColor",
                                     "gridForeGroundColor",
                                     "StartScreenDimmedLabelColor",
                                     "StartScreenBackgroundColor",
                                     "mainImagePath"};

// Paths are relative to the source tree named by VELMORA_SOURCE_DIR. With the variable unset the
// result starts at "/", the files are not found, and the tests that read sources fail on their
// content checks rather than here.
QString sourceFile(const QString &relative)
{
    return qEnvironmentVariable("VELMORA_SOURCE_DIR") + QLatin1Char('/') + relative;
}

// A file that cannot be opened reads as an empty string, the same as an empty file. Callers
// therefore have to check for content, as builtInSheets does with its size test; namesInOrder
// would return an empty list, which no expected list equals.
QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Creates the missing parent folders first, so a fixture can name a file in a style folder that
// does not exist yet. The byte count is compared as well, so a short write counts as a failure.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A second, plain reading of the variables: every "$word" by its value, undefined ones as "@word".
QString substituted(const QString &css, const Variables &variables)
{
    // The greedy "\w+" takes the longest possible name, so "$hHover" is read as one name and not
    // as "$h" followed by "Hover". A character such as "/" or "." ends the name.
    static const QRegularExpression reference(QStringLiteral("\\$(\\w+)"));
    QString result;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : reference.globalMatch(css)) {
        // Takes over the plain text between the previous reference and this one; for two adjacent
        // references it is empty.
        result += css.mid(copied, match.capturedStart() - copied);
        // The loader's variables are keyed with the dollar sign, while the capture leaves it out,
        // so it is put back for the lookup.
        const QString name = QLatin1Char('$') + match.captured(1);
        result += variables.contains(name) ? variables.value(name) : QLatin1Char('@') + match.captured(1);
        copied = match.capturedEnd();
    }
    // Adds the text after the last reference. Without any reference "copied" is still 0 and the
    // css comes back unchanged.
    return result + css.mid(copied);
}

// The variable names of a variables file, in their order.
QStringList namesInOrder(const QString &path)
{
    QStringList names;
    // With the multiline option "^" matches at the start of each line, so a name counts only when
    // "$" is the first character of its line and a colon follows. A "$" inside a value is passed
    // over.
    static const QRegularExpression statement(QStringLiteral("^\\$(\\w+)\\s*:"),
                                              QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch &match : statement.globalMatch(readText(path)))
        names.append(match.captured(1));
    return names;
}

// The loader is one shared instance that keeps its root, styles and default id from test to test.
// That is why init and cleanup both reset it and reload.
ApplicationStyleLoader *loader()
{
    return ApplicationStyleLoader::instance();
}

} // namespace

// Each test starts with emptied settings and the built-in styles. Tests that need other styles
// call useFixture, which points the loader at a folder tree of their own, and then ask the loader
// for the resulting sheets and variables. A slot ending in "_data" feeds its rows to the slot of
// the same name.
class TestApplicationStyles : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each test function, and for data-driven tests around
    // each row, so rows do not see each other's stored style or fixture.
    void init();
    void cleanup();

    void builtInStyleList();
    void builtInSheets_data();
    void builtInSheets();
    void variablesKeepTheirOwnNames();
    void retinaSuffix_data();
    void retinaSuffix();
    void styleFilesDefineTheNamesInOrder();
    void storedColors();
    void sheetsParseAndApply();
    void switchingTheSheetOfAShownWindow();
    void everyPictureOfTheSheetsLoads();
    void picturesScriptWritesTheSameBytes();

    void variablesFile_data();
    void variablesFile();
    void oddVariablesFiles_data();
    void oddVariablesFiles();
    void missingOrBrokenStyleList_data();
    void missingOrBrokenStyleList();
    void unknownStoredStyle();
    void oddStyleLists();
    void styleWithoutOwnVariablesUsesCommon();

private:
    // A style tree below mRoot: Common/<css>, Velmora/applicationStyles.xml and per style folder
    // its own files; the loader then reads it.
    void useFixture(const QByteArray &styleList, const QMap<QString, QByteArray> &files);

    // One temporary folder serves all fixtures and is deleted with the test object. useFixture
    // empties it before writing, so it holds the files of the latest fixture only.
    QTemporaryDir mRoot;
};

// The order matters: settings are emptied and the root and pixel ratio set before the reload,
// because the loader works these into its styles while loading. storedColors relies on the steps
// after the clear to put the grid and selection colours back into the settings.
void TestApplicationStyles::init()
{
    QSettings settings;
    settings.clear();
    settings.sync();
    ApplicationStyleLoader::setStyleSheetRootForTesting(QString());
    // Pins the ratio, so the expected sheets do not depend on the screen of the machine; at 1.0
    // "$retinaSuffix" is empty.
    setDevicePixelRatioOverrideForTesting(1.0);
    loader()->reloadStyleSheets(false);
}

// Runs after a failed test too, so a fixture root or a pinned ratio does not stay in the shared
// loader. The reload comes last because changing the root or the ratio does not by itself rebuild
// styles that are already loaded.
void TestApplicationStyles::cleanup()
{
    ApplicationStyleLoader::setStyleSheetRootForTesting(QString());
    setDevicePixelRatioOverrideForTesting(0.0);
    loader()->reloadStyleSheets(false);
}

// Keys of "files" are paths relative to the fixture root, such as "Velmora/s/maincolors.scss". A
// QVERIFY that fails in here leaves only this helper: the calling test is marked as failed but
// goes on with its next line.
void TestApplicationStyles::useFixture(const QByteArray &styleList, const QMap<QString, QByteArray> &files)
{
    QVERIFY(mRoot.isValid());
    // Removes the root folder itself along with the previous fixture's files; the mkpath below
    // creates it again. Without this step, sheets of an earlier fixture in the same test would be
    // merged into the new styles.
    QDir(mRoot.path()).removeRecursively();
    QDir().mkpath(mRoot.path() + "/Common");
    // Null and empty differ here: a null array leaves the style list file out, while
    // QByteArray("") writes a file of zero bytes. missingOrBrokenStyleList needs both cases.
    if (!styleList.isNull())
        QVERIFY(writeFile(mRoot.filePath("Velmora/applicationStyles.xml"), styleList));
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        QVERIFY(writeFile(mRoot.filePath(it.key()), it.value()));
    // The root has to be set before the reload, which is the step that reads the new tree.
    ApplicationStyleLoader::setStyleSheetRootForTesting(mRoot.path());
    loader()->reloadStyleSheets(false);
}

// Checks the two built-in styles in list order, then how the current style is chosen and what an
// unknown id gives.
void TestApplicationStyles::builtInStyleList()
{
    QCOMPARE(loader()->defaultStyleId(), 2);
    const QList<ApplicationStyle> styles = loader()->styles();
    QCOMPARE(styles.size(), 2);
    // The ids are 2 and 3 and do not match the list positions 0 and 1, so code has to look styles
    // up by id, not by index.
    QCOMPARE(styles.at(0).id, 2);
    QCOMPARE(styles.at(0).name, QStringLiteral("dark"));
    QCOMPARE(styles.at(0).translatedName, QStringLiteral("Dark"));
    QVERIFY(styles.at(0).isDefault);
    QCOMPARE(styles.at(1).id, 3);
    QCOMPARE(styles.at(1).name, QStringLiteral("bright"));
    QCOMPARE(styles.at(1).translatedName, QStringLiteral("Bright"));
    QVERIFY(!styles.at(1).isDefault);

    // Nothing stored: the list's default.
    QVERIFY(!QSettings().contains("applicationStyle"));
    QCOMPARE(loader()->currentStyle().name, QStringLiteral("dark"));
    QCOMPARE(UserDefault::applicationStyle(), 2);
    // Storing the id is enough: currentStyle follows the setting on the next call, without a
    // reload.
    UserDefault::setApplicationStyle(3);
    QCOMPARE(loader()->currentStyle().name, QStringLiteral("bright"));

    // An unknown id gives an empty style with id 0. It does not fall back to the default style, so
    // callers can recognise the case by the id.
    const ApplicationStyle none = loader()->style(5);
    QCOMPARE(none.id, 0);
    QVERIFY(!none.isDefault);
    QVERIFY(none.name.isEmpty() && none.translatedName.isEmpty() && none.styleSheet.isEmpty());
    QVERIFY(none.variables.isEmpty());

    // color() takes the variable name with its dollar sign. The comparison is between colours, so
    // the spelling in the variables file does not matter here.
    QCOMPARE(loader()->style(2).color("$controlBackgroundColor"), QColor("#3A3A3A"));
    QCOMPARE(loader()->style(3).color("$mainForegroundColor"), QColor(Qt::black));
    // A variable that the style lacks gives an invalid colour, which isValid tells apart from a
    // real black.
    QVERIFY(!loader()->style(3).color("$noSuchColor").isValid());
}

// Each row names the other style's picture folder too, so the test can show that no path of the
// wrong style got into the sheet.
void TestApplicationStyles::builtInSheets_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("imageFolder");
    QTest::addColumn<QString>("otherFolder");
    QTest::newRow("dark") << 2 << ":/dark"
                          << ":/bright";
    QTest::newRow("bright") << 3 << ":/bright"
                            << ":/dark";
}

// Rebuilds the first and the last common file from the sources with substituted(), using the
// variables the loader reports, and compares them with both ends of the loaded sheet. This checks
// the order and the replacement without repeating the loader's code.
void TestApplicationStyles::builtInSheets()
{
    QFETCH(int, id);
    QFETCH(QString, imageFolder);
    QFETCH(QString, otherFolder);
    const ApplicationStyle style = loader()->style(id);
    const QString sheet = style.styleSheet;

    // The number in the file name puts this file first in name order, so its text has to open the
    // sheet.
    const QString first = substituted(
        readText(sourceFile("resources/builtin/stylesheets/Common/01_stylesheet.css")), style.variables);
    const QString last = substituted(
        readText(sourceFile("resources/builtin/stylesheets/Common/06_stylesheet_startscreen.css")),
        style.variables);
    // Unreadable sources would leave both texts empty, and the two checks below would then look
    // for no more than a line break. The size test rules that out.
    QVERIFY(first.size() > 100 && last.size() > 100);
    // The loader ends each file's text with a line break, which is why "\n" is added to both
    // expected texts.
    QVERIFY(sheet.startsWith(first + "\n"));
    QVERIFY(sheet.endsWith(last + "\n"));
    // Every reference has to be gone: a defined one is replaced by its value, an undefined one has
    // its "$" turned into "@".
    QVERIFY(!sheet.contains(QLatin1Char('$')));

    // The folder comes from "$mainImagePath", so this shows that a value is also inserted inside a
    // url.
    QVERIFY(sheet.contains("url(" + imageFolder + "/visible_checked.png)"));
    QVERIFY(!sheet.contains(otherFolder + "/"));
    // References to variables that no style defines turn into "@" words.
    QVERIFY(sheet.contains("@mediumBackgroundColor"));
    QVERIFY(sheet.contains("@highlightColor"));
    // The longer name keeps its own value.
    QVERIFY(!sheet.contains(style.variables.value("$highlightBackgroundColor") + "Hover"));
    // Replacing the shorter "$highlightBackgroundColor" first would damage this reference and
    // leave the colour followed by "Hover" in the sheet.
    QVERIFY(sheet.contains("background-color: " + style.variables.value("$highlightBackgroundColorHover")));
}

// Uses names where one begins with the other. "$h" gives red and "$hHover" blue, not "redHover";
// "$path/p.png" ends its name at the slash and gives ":/folder/p.png"; the adjacent "$h$h" gives
// "redred". The value of "$path" holds a colon itself and still arrives whole.
void TestApplicationStyles::variablesKeepTheirOwnNames()
{
    useFixture("<applicationStyles><applicationStyle name=\"s\" id=\"4\" default=\"1\"/></applicationStyles>",
               {{"Common/a.css", "a { x: $h; y: $hHover; z: url($path/p.png); w: $h$h; }"},
                {"Velmora/s/maincolors.scss", "$h: red; $hHover: blue; $path: :/folder;"}});
    QCOMPARE(loader()->style(4).styleSheet,
             QStringLiteral("a { x: red; y: blue; z: url(:/folder/p.png); w: redred; }\n"));
}

// The rows differ in the pixel ratio alone: at 2.0 the file name gets "@2x" before its extension,
// at 1.0 nothing is added.
void TestApplicationStyles::retinaSuffix_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("picture");
    QTest::newRow("ratio 2") << 2.0 << "autofillmode_auto@2x.jpg";
    QTest::newRow("ratio 1") << 1.0 << "autofillmode_auto.jpg";
}

void TestApplicationStyles::retinaSuffix()
{
    QFETCH(double, ratio);
    QFETCH(QString, picture);
    setDevicePixelRatioOverrideForTesting(ratio);
    // The suffix is worked into the sheet text while loading, so a new ratio has no effect on
    // loaded styles until this reload.
    loader()->reloadStyleSheets(false);
    for (const ApplicationStyle &style : loader()->styles())
        QVERIFY2(style.styleSheet.contains("\":/images/" + picture + "\""), qPrintable(style.name));
}

// Compares the names as they stand in the files first, because order is lost once the loader puts
// them into a hash. After that it checks the number of loaded variables and a few values.
void TestApplicationStyles::styleFilesDefineTheNamesInOrder()
{
    for (const QString &style : {QStringLiteral("dark"), QStringLiteral("bright")})
        QCOMPARE(
            namesInOrder(sourceFile("resources/builtin/stylesheets/Velmora/" + style + "/maincolors.scss")),
            kStyleVariables);
    const QStringList common =
        namesInOrder(sourceFile("resources/builtin/stylesheets/Common/maincolors.scss"));
    // The common file has to begin with the same names in the same order; the three names that
    // only it defines come after them.
    QCOMPARE(common.mid(0, kStyleVariables.size()), kStyleVariables);
    QCOMPARE(common.mid(kStyleVariables.size()),
             QStringList({"useCommonColors", "listItemBorderWidth", "addressErrorBlockFontColor"}));

    // What the loader reads: the telling values.
    const Variables dark = loader()->style(2).variables;
    const Variables bright = loader()->style(3).variables;
    // The extra one is "$retinaSuffix", which the loader adds itself. The exact count also shows
    // that the names only the common file defines are not mixed into a style that has its own
    // variables file.
    QCOMPARE(dark.size(), kStyleVariables.size() + 1);
    QCOMPARE(bright.size(), kStyleVariables.size() + 1);
    QCOMPARE(dark.value("$backgroundColor"), QStringLiteral("#1E1D1E"));
    QCOMPARE(bright.value("$backgroundColor"), QStringLiteral("#F0F0F0"));
    QCOMPARE(dark.value("$mainImagePath"), QStringLiteral(":/dark"));
    QCOMPARE(bright.value("$mainImagePath"), QStringLiteral(":/bright"));
    QCOMPARE(dark.value("$gridForeGroundColor"), QStringLiteral("white"));
    QCOMPARE(bright.value("$controlBackgroundColor"), QStringLiteral("white"));
}

// The settings hold one hash per colour, with the style id as a string key and the colour as
// "#rrggbb". The dark style's "white" is therefore stored as "#ffffff" under "2".
void TestApplicationStyles::storedColors()
{
    QSettings settings;
    QCOMPARE(settings.value("gridForeGroundColor").toHash(),
             QVariantHash({{"2", "#ffffff"}, {"3", "#000000"}}));
    QCOMPARE(settings.value("selectionColor").toHash(), QVariantHash({{"2", "#ff6014"}, {"3", "#ff6014"}}));
    // The getters return the entry of the chosen style, so the style is set first: id 3 picks
    // black for the grid, where id 2 would give white.
    UserDefault::setApplicationStyle(3);
    QCOMPARE(UserDefault::gridForeGroundColor(), QColor(Qt::black));
    QCOMPARE(UserDefault::selectionColor(), QColor("#FF6014"));
}

// applyStyleSheet takes the sheet of the stored style, so each pass stores the id before applying
// it.
void TestApplicationStyles::sheetsParseAndApply()
{
    for (const int id : {2, 3}) {
        UserDefault::setApplicationStyle(id);
        // Created before the sheet is applied, because Qt reports a sheet it cannot parse only as
        // a log warning. A new capture in each pass keeps the messages of the two styles apart.
        LogCapture log;
        QWidget window;
        auto *button = new QPushButton("OK", &window);
        applyStyleSheet(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The widget has to carry the loader's sheet unchanged; setting it would also succeed for
        // a sheet Qt cannot parse, so the log is checked as well.
        QCOMPARE(window.styleSheet(), loader()->style(id).styleSheet);
        QVERIFY2(!log.contains("Could not parse"), qPrintable(log.texts().join('\n')));
        QVERIFY(button->isVisible());
    }
    // Null does nothing.
    applyStyleSheet(nullptr);
}

// Follows one shown window through two styles. On a visible window applyStyleSheet turns updates
// off, sets the sheet and turns updates on again from the event loop; the checks are placed before
// and after that turn.
void TestApplicationStyles::switchingTheSheetOfAShownWindow()
{
    QWidget window;
    window.resize(200, 100);
    auto *label = new QLabel("Text", &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    UserDefault::setApplicationStyle(2);
    applyStyleSheet(&window);
    // Lets the event loop run until updates are back on, so that the switch below starts from a
    // settled window.
    QTRY_VERIFY(window.updatesEnabled());
    // Forces the style onto the label now. Its palette is not certain to hold the sheet's colours
    // before it has been polished.
    label->ensurePolished();
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::white));

    // A switch restyles the tree at once and repaints it once the event loop turns.
    UserDefault::setApplicationStyle(3);
    applyStyleSheet(&window);
    QCOMPARE(window.styleSheet(), loader()->style(3).styleSheet);
    // Checked without polishing the label or running the event loop, so the call itself must have
    // restyled the child widgets.
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The switched tree is styled as a tree given that sheet from the start.
    QWidget fresh;
    auto *freshLabel = new QLabel("Text", &fresh);
    // This window is never shown and gets the bright sheet as its first one. Any difference in the
    // comparisons below would be something left over from the dark sheet.
    applyStyleSheet(&fresh);
    freshLabel->ensurePolished();
    QCOMPARE(label->palette(), freshLabel->palette());
    QCOMPARE(label->font(), freshLabel->font());
    QCOMPARE(window.palette(), fresh.palette());
    // Has to come before anything that runs the event loop, since updates come back on there. The
    // next line waits for exactly that.
    QVERIFY(!window.updatesEnabled());
    QTRY_VERIFY(window.updatesEnabled());

    // The same sheet again changes nothing; a widget whose updates are off keeps them off.
    applyStyleSheet(&window);
    // Had the same sheet been applied again, updates would be off at this point, as they were
    // right after the switch.
    QVERIFY(window.updatesEnabled());
    QWidget hidden;
    // Updates that the caller had turned off are not for applyStyleSheet to turn on: the sheet is
    // set, the flag stays as it was.
    hidden.setUpdatesEnabled(false);
    applyStyleSheet(&hidden);
    QCOMPARE(hidden.styleSheet(), loader()->style(3).styleSheet);
    QVERIFY(!hidden.updatesEnabled());
    QWidget notShown;
    applyStyleSheet(&notShown);
    // A widget that is not on screen has nothing to hold back, so its updates stay on.
    QVERIFY(notShown.updatesEnabled());
}

// Has two parts: the first loads every picture the sheets refer to, for both styles and both
// ratios; the second compares the sizes of normal and "@2x" bitmaps in the resources.
void TestApplicationStyles::everyPictureOfTheSheetsLoads()
{
    // Captures the path with or without quotes, so url(":/images/a.jpg") and url(:/images/a.jpg)
    // both give ":/images/a.jpg".
    static const QRegularExpression url(QStringLiteral("url\\(\"?([^\")]+)\"?\\)"));
    int pictures = 0;
    // At ratio 2.0 the sheets name the "@2x" files, so those are loaded as well.
    for (const double ratio : {1.0, 2.0}) {
        setDevicePixelRatioOverrideForTesting(ratio);
        loader()->reloadStyleSheets(false);
        for (const ApplicationStyle &style : loader()->styles()) {
            for (const QRegularExpressionMatch &match : url.globalMatch(style.styleSheet)) {
                const QString path = match.captured(1);
                // SVG files are checked by the SVG renderer, all others by decoding the whole
                // image, so a file that exists but is damaged fails too.
                if (path.endsWith(".svg"))
                    QVERIFY2(QSvgRenderer(path).isValid(), qPrintable(path));
                else
                    QVERIFY2(!QImageReader(path).read().isNull(), qPrintable(path));
                ++pictures;
            }
        }
    }
    // The count includes repeats across styles and ratios. It guards against a pattern that
    // matches nothing, which would let the loops above pass without checking a picture.
    QVERIFY(pictures > 10);

    // Every bitmap picture has its "@2x" form at twice the size.
    QDirIterator it(":/", {"*.png", "*.jpg"}, QDir::Files, QDirIterator::Subdirectories);
    // These are path prefixes, not only folders: ":/images/ic_warning" covers each file whose path
    // begins that way. They also keep out resources that Qt itself places below ":/".
    const QStringList folders = {":/dark/",
                                 ":/bright/",
                                 ":/images/ic_warning",
                                 ":/images/autofillmode",
                                 ":/images/empty_list",
                                 ":/images/product_deactivated",
                                 ":/images/upload_ready_info"};
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains("@2x") || std::none_of(folders.begin(), folders.end(),
                                                 [&](const QString &f) { return path.startsWith(f); }))
            continue;
        const QString hiDpi = QString(path).insert(path.lastIndexOf('.'), "@2x");
        // A missing "@2x" file loads as a null image of size 0 x 0 and fails the comparison with
        // the doubled size.
        QCOMPARE(QImage(hiDpi).size(), QImage(path).size() * 2);
    }
}

// Runs the picture generator into a temporary folder and compares each file it writes with the one
// in the source tree, byte for byte. A change to the script or to a picture has to be made
// together with the other.
void TestApplicationStyles::picturesScriptWritesTheSameBytes()
{
    const QString python = QStandardPaths::findExecutable("python3");
    QVERIFY2(!python.isEmpty(), "python3 is needed to run the generator");
    QTemporaryDir out;
    QProcess process;
    // Error output joins the normal output, so a Python traceback appears in the failure message
    // below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(python, {sourceFile("tools/make_style_pictures.py"), "--out", out.path()});
    // Waits up to 120000 ms, that is two minutes. The result is also false when the process could
    // not be started.
    QVERIFY(process.waitForFinished(120000));
    QVERIFY2(process.exitCode() == 0, process.readAll().constData());
    int files = 0;
    QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString written = it.next();
        // The script's output folder mirrors "resources/builtin", so the same relative path finds
        // the counterpart in the source tree.
        const QString relative = QDir(out.path()).relativeFilePath(written);
        QFile committed(sourceFile("resources/builtin/" + relative));
        QVERIFY2(committed.open(QIODevice::ReadOnly), qPrintable(relative));
        QFile fresh(written);
        QVERIFY(fresh.open(QIODevice::ReadOnly));
        QVERIFY2(fresh.readAll() == committed.readAll(), qPrintable(relative));
        ++files;
    }
    // A script that ends with code 0 but writes nothing would skip the loop above; the minimum
    // count catches that.
    QVERIFY(files >= 20);
}

// Rows for the statement syntax: statements end at ";", the name is what stands before the first
// colon, and comments are dropped.
void TestApplicationStyles::variablesFile_data()
{
    QTest::addColumn<QByteArray>("statements");
    QTest::addColumn<Variables>("expected");
    QTest::newRow("line comment") << QByteArray("// Hauptfarben\n$a: #fff;") << Variables{{"$a", "#fff"}};
    QTest::newRow("block comment, colon value")
        << QByteArray("/* ? */ $mainImagePath: :/dark;") << Variables{{"$mainImagePath", ":/dark"}};
    // The statement is cut at its colons into "$x", "a" and "b", each piece is trimmed, and the
    // value pieces are joined again with ":", which gives "a:b". This is also how ":/dark" in the
    // row above keeps its leading colon.
    QTest::newRow("pieces trimmed") << QByteArray(" $x : a : b ;") << Variables{{"$x", "a:b"}};
    QTest::newRow("later wins") << QByteArray("$a: 1; $a: 2;") << Variables{{"$a", "2"}};
    // The first statement lacks the dollar sign and the second the colon, so neither defines a
    // variable.
    QTest::newRow("no dollar, no colon") << QByteArray("no dollar; $b no colon;") << Variables{};
    // The last statement of a file counts even when its semicolon is missing.
    QTest::newRow("no semicolon at all") << QByteArray("$a: red") << Variables{{"$a", "red"}};
}

void TestApplicationStyles::variablesFile()
{
    QFETCH(QByteArray, statements);
    QFETCH(Variables, expected);
    useFixture("<applicationStyles><applicationStyle name=\"s\" id=\"4\"/></applicationStyles>",
               {{"Velmora/s/maincolors.scss", statements}});
    Variables variables = loader()->style(4).variables;
    // Takes out the entry the loader adds by itself, so the rest can be compared with the row as a
    // whole; a stray extra variable then fails the test.
    QCOMPARE(variables.take("$retinaSuffix"), QString());
    QCOMPARE(variables, expected);
}

// Values and names that would go wrong if the loader used them as regular expressions or as
// replacement patterns.
void TestApplicationStyles::oddVariablesFiles_data()
{
    QTest::addColumn<QByteArray>("statements");
    QTest::addColumn<QString>("css");
    QTest::addColumn<QString>("expectedSheet"); // empty: only checked for "$"

    // The value is 1 << 20, or 1048576, bytes long and has no closing semicolon.
    QTest::newRow("1 MB in one statement")
        << QByteArray("$big: ") + QByteArray(1 << 20, 'x') << "a { b: $big; }" << QString();
    // Values go in literally: "\1" and "\0" are not taken as back references. The "$" signs that
    // the values bring along turn into "@" afterwards, so "$zz" ends up as "@zz".
    QTest::newRow("values with $ and pattern characters")
        << QByteArray("$v: $zz\\1(.*)[; $w: \\0$&;") << "a { b: $v; c: $w; }"
        << "a { b: @zz\\1(.*)[; c: \\0@&; }\n";
    // Used as unescaped patterns, "$a(b" and "$e[" would be invalid and "$f|g" would mean two
    // alternatives. The row fixes no exact sheet, just that one is built and no "$" stays in it.
    QTest::newRow("names with pattern characters")
        << QByteArray("$a(b: red; $c.d: blue; $e[: green; $f|g: gray;")
        << "a { b: $a(b; c: $c.d; d: $eX; e: $f; }" << QString();
}

void TestApplicationStyles::oddVariablesFiles()
{
    QFETCH(QByteArray, statements);
    QFETCH(QString, css);
    QFETCH(QString, expectedSheet);
    useFixture("<applicationStyles><applicationStyle name=\"s\" id=\"4\"/></applicationStyles>",
               {{"Common/a.css", css.toUtf8()}, {"Velmora/s/maincolors.scss", statements}});
    const QString sheet = loader()->style(4).styleSheet;
    // An empty sheet would pass the "$" check below, so it is ruled out first.
    QVERIFY(!sheet.isEmpty());
    QVERIFY(!sheet.contains(QLatin1Char('$')));
    if (!expectedSheet.isEmpty())
        QCOMPARE(sheet, expectedSheet);
}

// The null array makes useFixture leave the file out, the second row breaks off inside an
// attribute, and the third writes a file of zero bytes.
void TestApplicationStyles::missingOrBrokenStyleList_data()
{
    QTest::addColumn<QByteArray>("styleList");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not XML") << QByteArray("<applicationStyles><applicationStyle name=");
    QTest::newRow("empty") << QByteArray("");
}

void TestApplicationStyles::missingOrBrokenStyleList()
{
    QFETCH(QByteArray, styleList);
    // A common sheet is present, so the empty results below come from the style list and not from
    // missing css.
    useFixture(styleList, {{"Common/a.css", "QWidget { color: red; }"}});
    QVERIFY(loader()->styles().isEmpty());
    QCOMPARE(loader()->currentStyle().id, 0);
    QVERIFY(loader()->currentStyle().styleSheet.isEmpty());
    QWidget widget;
    widget.setStyleSheet("QWidget { color: blue; }");
    // With no style to apply, the widget keeps the sheet it had instead of being cleared.
    applyStyleSheet(&widget);
    QCOMPARE(widget.styleSheet(), QStringLiteral("QWidget { color: blue; }"));
}

// The stored id 7 is in no built-in style. Unlike a missing setting, which gives the default
// style, it gives the empty style with id 0, and applyStyleSheet then leaves the widget alone.
void TestApplicationStyles::unknownStoredStyle()
{
    UserDefault::setApplicationStyle(7);
    const ApplicationStyle current = loader()->currentStyle();
    QCOMPARE(current.id, 0);
    QVERIFY(current.styleSheet.isEmpty());
    QWidget widget;
    widget.setStyleSheet("QWidget { color: blue; }");
    applyStyleSheet(&widget);
    QCOMPARE(widget.styleSheet(), QStringLiteral("QWidget { color: blue; }"));
}

void TestApplicationStyles::oddStyleLists()
{
    // Elements without id or name, two marked default (the later wins), nested anywhere.
    useFixture("<root><applicationStyle/><group><applicationStyle name=\"a\" id=\"5\" default=\"1\"/></group>"
               "<applicationStyle name=\"b\" id=\"x\" default=\"1\"/><applicationStyle name=\"c\" id=\"6\" "
               "default=\"1\"/></root>",
               {});
    const QList<ApplicationStyle> styles = loader()->styles();
    // All four elements are listed in document order, whatever their depth, including the one
    // without attributes.
    QCOMPARE(styles.size(), 4);
    QCOMPARE(styles.at(0).id, 0);
    QVERIFY(styles.at(0).name.isEmpty());
    QCOMPARE(styles.at(0).translatedName, QStringLiteral("Bright"));
    // The id "x" is not a number and reads as 0, the same as a missing id.
    QCOMPARE(styles.at(2).id, 0);
    // The marked elements have the ids 5, 0 and 6 in that order; each one replaces the one before,
    // so 6 remains.
    QCOMPARE(loader()->defaultStyleId(), 6);

    // A reload without a marked element keeps the default id.
    useFixture("<root><applicationStyle name=\"a\" id=\"5\"/></root>", {});
    // The id 6 comes from the fixture before and is not in this list, so the order of the two
    // fixtures matters. The reload in init brings back 2 from the built-in list.
    QCOMPARE(loader()->defaultStyleId(), 6);

    QByteArray many("<applicationStyles>");
    // The ids run from 10 to 1009 and all styles share the name "s", so one folder with one
    // variables file serves all of them.
    for (int i = 0; i < 1000; ++i)
        many += "<applicationStyle name=\"s\" id=\"" + QByteArray::number(i + 10) + "\"/>";
    many += "</applicationStyles>";
    useFixture(many, {{"Common/a.css", "a { b: $x; }"}, {"Velmora/s/maincolors.scss", "$x: red;"}});
    QCOMPARE(loader()->styles().size(), 1000);
    QCOMPARE(loader()->style(1009).styleSheet, QStringLiteral("a { b: red; }\n"));
}

void TestApplicationStyles::styleWithoutOwnVariablesUsesCommon()
{
    // "own" has its own variables and a sheet, "plain" has a sheet but no variables file, and
    // "none" has no folder at all. The sheets of a style's folder join the common ones.
    useFixture("<applicationStyles><applicationStyle name=\"own\" id=\"4\"/><applicationStyle name=\"plain\" "
               "id=\"5\"/><applicationStyle name=\"none\" id=\"6\"/></applicationStyles>",
               {{"Common/b.css", "b { c: $x; }"},
                {"Common/A.css", "a { c: $x; }"},
                {"Common/maincolors.scss", "$x: common;"},
                {"Velmora/own/maincolors.scss", "$x: own;"},
                {"Velmora/own/z.css", "z { c: $x; }"},
                {"Velmora/plain/c.css", "c { c: $x; }"}});
    // Files in name order, ignoring case; the style's own variables file wins over the common one.
    QCOMPARE(loader()->style(4).styleSheet, QStringLiteral("a { c: own; }\nb { c: own; }\nz { c: own; }\n"));
    QCOMPARE(loader()->style(5).styleSheet,
             QStringLiteral("a { c: common; }\nb { c: common; }\nc { c: common; }\n"));
    // Without the common variables file only "$retinaSuffix" is defined.
    useFixture("<applicationStyles><applicationStyle name=\"none\" id=\"6\"/></applicationStyles>",
               {{"Common/a.css", "a { c: $x; d: x$retinaSuffix; }"}});
    // The undefined "$x" becomes "@x", while "$retinaSuffix" is defined but empty at ratio 1.0, so
    // "x$retinaSuffix" shrinks to "x".
    QCOMPARE(loader()->style(6).styleSheet, QStringLiteral("a { c: @x; d: x; }\n"));
    QCOMPARE(loader()->style(6).variables.keys(), QStringList({"$retinaSuffix"}));
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its moc output
// has to be included here, after the class.
VELMORA_TEST_MAIN(TestApplicationStyles)
#include "tst_applicationstyles.moc"
