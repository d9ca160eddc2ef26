// The editor's tool bar and title bar: the construction tables, the tool-bar button kinds (hover
// state, caption, icon hand-over, menu and pop-up placement), the advent and Expert Mode states,
// the page chooser and the preview text, and the looks of a menu button and the switch.
#include "TestMain.h"

#include "ReferenceImage.h"

#include "ProductFixture.h"
#include "ProgramStyles.h"

#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/SecondaryButton.h"
#include "gui/TitleBar.h"
#include "gui/ToolBar.h"
#include "gui/ToolBarAutoLayoutButton.h"
#include "gui/ToolBarButton.h"
#include "gui/ToolBarMenuButton.h"
#include "gui/TransparentWidget.h"
#include "gui/ZoomSlider.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/BuiltInFonts.h"

#include <QBoxLayout>
#include <QEnterEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTranslator>

#include <memory>

using velmora::test::makeProductOfKind;

namespace {

// Product kinds handed to makeProductOfKind. In the tables below kind 31 is the one that makes the
// tool bar show its three advent buttons; kind 1 keeps them hidden and is what PageFixture uses by
// default.
constexpr int kAdventCalendar = 31;
constexpr int kPhotoBook = 1;

// A tool bar that counts its paints: `onButtonClicked` repaints at once.
class CountingToolBar : public ToolBar
{
public:
    // Reset by the test just before a click, so that paints from showing the window are not
    // counted.
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        // Counts before handing on to the base class, so the bar still draws itself as usual.
        ++paints;
        ToolBar::paintEvent(event);
    }
};

// A sheet whose display name the test chooses (empty: the sheet's own).
class NamedSheet : public Sheet
{
public:
    // Setting this emits no signal. A test that changes it after the page exists must emit the
    // project's pageNumberStringsChanged itself before it looks at the chooser.
    QString name;
    QString displayName() const override { return name.isEmpty() ? Sheet::displayName() : name; }
};

// A pop-up that counts how often it is asked to show.
class CountingPopup : public QWidget
{
public:
    // Returned by sizeHint and free to be changed before the pop-up is used. The expected
    // positions are worked out from this hint, not from the size the window really gets.
    QSize hint = QSize(120, 80);
    int shows = 0;
    QSize sizeHint() const override { return hint; }
    // show() and hide() both run through this virtual method, so it is the one place where a
    // request to show can be counted. A request counts even if the pop-up is visible already;
    // hiding does not count.
    void setVisible(bool visible) override
    {
        if (visible)
            ++shows;
        QWidget::setVisible(visible);
    }
};

// A project of the product kind with `count` sheets, the first current, and its editor page.
struct PageFixture
{
    // Order matters here: the product is set before the sheets are added, the current sheet is
    // chosen from the list once it is filled, and connectToRoot comes last. With a count of 0 the
    // project has no sheets and no current sheet is set.
    explicit PageFixture(int count, int kind = kPhotoBook)
    {
        product = makeProductOfKind(kind);
        project.setProduct(product.get());
        for (int i = 0; i < count; ++i) {
            auto *sheet = new NamedSheet;
            sheet->initialize(Sheet::Poster, QSizeF(400, 300), QRectF(0, 0, 400, 300));
            project.addSheet(sheet);
        }
        // constFirst() must not be called on an empty list, so a project without sheets skips this
        // step.
        if (count > 0)
            project.setCurrentSheet(project.sheets().constFirst());
        project.connectToRoot();
    }
    ~PageFixture()
    {
        // The page was built with a pointer to the project, so it goes first, while the project is
        // still whole. Then the project lets go of the product before either of them is destroyed.
        page.reset();
        project.setProduct(nullptr);
    }
    // Builds the page on the first call and returns the same title bar afterwards. Because of this
    // delay a test can change the project first, such as its current sheet, and see what the title
    // bar makes of that state when it is constructed.
    TitleBar *titleBar()
    {
        if (!page)
            page = std::make_unique<DrawingProjectWidget>(&project);
        return page->titleBar();
    }
    // The cast holds because the constructor adds nothing but NamedSheet objects. The index must
    // lie within the project's sheets; at() does not accept one beyond them.
    NamedSheet *sheet(int index) const { return static_cast<NamedSheet *>(project.sheets().at(index)); }

    // Members are destroyed in reverse order, so the product outlives the project that pointed to
    // it, and the project outlives the page.
    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingProjectWidget> page;
};

// Turns a layout into a list of names that can be compared in one step. A widget gives its object
// name, or its class name if it has none, as "ZoomSlider" does in the tool bar. A spacer gives
// "|". A nested layout is neither of these and leaves no entry.
QStringList objectNamesOf(QLayout *layout)
{
    QStringList names;
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget *widget = layout->itemAt(i)->widget())
            names << (widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                     : widget->objectName());
        else if (layout->itemAt(i)->spacerItem())
            names << QStringLiteral("|");
    }
    return names;
}

// Reads the dynamic property on the caption label, not on the button itself. A property that was
// never set yields an invalid QVariant, which toBool() turns into false.
bool hovered(ToolBarButton &button)
{
    return button.captionLabel()->property("hovered").toBool();
}

// Renders the widget with its children into an image. The conversion gives the picture one fixed
// pixel format, whatever format the platform's pixmaps use, before it is compared with a
// reference.
QImage pictureOf(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A small sheet used by looks() alone, so the reference pictures do not depend on the program's
// own styles. Equal minimum and maximum sizes pin the parts. The switch's two states are told
// apart by object name: the names without "Active" get the orange ground and white text, those
// with it the grey ones. The check box's name with "Active" matches no rule of its own and falls
// back to the plain CheckBox rule.
const char *const kFixedSheet = R"(
    QWidget { background: #202020; color: #e0e0e0; font-family: "DejaVu Sans"; font-size: 10px; }
    ToolBarButton { border: none; background: #303030; min-width: 60px; max-width: 60px; }
    SvgImageButton#ToolBarButtonImageButton { border: none; background: transparent; margin-top: 4px; min-width: 24px;
        max-width: 24px; min-height: 24px; max-height: 24px; qproperty-svgFillColor: #d2d2d2; }
    SvgImageButton#ToolBarMenuButtonIndicator { border: none; background: transparent; min-width: 12px;
        max-width: 12px; min-height: 6px; max-height: 6px; qproperty-svgFillColor: #ff6014;
        qproperty-filePath: url(":/images/ic_arrow_drop_up_white_24px_tabbutton.svg"); }
    QLabel#ToolBarButtonLabel { background: transparent; }
    ToolBarMenuButton#sample { qproperty-filePath: url(":/images/ic_grid_on_white_24px.svg"); }
    QWidget#toolBarAutoLayoutButton { background: #ff6014; }
    QWidget#toolBarAutoLayoutButtonActive { background: #3a3a3a; }
    QLabel#ToolBarAutoLayoutButtonLabel { color: white; background: transparent; }
    QLabel#ToolBarAutoLayoutButtonLabelActive { color: #d2d2d2; background: transparent; }
    CheckBox { background: transparent; qproperty-svgFillColor: #d2d2d2; }
    CheckBox#ToolBarAutoLayoutButtonCheckbox { qproperty-svgFillColor: white; }
)";

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in "_data" fills
// the table for the slot of the same name, which then runs once per row and reads its row with
// QFETCH. A failed QCOMPARE or QVERIFY leaves the function at once, so cleanup written at the end
// of a test is skipped in that case.
class TestEditorBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void toolBarConstruction_data();
    void toolBarConstruction();
    void toolBarLayout();
    void englishCaptions_data();
    void englishCaptions();
    void captionsShowWhole_data();
    void captionsShowWhole();
    void adventButtons_data();
    void adventButtons();
    void expertModeSwitch_data();
    void expertModeSwitch();
    void expertModeSetFromInsideIsIgnored();
    void clickOnTheSwitchAsksTheController_data();
    void clickOnTheSwitchAsksTheController();

    void toolBarButtonHover_data();
    void toolBarButtonHover();
    void toolBarButtonCaptionAndIcon();
    void menuButtonMenu();
    void menuButtonPopup_data();
    void menuButtonPopup();
    void menuButtonGuardsItsReferences();

    void titleBarConstruction_data();
    void titleBarConstruction();
    void titleBarLayout();
    void pageChooser();
    void pageChooserOddProjects_data();
    void pageChooserOddProjects();
    void previewText_data();
    void previewText();

    void looks_data();
    void looks();
};

void TestEditorBars::initTestCase()
{
    // Qt Test calls initTestCase once before the first test. The fonts are set up here because
    // later tests measure captions and compare pictures that contain text.
    initializeFonts();
}

// One row per button. The captions are the untranslated source texts, such as "UndoToolBar", since
// this test installs no translator. An advent value of -1 means that the button carries no "data"
// property; 0, 1 and 2 are the display modes that the advent buttons stand for.
void TestEditorBars::toolBarConstruction_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("repaints");
    QTest::addColumn<int>("advent");
    const QString plain = QStringLiteral("ToolBarButton");
    const QString menu = QStringLiteral("ToolBarMenuButton");
    QTest::newRow("save") << "saveButton" << plain << "Save"
                          << "save my project" << true << -1;
    QTest::newRow("undo") << "undoButton" << plain << "UndoToolBar"
                          << "" << true << -1;
    QTest::newRow("redo") << "redoButton" << plain << "RedoToolBar"
                          << "" << true << -1;
    QTest::newRow("add sheets") << "toolBarSheetAddButton" << menu << "Add Sheets"
                                << "Adds a new sheet" << false << -1;
    QTest::newRow("remove sheets") << "toolBarSheetRemoveButton" << plain << "Remove Sheets"
                                   << "Removes the selected sheet" << true << -1;
    QTest::newRow("text box") << "toolBarTextBoxButton" << plain << "New Text box"
                              << "Adds a new textbox to the current page" << true << -1;
    QTest::newRow("image box") << "toolBarImageBoxButton" << plain << "New Image box"
                               << "Adds a new imagebox to the current page" << true << -1;
    QTest::newRow("line box") << "toolBarLineBoxButton" << plain << "New Line box"
                              << "Adds a new linebox to the current page" << true << -1;
    QTest::newRow("embossing text") << "toolBarEmbossingTextItemButton" << plain << "Add embossed text"
                                    << "Adds a new Embossing textbox to the cover" << true << -1;
    QTest::newRow("embossing spine") << "toolBarEmbossingSpineTextItemButton" << plain
                                     << "New Embossing Spine box"
                                     << "Adds a Embossing Spine textbox to the cover" << true << -1;
    QTest::newRow("grid") << "toolBarMagnetModeButton" << menu << "Grid"
                          << "Changes the Magnetic Mode for aligning a Box" << false << -1;
    QTest::newRow("advent poster") << "toolBarAdventPosterButton" << plain << "Only Poster"
                                   << "Set Advent Calendar View Mode Poster" << true << 0;
    QTest::newRow("advent normal") << "toolBarAdventNormalButton" << plain << "Normal"
                                   << "Set Advent Calendar View Mode Normal" << true << 1;
    QTest::newRow("advent numbers") << "toolBarAdventNumbersButton" << plain << "With Numbers"
                                    << "Set Advent Calendar View Mode numbers" << true << 2;
}

void TestEditorBars::toolBarConstruction()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    QFETCH(bool, repaints);
    QFETCH(int, advent);
    CountingToolBar bar;
    // The height is checked before the resize below, so 62 must come from the bar's own
    // constructor.
    QCOMPARE(bar.height(), 62);
    bar.resize(1400, 62);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    // findChildren also matches subclasses, so a ToolBarMenuButton is found as a ToolBarButton
    // too, and the exact class is compared by name further down. The size check makes a missing
    // button and a duplicated object name fail alike.
    const QList<ToolBarButton *> found = bar.findChildren<ToolBarButton *>(name);
    QCOMPARE(found.size(), 1);
    ToolBarButton *button = found.constFirst();
    QCOMPARE(QString::fromLatin1(button->metaObject()->className()), className);
    QCOMPARE(button->captionLabel()->text(), caption);
    // The caption lives in the label. Text on the button itself would be drawn in addition to it.
    QVERIFY(button->text().isEmpty());
    QCOMPARE(button->toolTip(), toolTip);
    QVERIFY(button->isFlat());
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
    QCOMPARE(button->height(), 62);
    // Among the buttons in this table the grid button alone has a shortcut, the key R; for the
    // others an empty sequence is expected.
    QCOMPARE(button->shortcut(),
             name == "toolBarMagnetModeButton" ? QKeySequence(Qt::Key_R) : QKeySequence());
    // For "advent normal" the property must hold the integer 1. For a row with -1 it must be
    // unset, which reads back as an invalid QVariant.
    QCOMPARE(button->property("data"), advent < 0 ? QVariant() : QVariant(advent));
    QCOMPARE(button->indicator()->isHidden(), className == "ToolBarButton");
    // Plain buttons repaint the bar at once; the menu buttons are not connected.
    bar.paints = 0;
    // No event loop runs between the click and the check, so a paint that was merely scheduled
    // with update() would not be counted. A count above 0 therefore means that the click repainted
    // the bar synchronously.
    button->click();
    QCOMPARE(bar.paints > 0, repaints);
}

// Checks the arrangement as lists of names, so a button that is moved, added or dropped shows up
// as a difference. The bar is never shown here; the order of the layout items does not depend on
// that.
void TestEditorBars::toolBarLayout()
{
    ToolBar bar;
    auto *grid = qobject_cast<QGridLayout *>(bar.layout());
    QVERIFY(grid);
    QCOMPARE(grid->count(), 2);
    QCOMPARE(grid->contentsMargins(), QMargins());
    // The centred row comes first, both in the one cell.
    QCOMPARE(objectNamesOf(grid->itemAt(0)->layout()), QStringList{"toolBarApplyEffectButton"});
    int row, column, rowSpan, columnSpan;
    // Both rows must sit in cell 0, 0 with a span of 1 by 1. They overlap on purpose: one row can
    // then be centred on the bar whatever the width of the other.
    for (int i = 0; i < 2; ++i) {
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        QCOMPARE(QList<int>({row, column, rowSpan, columnSpan}), QList<int>({0, 0, 1, 1}));
    }
    const QStringList main = objectNamesOf(grid->itemAt(1)->layout());
    // The last name ends in "Active" because a new switch is unchecked, and the switch renames
    // itself with its state. The single "|" separates the first four entries from the rest.
    const QStringList expected = {"ZoomSlider",
                                  "saveButton",
                                  "undoButton",
                                  "redoButton",
                                  "|",
                                  "toolBarSheetAddButton",
                                  "toolBarSheetRemoveButton",
                                  "toolBarEmbossingTextItemButton",
                                  "toolBarEmbossingSpineTextItemButton",
                                  "toolBarLineBoxButton",
                                  "toolBarTextBoxButton",
                                  "toolBarImageBoxButton",
                                  "toolBarAdventPosterButton",
                                  "toolBarAdventNormalButton",
                                  "toolBarAdventNumbersButton",
                                  "toolBarMagnetModeButton",
                                  "toolBarAutoLayoutButtonActive"};
    QCOMPARE(main, expected);

    QVERIFY(qobject_cast<HighlightButton *>(bar.applyEffectButton()));
    QCOMPARE(bar.applyEffectButton()->text(), QStringLiteral("Apply Effect"));
    QCOMPARE(bar.expertModeButton()->toolTip(), QStringLiteral("is Expert Mode Active"));
    QCOMPARE(bar.expertModeButton()->label()->text(), QStringLiteral("Expert Mode"));
    QCOMPARE(bar.expertModeButton()->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(bar.zoomSlider()->zoomInButton()->toolTip(), QStringLiteral("zoom in on working plane"));
    QCOMPARE(bar.zoomSlider()->zoomOutButton()->toolTip(), QStringLiteral("zoom out from working plane"));
}

// The same five captions with and without the English translation. The source texts serve as keys
// and can differ from what users read: "Expert Mode" becomes "Manual mode" and "With Numbers"
// becomes "Closed".
void TestEditorBars::englishCaptions_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("English") << true << QStringList{"Undo", "Redo", "Manual mode", "Poster", "Closed"};
    QTest::newRow("no translator") << false
                                   << QStringList{"UndoToolBar", "RedoToolBar", "Expert Mode", "Only Poster",
                                                  "With Numbers"};
}

void TestEditorBars::englishCaptions()
{
    QFETCH(bool, english);
    QFETCH(QStringList, captions);
    QTranslator translator;
    if (english) {
        // Without this check a missing resource would only show up later, as a list of
        // untranslated captions.
        QVERIFY(translator.load(QStringLiteral(":/translations/Orvane_en.qm")));
        QCoreApplication::installTranslator(&translator);
    }
    // The bar has to be built after the translator is installed, as its captions are looked up
    // during construction.
    ToolBar bar;
    // The texts are copied while the translator is still installed, so the comparison does not
    // depend on what its removal does to the bar.
    const QStringList shown = {
        bar.undoButton()->captionLabel()->text(), bar.redoButton()->captionLabel()->text(),
        bar.expertModeButton()->label()->text(), bar.adventPosterButton()->captionLabel()->text(),
        bar.adventNumbersButton()->captionLabel()->text()};
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(shown, captions);
}

void TestEditorBars::captionsShowWhole_data()
{
    QTest::addColumn<QString>("language");
    for (const char *language : {"de", "en", "fr"})
        QTest::newRow(language) << QString::fromLatin1(language);
}

// Under the program's style sheet every caption of the tool bar shows whole in each language: no
// word is cut at the button's sides and no line falls below its foot.
void TestEditorBars::captionsShowWhole()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/Orvane_%1.qm").arg(language)));
    QCoreApplication::installTranslator(&translator);
    // Only the construction happens under the translator. The style sheet is applied afterwards,
    // so the measurements below use the final fonts and paddings.
    ToolBar bar;
    QCoreApplication::removeTranslator(&translator);
    bar.setStyleSheet(velmora::test::programStyle(velmora::test::kDarkStyleId).styleSheet);
    // Some of these buttons may be hidden at first, and a hidden widget gets no place from its
    // layout. Showing them makes the geometry checks below meaningful for the whole list.
    const QList<ToolBarButton *> buttons = bar.findChildren<ToolBarButton *>();
    for (ToolBarButton *button : buttons)
        button->show();
    // Wide enough that the layout need not squeeze the buttons, while the height stays as the bar
    // set it. The caption must fit the button's own styled width, not one that depends on the
    // window.
    bar.resize(2400, bar.height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    for (ToolBarButton *button : buttons) {
        const QLabel *label = button->captionLabel();
        const QString caption = label->text();
        // Where the label draws its text.
        const QRect text = label->fontMetrics().boundingRect(
            label->rect(), int(label->alignment()) | Qt::TextWordWrap, caption);
        // right() is the last column inside the label, x + width - 1. In a button 60 px wide, a
        // label at x 0 with width 60 ends at 59 and passes; one with width 61 ends at 60 and
        // fails.
        QVERIFY2(label->geometry().right() < button->width() && label->x() >= 0, qPrintable(caption));
        // With word wrap the text rectangle can grow beyond the one it was given: sideways if a
        // single word is wider than the label, and up or down if there are too many lines. If it
        // is still contained, nothing is cut. The message prints both sizes so that a failing
        // caption can be judged from the log.
        QVERIFY2(label->rect().contains(text),
                 qPrintable(QStringLiteral("%1: drawn at %2, %3 %4 x %5 in a label of %6 x %7")
                                .arg(caption)
                                .arg(text.x())
                                .arg(text.y())
                                .arg(text.width())
                                .arg(text.height())
                                .arg(label->width())
                                .arg(label->height())));
    }
}

// The kind column also encodes the special cases: above 0 it is a product kind, 0 means a project
// without a product, and -1 means that no project is passed at all.
void TestEditorBars::adventButtons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("shown");
    for (int mode = 0; mode < 3; ++mode) {
        QTest::addRow("advent calendar, mode %d", mode) << kAdventCalendar << mode << true;
        QTest::addRow("photo book, mode %d", mode) << kPhotoBook << mode << false;
    }
    QTest::newRow("no product") << 0 << 1 << false;
    QTest::newRow("no project") << -1 << 1 << false;
}

void TestEditorBars::adventButtons()
{
    QFETCH(int, kind);
    QFETCH(int, mode);
    QFETCH(bool, shown);
    // Declared before the project, so that it is destroyed after it. For 0 and -1 it stays null
    // and the project gets a null product.
    std::unique_ptr<Product> product = kind > 0 ? makeProductOfKind(kind) : nullptr;
    Project project;
    project.setProduct(product.get());
    project.setAdventDisplayMode(mode);
    ToolBar bar;
    // The sheet sees "isChecked" at once.
    bar.setStyleSheet(
        QStringLiteral("ToolBarButton[isChecked=\"yes\"] { qproperty-padding: 7; }"
                       "ToolBarButton[isChecked=\"no\"] { qproperty-padding: 3; }"
                       "ToolBarButton[isChecked=\"yes\"] SvgImageButton { qproperty-padding: 5; }"
                       "ToolBarButton[isChecked=\"no\"] SvgImageButton { qproperty-padding: 1; }"));
    // Applies the sheet now, although the bar is never shown. Values set through "qproperty-" are
    // written when a widget is polished, not whenever a selector begins to match.
    bar.ensurePolished();
    // The order follows the display modes, so the position k in this list is also the mode that
    // the button stands for.
    const QList<ToolBarButton *> buttons = {bar.adventPosterButton(), bar.adventNormalButton(),
                                            bar.adventNumbersButton()};
    // Shown before, so that hiding is seen too.
    for (ToolBarButton *button : buttons)
        button->show();
    // Twice: the second call starts from the first's state.
    for (int round = 0; round < 2; ++round) {
        bar.updateAdventButtons(kind < 0 ? nullptr : &project);
        for (int k = 0; k < 3; ++k) {
            ToolBarButton *button = buttons.at(k);
            // isHidden() tells whether the button itself was hidden. isVisible() would be false
            // throughout, because the bar is not on the screen.
            QCOMPARE(button->isHidden(), !shown);
            if (!shown)
                continue;
            QCOMPARE(button->isChecked(), k == mode);
            QCOMPARE(button->property("isChecked").toString(),
                     k == mode ? QStringLiteral("yes") : QStringLiteral("no"));
            // The padding changes only if the button is polished again after "isChecked" changes.
            // With mode 1, the button at k = 1 must read 7 and its two neighbours 3. Setting the
            // property without a new polish would leave the old number here.
            QCOMPARE(button->padding(), k == mode ? 7.0 : 3.0);
            // Rules on the parts see the button's property as well.
            QCOMPARE(button->imageButton()->padding(), k == mode ? 5.0 : 1.0);
        }
        // Moves the check mark to another button for the second round: starting from mode 2, (2 +
        // 1) % 3 gives 0. The button that was checked must then lose its mark and the "yes"
        // padding.
        mode = (mode + 1) % 3;
        project.setAdventDisplayMode(mode);
    }
    project.setProduct(nullptr);
}

// The switch shows the opposite of the project's automatic layout: it is checked when that is off.
// Kinds 0 and -1 mean no product and no project, as in the advent table.
void TestEditorBars::expertModeSwitch_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("checked");
    QTest::newRow("automatic layout off") << kPhotoBook << false << true;
    QTest::newRow("automatic layout on") << kPhotoBook << true << false;
    // Without product or project the switch stays as it was (checked here).
    QTest::newRow("no product") << 0 << true << true;
    QTest::newRow("no project") << -1 << true << true;
}

void TestEditorBars::expertModeSwitch()
{
    QFETCH(int, kind);
    QFETCH(bool, autoLayout);
    QFETCH(bool, checked);
    std::unique_ptr<Product> product = kind > 0 ? makeProductOfKind(kind) : nullptr;
    Project project;
    project.setProduct(product.get());
    project.setAutoLayoutActive(autoLayout);
    ToolBar bar;
    ToolBarAutoLayoutButton *button = bar.expertModeButton();
    // Starts from the checked state, so the two rows without product or project can tell "left
    // alone" from "switched off".
    button->setChecked(true);
    bar.updateExpertModeButton(kind < 0 ? nullptr : &project);
    QCOMPARE(button->isChecked(), checked);
    QCOMPARE(button->checkBox()->isChecked(), checked);
    // The suffix stands for automatic layout being active, so it appears when the switch is not
    // checked. The switch, its label and its check box must be renamed together, because the style
    // sheets choose their colours by these names.
    const QString suffix = checked ? QString() : QStringLiteral("Active");
    QCOMPARE(button->objectName(), "toolBarAutoLayoutButton" + suffix);
    QCOMPARE(button->label()->objectName(), "ToolBarAutoLayoutButtonLabel" + suffix);
    QCOMPARE(button->checkBox()->objectName(), "ToolBarAutoLayoutButtonCheckbox" + suffix);
    project.setProduct(nullptr);
}

// Covers a listener that sets the switch back while it is still changing. The outer call must win,
// and the nested one must have no effect on the state or on the object name.
void TestEditorBars::expertModeSetFromInsideIsIgnored()
{
    ToolBarAutoLayoutButton button(QStringLiteral("Expert Mode"));
    int nested = 0;
    // Each change of the check box immediately asks the switch for the opposite value. If that
    // nested call were obeyed, the check box would toggle again and this handler would run again,
    // so the count shows that the call was dropped.
    connect(button.checkBox(), &QCheckBox::toggled, &button, [&](bool on) {
        ++nested;
        button.setChecked(!on);
    });
    button.setChecked(true);
    QCOMPARE(nested, 1);
    QVERIFY(button.isChecked());
    QCOMPARE(button.objectName(), QStringLiteral("toolBarAutoLayoutButton"));
    // The second direction also proves that calls are accepted again once the first one has
    // finished.
    button.setChecked(false);
    QCOMPARE(nested, 2);
    QVERIFY(!button.isChecked());
    QCOMPARE(button.objectName(), QStringLiteral("toolBarAutoLayoutButtonActive"));
}

// The three parts are the label, the check box and the bare margin. A click must have the same
// effect wherever it lands, and the rows cover both starting states.
void TestEditorBars::clickOnTheSwitchAsksTheController_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<bool>("checked");
    QTest::newRow("label") << "label" << false;
    QTest::newRow("check box") << "box" << true;
    QTest::newRow("margin") << "margin" << false;
}

void TestEditorBars::clickOnTheSwitchAsksTheController()
{
    QFETCH(QString, part);
    QFETCH(bool, checked);
    DocumentManager *controller = DocumentManager::instance();
    ToolBarAutoLayoutButton button(QStringLiteral("Expert Mode"));
    button.setChecked(checked);
    button.resize(160, 50);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Close to the corner, this point is meant for the margin. The label and check box rows
    // replace it with the centre of their part; those geometries are in the switch's coordinates,
    // which are also the window's because the switch is top-level here.
    QPoint at(3, 3);
    if (part == "label")
        at = button.label()->geometry().center();
    else if (part == "box")
        at = button.checkBox()->geometry().center();
    // The controller is shared by the whole test program and its counter keeps running from row to
    // row, so the test compares with the value before the click instead of a fixed number.
    const int before = controller->autoLayoutChangeCountForTesting();
    // The click goes to the window, not to a chosen widget, so Qt finds the child under the point
    // as it does for a real mouse. Exactly one request must follow: if a part handled the click
    // and also passed it on, the count would rise by 2.
    QTest::mouseClick(button.windowHandle(), Qt::LeftButton, {}, at);
    QCOMPARE(controller->autoLayoutChangeCountForTesting(), before + 1);
    // The switch changes only when the host sets the project's state again.
    QCOMPARE(button.isChecked(), checked);
    QCOMPARE(button.checkBox()->isChecked(), checked);
}

// A checked button stays highlighted after the mouse has left, an unchecked one does not, and a
// disabled one is not highlighted at all.
void TestEditorBars::toolBarButtonHover_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<bool>("afterEnter");
    QTest::addColumn<bool>("afterLeave");
    QTest::newRow("enabled") << true << false << true << false;
    QTest::newRow("disabled") << false << false << false << false;
    QTest::newRow("checked") << true << true << true << true;
}

void TestEditorBars::toolBarButtonHover()
{
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(bool, afterEnter);
    QFETCH(bool, afterLeave);
    ToolBarButton button;
    // Needed first, since setChecked has no effect on a button that is not checkable.
    button.setCheckable(true);
    QVERIFY(!hovered(button));
    button.setChecked(checked);
    // `toggled` checks the image button and the indicator and sets "hovered".
    QCOMPARE(button.imageButton()->isChecked(), checked);
    QCOMPARE(button.indicator()->isChecked(), checked);
    QCOMPARE(hovered(button), checked);
    button.setEnabled(enabled);
    // Disabling turns "hovered" off.
    if (!enabled)
        QVERIFY(!hovered(button));
    // The events are sent directly, so the result does not depend on where the real mouse pointer
    // is. sendEvent delivers at once and does not take ownership, so the same object can be sent
    // again further down.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&button, &enter);
    QCOMPARE(hovered(button), afterEnter);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&button, &leave);
    QCOMPARE(hovered(button), afterLeave);
    // Disables the button while the mouse is still over it, so no leave event comes to clear the
    // highlight. For the checked row this also shows that being disabled outweighs being checked.
    if (enabled) {
        QCoreApplication::sendEvent(&button, &enter);
        button.setEnabled(false);
        QVERIFY(!hovered(button));
    }
    // Changing the state from code works on a disabled button too, and the inner parts must still
    // follow it.
    button.setChecked(false);
    QVERIFY(!button.imageButton()->isChecked());
    QVERIFY(!button.indicator()->isChecked());
}

void TestEditorBars::toolBarButtonCaptionAndIcon()
{
    ToolBarButton button;
    QCOMPARE(button.height(), 62);
    QCOMPARE(button.captionLabel()->text(), QStringLiteral("Lorum ipsum"));
    QCOMPARE(button.captionLabel()->objectName(), QStringLiteral("ToolBarButtonLabel"));
    QCOMPARE(button.imageButton()->objectName(), QStringLiteral("ToolBarButtonImageButton"));
    QCOMPARE(button.indicator()->objectName(), QStringLiteral("ToolBarMenuButtonIndicator"));
    QVERIFY(button.imageButton()->isCheckable());
    // The picture and the label cover much of the button. Being transparent for the mouse, they
    // let clicks and hovering through to the button underneath.
    QVERIFY(button.imageButton()->testAttribute(Qt::WA_TransparentForMouseEvents));
    QVERIFY(button.captionLabel()->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Gives the button a text of its own first, so that the check below shows setCaption clearing
    // it and not merely leaving an empty text alone.
    button.setText(QStringLiteral("own text"));
    button.setCaption(QStringLiteral("Grid"));
    QVERIFY(button.text().isEmpty());
    QCOMPARE(button.captionLabel()->text(), QStringLiteral("Grid"));

    // The sheet's `filePath` reaches the image button; the outer button draws no picture.
    const QString icon = QStringLiteral(":/images/ic_grid_on_white_24px.svg");
    button.setStyleSheet(QStringLiteral("ToolBarButton { qproperty-filePath: url(\"%1\"); }").arg(icon));
    // The path is set through "qproperty-", which takes effect on polishing. The button is not
    // shown in this test, so the polish has to be asked for.
    button.ensurePolished();
    QCOMPARE(button.imageButton()->filePath(), icon);
    QVERIFY(button.imageButton()->svgRenderer());
    QCOMPARE(button.property("filePath").toString(), icon);
    // The outer button still reports the path as its property but loads no renderer for it. With a
    // renderer in both places the icon would be drawn twice, at two sizes.
    QVERIFY(!static_cast<AbstractSvgContentWidget &>(button).svgRenderer());
}

void TestEditorBars::menuButtonMenu()
{
    ToolBarMenuButton button;
    QVERIFY(button.isFlat());
    QCOMPARE(button.focusPolicy(), Qt::NoFocus);
    QVERIFY(!button.indicator()->isHidden());
    // A null menu must be accepted and leave the button without one.
    button.setMenu(nullptr);
    QVERIFY(!button.menu());

    button.setGeometry(400, 500, 60, 62);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QMenu menu;
    for (const char *entry : {"Add one sheet", "Add two sheets", "Add sheets at the end"})
        menu.addAction(QString::fromLatin1(entry));
    button.setMenu(&menu);
    QCOMPARE(button.menu(), &menu);
    // Asks for the screen's corner on purpose. The button must move the menu above itself as it
    // opens, so the position asked for here must not survive.
    menu.popup(QPoint(0, 0));
    QVERIFY(menu.isVisible());
    const QPoint anchor = button.mapToGlobal(QPoint(button.rect().center().x(), 0));
    const QSize size = menu.sizeHint();
    // The menu is centred over the button and ends 5 px above it. For a button 60 px wide at x 400
    // and y 500, the centre is at 429; a menu hint of 150 by 70 would then give x 429 - 75 = 354
    // and y 500 - 70 - 5 = 425.
    QCOMPARE(menu.pos(), QPoint(int(anchor.x() - size.width() * 0.5), anchor.y() - size.height() - 5));
    menu.hide();
}

void TestEditorBars::menuButtonPopup_data()
{
    QTest::addColumn<QSize>("size");
    // The odd width makes the half a fraction, so this row also fixes the rounding of the
    // horizontal position.
    QTest::newRow("small") << QSize(121, 80);
    // Taller than the space above the button: still ends 5 px above it.
    QTest::newRow("taller than the room above") << QSize(300, 2000);
}

void TestEditorBars::menuButtonPopup()
{
    QFETCH(QSize, size);
    ToolBarMenuButton button;
    button.setGeometry(300, 400, 60, 62);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    CountingPopup popup;
    popup.setWindowFlags(Qt::Popup);
    popup.hint = size;
    // Shown beforehand, so that the next check sees setPopupWidget hide it. The counter is then
    // set back to 0, as this show is not one of the button's.
    popup.show();
    button.setPopupWidget(&popup);
    QVERIFY(!popup.isVisible());
    popup.shows = 0;
    // Two places, so that a position remembered from the first click would be noticed at the
    // second.
    for (const QPoint &place : {QPoint(300, 400), QPoint(700, 900)}) {
        const QPoint before = button.mapToGlobal(QPoint(0, 0));
        button.move(place);
        // A top-level window is moved by the window system, which may take a while, so the test
        // waits until the new position is reported. In the first round the button is already there
        // and nothing would change, so waiting would time out.
        if (place != QPoint(300, 400))
            QTRY_VERIFY(button.mapToGlobal(QPoint(0, 0)) != before);
        popup.hide();
        button.click();
        QVERIFY(popup.isVisible());
        const QPoint anchor = button.mapToGlobal(QPoint(button.rect().center().x(), 0));
        // With the button at 300, 400 and a hint of 121 by 80, the centre is at 329, so x is 329 -
        // 60.5 = 268.5, cut to 268, and y is 400 - 80 - 5 = 315. With a height of 2000 the y
        // becomes -1605: the pop-up is not pushed back onto the screen.
        QCOMPARE(popup.pos(), QPoint(int(anchor.x() - size.width() * 0.5), anchor.y() - size.height() - 5));
        QCOMPARE(popup.pos().y() + size.height(), button.mapToGlobal(QPoint(0, 0)).y() - 5);
    }
    // One show for each of the two clicks. A pop-up shown first and placed with a second show
    // would raise the count.
    QCOMPARE(popup.shows, 2);
}

// The button does not keep its pop-up or menu alive. Both may be deleted elsewhere while the
// button still refers to them; it must then report null and a click must do no harm.
void TestEditorBars::menuButtonGuardsItsReferences()
{
    ToolBarMenuButton button;
    auto *popup = new CountingPopup;
    popup->setWindowFlags(Qt::Popup);
    // Set twice: one show per click.
    button.setPopupWidget(popup);
    // Setting the same pop-up again must not connect the click a second time, or one click would
    // show it twice.
    button.setPopupWidget(popup);
    button.click();
    QCOMPARE(popup->shows, 1);
    popup->hide();
    delete popup;
    // Clicks after the deletion, which would use a dangling pointer if the button had kept a plain
    // one.
    button.click();
    QVERIFY(!button.popupWidget());

    auto *menu = new QMenu;
    button.setMenu(menu);
    delete menu;
    QVERIFY(!button.menu());
    button.click();
}

// An empty name means that the object name is not checked for that row. A minimum width of 0 is
// Qt's default, that is, none was set. The page keys are given as standard keys, so the expected
// sequences follow the platform's own bindings.
void TestEditorBars::titleBarConstruction_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::addColumn<int>("minimumWidth");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("overview") << "overview"
                              << "Overview"
                              << "show project in page overview"
                              << "" << QKeySequence(Qt::Key_Return) << 0 << false;
    QTest::newRow("apply effect") << "apply"
                                  << "Apply Effect"
                                  << "apply settings to image"
                                  << "toolBarApplyEffectButton" << QKeySequence() << 90 << false;
    QTest::newRow("new project") << "new"
                                 << "New Project..."
                                 << ""
                                 << "NewProjectButton" << QKeySequence() << 0 << false;
    QTest::newRow("preview") << "preview"
                             << "Preview Mode"
                             << "Preview Mode on/off"
                             << "previewTextButton" << QKeySequence(Qt::Key_V) << 0 << false;
    QTest::newRow("cancel") << "cancel"
                            << "Cancel"
                            << ""
                            << "" << QKeySequence() << 90 << false;
    QTest::newRow("next page") << "next"
                               << ""
                               << "Next page"
                               << "nextPageButton" << QKeySequence(QKeySequence::MoveToNextPage) << 0 << true;
    QTest::newRow("previous page") << "prev"
                                   << ""
                                   << "Previous page"
                                   << "prevPageButton" << QKeySequence(QKeySequence::MoveToPreviousPage) << 0
                                   << true;
}

void TestEditorBars::titleBarConstruction()
{
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, name);
    QFETCH(QKeySequence, shortcut);
    QFETCH(int, minimumWidth);
    QFETCH(bool, hidden);
    PageFixture fixture(3);
    TitleBar *bar = fixture.titleBar();
    QCOMPARE(bar->height(), 35);
    // Maps the short names of the table to the title bar's buttons. An unknown name yields a null
    // pointer, which the check below reports instead of letting the test crash.
    const QHash<QString, QPushButton *> controls = {
        {"overview", bar->overviewButton()}, {"apply", bar->applyEffectButton()},
        {"new", bar->newProjectButton()},    {"preview", bar->previewButton()},
        {"cancel", bar->cancelButton()},     {"next", bar->nextPageButton()},
        {"prev", bar->prevPageButton()}};
    QPushButton *button = controls.value(control);
    QVERIFY(button);
    QCOMPARE(button->text(), text);
    QCOMPARE(button->toolTip(), toolTip);
    if (!name.isEmpty())
        QCOMPARE(button->objectName(), name);
    QCOMPARE(button->shortcut(), shortcut);
    QCOMPARE(button->minimumWidth(), minimumWidth);
    QCOMPARE(button->isHidden(), hidden);
    // Just these two rows may be cast: overview and cancel are arrow buttons, and the table does
    // not say so for the others.
    if (control == "overview" || control == "cancel")
        QCOMPARE(static_cast<HighlightArrowButton *>(button)->orientation(), int(HighlightArrowButton::Left));
}

void TestEditorBars::titleBarLayout()
{
    PageFixture fixture(3);
    TitleBar *bar = fixture.titleBar();
    ComboBox *chooser = bar->pageChooser();
    QCOMPARE(chooser->objectName(), QStringLiteral("pageChooseBox"));
    QCOMPARE(chooser->toolTip(), QStringLiteral("switch to page ..."));
    QCOMPARE(chooser->minimumWidth(), 100);
    // Equal minimum and maximum widths fix the chooser at 100 px, so long page names cannot push
    // the other controls about.
    QCOMPARE(chooser->maximumWidth(), 100);
    QCOMPARE(bar->logo()->objectName(), QStringLiteral("logoLabel"));
    QVERIFY(bar->filler()->isHidden());
    QCOMPARE(bar->fillerLabel()->objectName(), QStringLiteral("fillerLabel"));
    QCOMPARE(bar->fillerLabel()->text(), QStringLiteral("View"));
    auto *layout = qobject_cast<QHBoxLayout *>(bar->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    // Hidden widgets keep their place in the layout, so both page buttons and the filler are
    // listed although they are not shown at the start.
    const QStringList expected = {"HighlightArrowButtonLeft",
                                  "HighlightArrowButtonLeft",
                                  "NewProjectButton",
                                  "previewTextButton",
                                  "|",
                                  "logoLabel",
                                  "pageChooseBox",
                                  "|",
                                  "prevPageButton",
                                  "nextPageButton",
                                  "toolBarApplyEffectButton",
                                  "TransparentWidget"};
    QCOMPARE(objectNamesOf(layout), expected);
    // The first two entries have the same name, so the list alone cannot tell them apart.
    // Comparing the pointers settles which comes first.
    QCOMPARE(layout->itemAt(0)->widget(), bar->overviewButton());
    QCOMPARE(layout->itemAt(1)->widget(), bar->cancelButton());
    QCOMPARE(layout->itemAt(11)->widget(), bar->filler());
    // The page's preview button is the title bar's.
    QCOMPARE(fixture.page->previewTextButton(), bar->previewButton());
}

void TestEditorBars::pageChooser()
{
    PageFixture fixture(4);
    // Set before the title bar exists, so the first fill of the chooser has to pick up the current
    // sheet. A later change is tested further down.
    fixture.project.setCurrentSheet(fixture.sheet(1));
    TitleBar *bar = fixture.titleBar();
    ComboBox *chooser = bar->pageChooser();
    QCOMPARE(chooser->count(), 4);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(chooser->itemText(i), fixture.sheet(i)->displayName());
        // The entries carry no data and no icon. An entry is tied to its sheet by position alone,
        // so chooser and project must keep the same order.
        QVERIFY(!chooser->itemData(i).isValid());
        QVERIFY(chooser->itemIcon(i).isNull());
    }
    QCOMPARE(chooser->currentIndex(), 1);

    // New display names arrive with the project's signal; the current sheet stays selected.
    fixture.sheet(0)->name = QStringLiteral("Front");
    // A very long name must arrive unshortened in the entry, even though the chooser is just 100
    // px wide.
    fixture.sheet(3)->name = QString(10000, QLatin1Char('x'));
    emit fixture.project.pageNumberStringsChanged();
    QCOMPARE(chooser->itemText(0), QStringLiteral("Front"));
    QCOMPARE(chooser->itemText(3), QString(10000, QLatin1Char('x')));
    // Refilling a combo box normally moves its selection, so index 1 has to be restored after the
    // names are replaced.
    QCOMPARE(chooser->currentIndex(), 1);

    fixture.project.setCurrentSheet(fixture.sheet(2));
    QCOMPARE(chooser->currentIndex(), 2);
    NamedSheet outside;
    // This sheet was never added to the project, so no entry matches and the chooser must show no
    // selection instead of keeping index 2.
    fixture.project.setCurrentSheet(&outside);
    QCOMPARE(chooser->currentIndex(), -1);

    QSignalSpy picked(bar, &TitleBar::sheetChanged);
    // Qt emits this signal when the user picks an entry, not when code changes the index, so the
    // test emits it by hand.
    emit chooser->activated(2);
    QCOMPARE(picked.size(), 1);
    QCOMPARE(picked.at(0).at(0).value<Sheet *>(), fixture.sheet(2));
    // An index beyond the project's sheets (the list shrank before the refill) emits nothing.
    emit chooser->activated(4);
    emit chooser->activated(-1);
    QCOMPARE(picked.size(), 1);
    // The extra sheet is a local declared after the fixture and so is destroyed before it. The
    // project must stop pointing to it while it still exists.
    fixture.project.setCurrentSheet(fixture.sheet(0));
}

void TestEditorBars::pageChooserOddProjects_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<bool>("current");
    QTest::newRow("no sheets") << 0 << false;
    QTest::newRow("no current sheet") << 2 << false;
}

void TestEditorBars::pageChooserOddProjects()
{
    QFETCH(int, sheets);
    QFETCH(bool, current);
    PageFixture fixture(sheets);
    // The fixture makes the first sheet current. This undoes it before titleBar() builds the page,
    // so the chooser is filled without a current sheet.
    if (!current)
        fixture.project.setCurrentSheet(nullptr);
    TitleBar *bar = fixture.titleBar();
    QCOMPARE(bar->pageChooser()->count(), sheets);
    // A combo box selects its first entry by itself when it is filled from empty. With two sheets
    // and none current, the index therefore has to be set back to -1 explicitly.
    QCOMPARE(bar->pageChooser()->currentIndex(), -1);
    QSignalSpy picked(bar, &TitleBar::sheetChanged);
    emit bar->pageChooser()->activated(0);
    // Entry 0 exists when there are two sheets and can be picked although none is current. Without
    // sheets it lies beyond the end and emits nothing.
    QCOMPARE(picked.size(), sheets > 0 ? 1 : 0);
}

void TestEditorBars::previewText_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<QString>("text");
    QTest::newRow("on") << true << "Back to Project";
    QTest::newRow("off") << false << "Preview Mode";
}

void TestEditorBars::previewText()
{
    QFETCH(bool, active);
    QFETCH(QString, text);
    PageFixture fixture(2);
    TitleBar *bar = fixture.titleBar();
    QCOMPARE(bar->previewButton()->property("previewActive"), QVariant(false));
    // The filler starts hidden. Showing it first lets the "off" row see that it is really hidden
    // by the call and not merely left as it was.
    bar->filler()->show();
    // A snapshot of every other control's text and visibility.
    const auto others = [bar] {
        QStringList state;
        for (QPushButton *button : bar->findChildren<QPushButton *>()) {
            // Skips the button under test and buttons nested in other controls. Each entry joins
            // name, text and a sign for visibility, so the hidden next page button reads
            // "nextPageButton-". A change to one of the three changes the list.
            if (button != bar->previewButton() && button->parentWidget() == bar)
                state << button->objectName() + button->text() + (button->isHidden() ? "-" : "+");
        }
        state << QString::number(bar->pageChooser()->currentIndex());
        return state;
    };
    const QStringList before = others();
    bar->setPreviewActive(active);
    QCOMPARE(bar->previewButton()->text(), text);
    QCOMPARE(bar->previewButton()->property("previewActive"), QVariant(active));
    // QAbstractButton::setText replaces the shortcut with the one given in the text, or clears it
    // if the text has none. The key V must therefore be set again after each change of text, or it
    // would stop working after the first switch.
    QCOMPARE(bar->previewButton()->shortcut(), QKeySequence(Qt::Key_V));
    // The filler is visible exactly while the preview is active. It is left out of the snapshot,
    // as it is not a push button.
    QCOMPARE(bar->filler()->isHidden(), !active);
    QCOMPARE(others(), before);
}

void TestEditorBars::looks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reference");
    QTest::newRow("menu button") << "menu"
                                 << "gui/reference/toolbar_menubutton.png";
    QTest::newRow("switch, automatic layout off") << "checked"
                                                  << "gui/reference/toolbar_expertmode_checked.png";
    QTest::newRow("switch, automatic layout on") << "unchecked"
                                                 << "gui/reference/toolbar_expertmode_unchecked.png";
}

// Puts one control into a window of exactly its own size and compares its picture with a stored
// one. Sheet, font family and sizes are fixed here, so a difference comes from how the control
// draws itself or places its parts.
void TestEditorBars::looks()
{
    QFETCH(QString, kind);
    QFETCH(QString, reference);
    QWidget window;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    window.setFont(font);
    window.setStyleSheet(QString::fromLatin1(kFixedSheet));
    QWidget *shown = nullptr;
    if (kind == "menu") {
        auto *button = new ToolBarMenuButton(&window);
        // The sheet gives its icon to a menu button with this name, so without it the picture
        // would lack the grid symbol.
        button->setObjectName(QStringLiteral("sample"));
        button->setCaption(QStringLiteral("Grid"));
        button->setGeometry(0, 0, 60, 62);
        window.resize(60, 62);
        shown = button;
    } else {
        auto *button = new ToolBarAutoLayoutButton(QStringLiteral("Expert Mode"), &window);
        // Set before the window is shown, so the object names for this state are in place when the
        // sheet is applied for display.
        button->setChecked(kind == "checked");
        button->setGeometry(0, 0, 150, 44);
        window.resize(150, 44);
        shown = button;
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The control is grabbed by itself, not the window around it. The wait before this ensures
    // that styles and layout have been applied.
    VELMORA_COMPARE_REFERENCE(pictureOf(shown), reference);
}

VELMORA_TEST_MAIN(TestEditorBars)

#include "tst_editorbars.moc"
