// The embossing panel on a material-cover book whose product offers the fonts Times and Arial at
// 16 and 28 and the material "croco-black" allowing "black;gold;white;silver": the font entries
// and the font rules of a cover, the colours a material allows, the preview picture and where it
// may come from, static embossings, the spine rotation, the alignment buttons, and products or
// sheets without the embossing options.
#include "PanelFixture.h"
#include "PhotoFileFixtures.h"
#include "TestMain.h"

#include "core/ApplicationConstants.h"
#include "gui/AlignmentToolButton.h"
#include "gui/ComboBox.h"
#include "gui/EmbossingPropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/TransparentWidget.h"
#include "model/AttributeValue.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "util/Utilities.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QTest>

#include <memory>

using namespace velmora::test;

namespace {

// Drives an EmbossingPropertyWidget against a fixture project and checks what it shows, what it
// changes in the project and which undo steps it leaves. Before each test a fixture is built from
// the materials and colours below, and the panel, made through the registry, is connected to the
// fixture's selection state. Tests then place embossings with addEmbossing(), hand them to the
// panel with select(), operate its boxes and buttons, and read the result back from the items, the
// cover or the project. Setup that must not count as a user action runs with undo suspended, so
// that markUndo() and undo() concern just the panel's own steps. The panel is always released
// before the fixture it works on.
const QString kMaterials = QStringLiteral(
    "<coverMaterial id=\"croco-black\" default=\"1\" carttag=\"croco-black\" texture=\"croco\" "
    "embossingColors=\"black;gold;white;silver\"/>"
    "<coverMaterial id=\"croco-white\" carttag=\"croco-white\" texture=\"croco\" "
    "embossingColors=\"gold;silver\"/>");
// "transparent" comes first but is in neither material's embossingColors list, so a colour box
// that ignored the material would show it. The default, gold, is not the first colour, which lets
// a test tell "default chosen" from "first entry chosen".
const QString kColors =
    QStringLiteral("<embossingColor id=\"transparent\" carttag=\"transparent\" color=\"#7FFFFFFF\"/>"
                   "<embossingColor id=\"black\" carttag=\"black\" color=\"#000000\"/>"
                   "<embossingColor id=\"gold\" default=\"1\" carttag=\"gold\" color=\"#D4AF37\"/>"
                   "<embossingColor id=\"white\" carttag=\"white\" color=\"#FFFFFF\"/>"
                   "<embossingColor id=\"silver\" carttag=\"silver\" color=\"#C0C0C0\"/>");

QStringList itemIds(const ComboBox *box)
{
    QStringList ids;
    for (int i = 0; i < box->count(); ++i) {
        const QVariant data = box->itemData(i);
        ids.append(data.isValid() ? data.value<AttributeValue>().id() : QStringLiteral("<none>"));
    }
    return ids;
}

QStringList itemTexts(const ComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

// Builds a value holding nothing but an id, for ids the product need not offer, such as "../../x".
// Code that needs more of the value, such as a font family, has to set it afterwards.
AttributeValue handMadeValue(ProductAttributeKey key, const QString &id)
{
    AttributeValue value(key, {});
    value.setValue(AttributeValueKeys::id, id);
    return value;
}

} // namespace

// Qt Test runs each test slot between init() and cleanup(), and does so again for each row of a
// _data slot, so no test sees the items or attributes of another.
class TestEmbossingPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sectionAndButtons();
    void differentFontsShowAnEmptyEntry();
    void spineEmbossingListsTheSmallFonts();
    void fontChangeFollowsTheCoverRules();
    void coloursTheMaterialAllows();
    void chosenColourAndPreview();
    void previewSources_data();
    void previewSources();
    void previewPathsStayInTheirFolders_data();
    void previewPathsStayInTheirFolders();
    void staticEmbossingShowsOnlyColourAndPreview();
    void rotateButtonForOneSpineEmbossing();
    void alignmentButtons();
    void productWithoutEmbossingOptions();
    void embossingOutsideAMaterialCover();

private:
    void makeFixture(const PanelSetup &setup);
    EmbossingTextItem *addEmbossing(const QString &fontId, int sheetIndex = 0, bool onSpine = false);
    AttributeValue font(const QString &id) const;
    void select(const QList<EmbossingTextItem *> &embossings);
    void setAttributeQuietly(ProductAttributeKey key, const AttributeValue &value);
    // Null when sheet 0 is not a material cover; init() checks this once for the standard setup.
    MaterialCoverSheet *cover() const { return qobject_cast<MaterialCoverSheet *>(fixture->sheet(0)); }

    // Declared before the panel because members are destroyed in reverse order: the panel goes
    // first, as in cleanup().
    std::unique_ptr<PanelFixture> fixture;
    std::unique_ptr<EmbossingPropertyWidget> panel;
    // Boxes added to the current fixture, on whatever sheet; addEmbossing() uses it to place the
    // next one lower.
    int boxCount = 0;
};

void TestEmbossingPanel::init()
{
    PanelSetup setup;
    setup.productId = QStringLiteral("Professional_A4_Landscape");
    setup.attributeElements.insert(QStringLiteral("coverMaterial"), kMaterials);
    setup.attributeElements.insert(QStringLiteral("embossingColor"), kColors);
    makeFixture(setup);
    QVERIFY(cover());
}

// Also called from inside a test that needs another product, when init() has already built a
// fixture. The old panel is therefore dropped before its fixture is replaced, and the box count
// starts again at 0.
void TestEmbossingPanel::makeFixture(const PanelSetup &setup)
{
    panel.reset();
    fixture = std::make_unique<PanelFixture>(setup);
    QVERIFY2(fixture->isValid(), qPrintable(fixture->error()));
    boxCount = 0;
    // The cast gives null both for a name the registry does not know and for a widget of another
    // class; the check below catches either.
    panel.reset(qobject_cast<EmbossingPropertyWidget *>(
        PropertyWidgetRegistry::create(QStringLiteral("EmbossingPropertyWidget"))));
    QVERIFY(panel);
    panel->setSelectionState(fixture->selectionState());
    fixture->showSheet(0);
}

void TestEmbossingPanel::cleanup()
{
    panel.reset();
    fixture.reset();
}

// An id the product does not offer leaves the value as constructed; addEmbossing() recognises this
// by isNull().
AttributeValue TestEmbossingPanel::font(const QString &id) const
{
    AttributeValue value;
    fixture->product()->findAttributeValue(ProductAttribute::embossingFont, id, value);
    return value;
}

// Adds one embossing with the given font. Boxes are 20 high and start 25 apart, so they never
// overlap: the first lies 20 below the top of the crop box, the third 20 + 25 * 2 = 70 below. The
// horizontal place is the same for a spine embossing, which differs just by its flag.
EmbossingTextItem *TestEmbossingPanel::addEmbossing(const QString &fontId, int sheetIndex, bool onSpine)
{
    const QRectF area = fixture->sheet(sheetIndex)->cropBox();
    auto *embossing = fixture->addBox<EmbossingTextItem>(
        QRectF(area.right() - 140, area.top() + 20 + 25 * boxCount++, 100, 20), sheetIndex);
    AttributeValue value = font(fontId);
    if (value.isNull()) {
        // A font the product does not offer: Arial at display size 20.
        value = handMadeValue(ProductAttribute::embossingFont, fontId);
        value.setValue(AttributeValueKeys::fontfamily, QStringLiteral("Arial"));
        value.setValue(AttributeValueKeys::pointsizedisplay, QStringLiteral("20"));
    }
    embossing->assignEmbossingFont(value);
    if (onSpine) {
        // The flag is part of the setup, so it is set without leaving an undo step.
        fixture->project()->suspendUndo();
        embossing->setIsOnSpine(true);
        fixture->project()->resumeUndo();
    }
    return embossing;
}

// The fixture takes plain QObject pointers, and a list of a derived pointer type does not convert
// to that by itself, hence the copy.
void TestEmbossingPanel::select(const QList<EmbossingTextItem *> &embossings)
{
    QList<QObject *> objects;
    for (EmbossingTextItem *embossing : embossings)
        objects.append(embossing);
    panel->updateFromSelection(fixture->selectionState(objects));
}

// Changes a project attribute without an undo step, so a later undo() returns to this value and
// not to the one before it.
void TestEmbossingPanel::setAttributeQuietly(ProductAttributeKey key, const AttributeValue &value)
{
    fixture->project()->suspendUndo();
    fixture->project()->setAttribute(key, value);
    fixture->project()->resumeUndo();
}

void TestEmbossingPanel::sectionAndButtons()
{
    select({addEmbossing(QStringLiteral("DI/16"))});
    QCOMPARE(panel->section()->title(), QStringLiteral("Embossing"));
    QVERIFY(!panel->section()->isCollapsible());
    QButtonGroup *group = panel->alignmentGroup();
    // The position in this list is the button's id in the group: 0 left, 1 centre, 2 right, 3
    // justify. alignmentButtons() relies on these ids.
    const QStringList names = {QStringLiteral("alignLeftButton"), QStringLiteral("alignCenterButton"),
                               QStringLiteral("alignRightButton"), QStringLiteral("alignJustifyButton")};
    for (int id = 0; id < names.size(); ++id) {
        QCOMPARE(group->button(id)->objectName(), names.at(id));
        // Without a focus policy a click on the button leaves the keyboard focus where it was.
        QCOMPARE(group->button(id)->focusPolicy(), Qt::NoFocus);
    }
    QCOMPARE(panel->rotateButton()->objectName(), QStringLiteral("ItemWidgetToolButtonImageRotate"));
    QCOMPARE(EmbossingPropertyWidget::fontLabel(font(QStringLiteral("DI/28"))), QStringLiteral("Times 28"));
}

// A selection with mixed fonts has no common value to show, so the box gets an extra first entry
// with empty text and no data. That invalid data is what tells the entry from a real font.
void TestEmbossingPanel::differentFontsShowAnEmptyEntry()
{
    EmbossingTextItem *a = addEmbossing(QStringLiteral("DI/16"));
    EmbossingTextItem *b = addEmbossing(QStringLiteral("DI/28"));
    select({a, b});
    QCOMPARE(itemTexts(panel->fontBox()),
             (QStringList{QString(), QStringLiteral("Times 16"), QStringLiteral("Times 28"),
                          QStringLiteral("Arial 16"), QStringLiteral("Arial 28")}));
    QCOMPARE(panel->fontBox()->currentIndex(), 0);
    QVERIFY(!panel->fontBox()->currentData().isValid());

    // Choosing the empty entry again changes nothing.
    fixture->markUndo();
    // Index 0 is already current, so setting it again would signal no change; the handler is
    // called by name instead.
    QMetaObject::invokeMethod(panel.get(), "onFontChanged");
    QCOMPARE(fixture->stepsSinceMark(), 0);
    QCOMPARE(a->embossingFont().id(), QStringLiteral("DI/16"));
    QCOMPARE(b->embossingFont().id(), QStringLiteral("DI/28"));

    // One font: its entry is current, no empty entry.
    select({b});
    // Two families at two sizes make 4; a fifth entry would be the empty one left over from the
    // mixed selection.
    QCOMPARE(panel->fontBox()->count(), 4);
    QCOMPARE(panel->fontBox()->currentText(), QStringLiteral("Times 28"));
}

// On the spine only size 16 is offered, so both 28 entries are missing. The item's own font is
// still found in the shorter list.
void TestEmbossingPanel::spineEmbossingListsTheSmallFonts()
{
    EmbossingTextItem *spine = addEmbossing(QStringLiteral("GR/16"), 0, true);
    select({spine});
    QCOMPARE(itemTexts(panel->fontBox()),
             (QStringList{QStringLiteral("Times 16"), QStringLiteral("Arial 16")}));
    QCOMPARE(panel->fontBox()->currentText(), QStringLiteral("Arial 16"));
}

// Choosing a font for one embossing carries its family to the rest of the cover, while the others
// keep their size class. From Times to Arial 28: the chosen item goes from DI/16 to GR/28, the
// unselected DI/16 to GR/16 and DI/28 to GR/28. The spine stays at 16, although 28 was chosen.
void TestEmbossingPanel::fontChangeFollowsTheCoverRules()
{
    EmbossingTextItem *chosen = addEmbossing(QStringLiteral("DI/16"));
    EmbossingTextItem *small = addEmbossing(QStringLiteral("DI/16"));
    EmbossingTextItem *large = addEmbossing(QStringLiteral("DI/28"));
    // GR/20 is not among the offered fonts, so addEmbossing() makes it by hand. It shows that an
    // item already in the new family is left alone, even at a size the product does not list.
    EmbossingTextItem *arial = addEmbossing(QStringLiteral("GR/20"));
    EmbossingTextItem *spine = addEmbossing(QStringLiteral("DI/16"), 0, true);
    select({chosen});
    fixture->markUndo();
    // The change of index is what sets off the panel's handler, as a user's choice would.
    panel->fontBox()->setCurrentIndex(panel->fontBox()->findText(QStringLiteral("Arial 28")));

    QCOMPARE(chosen->embossingFont().id(), QStringLiteral("GR/28"));
    QCOMPARE(spine->embossingFont().id(), QStringLiteral("GR/16"));
    QCOMPARE(small->embossingFont().id(), QStringLiteral("GR/16"));
    QCOMPARE(large->embossingFont().id(), QStringLiteral("GR/28"));
    // Already in the family: kept.
    QCOMPARE(arial->embossingFont().id(), QStringLiteral("GR/20"));
    // The project remembers the font that was chosen, not the sizes the other items ended up with.
    QCOMPARE(fixture->project()->attribute(ProductAttribute::embossingFont).id(), QStringLiteral("GR/28"));
    // Several items and a project attribute changed, yet there is exactly one step, so the single
    // undo below must restore them together.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Embossing font changed")});

    fixture->undo();
    QCOMPARE(chosen->embossingFont().id(), QStringLiteral("DI/16"));
    QCOMPARE(spine->embossingFont().id(), QStringLiteral("DI/16"));
    QCOMPARE(large->embossingFont().id(), QStringLiteral("DI/28"));
    // No new select() call came before this: the panel has to follow the undo by itself.
    QCOMPARE(panel->fontBox()->currentText(), QStringLiteral("Times 16"));
}

void TestEmbossingPanel::coloursTheMaterialAllows()
{
    select({addEmbossing(QStringLiteral("DI/16"))});
    QCOMPARE(fixture->project()->attribute(ProductAttribute::coverMaterial).id(),
             QStringLiteral("croco-black"));
    QCOMPARE(itemIds(panel->colorBox()), (QStringList{QStringLiteral("black"), QStringLiteral("gold"),
                                                      QStringLiteral("white"), QStringLiteral("silver")}));
    // No colour was chosen in this test. Gold stands at index 1, so it is current as the default
    // and not merely as the first entry.
    QCOMPARE(panel->colorBox()->currentData().value<AttributeValue>().id(), QStringLiteral("gold"));
    for (int i = 0; i < panel->colorBox()->count(); ++i)
        QVERIFY(!panel->colorBox()->itemText(i).isEmpty());

    // Another material, another list; a chosen colour it does not allow shows its first entry.
    AttributeValue white;
    QVERIFY(fixture->product()->findAttributeValue(ProductAttribute::coverMaterial,
                                                   QStringLiteral("croco-white"), white));
    // Black is set while croco-black still allows it; the change to croco-white then makes it a
    // colour outside the list. The box must refill from the project's change alone, as select() is
    // not called again.
    setAttributeQuietly(ProductAttribute::embossingColor,
                        handMadeValue(ProductAttribute::embossingColor, QStringLiteral("black")));
    setAttributeQuietly(ProductAttribute::coverMaterial, white);
    QCOMPARE(itemIds(panel->colorBox()), (QStringList{QStringLiteral("gold"), QStringLiteral("silver")}));
    QCOMPARE(panel->colorBox()->currentIndex(), 0);
}

void TestEmbossingPanel::chosenColourAndPreview()
{
    AttributeValue black;
    QVERIFY(fixture->product()->findAttributeValue(ProductAttribute::embossingColor, QStringLiteral("black"),
                                                   black));
    setAttributeQuietly(ProductAttribute::embossingColor, black);
    select({addEmbossing(QStringLiteral("DI/16"))});
    // Black is the first colour croco-black allows, so the entry at index 0 must be current.
    QCOMPARE(panel->colorBox()->currentText(), panel->colorBox()->itemText(0));
    // No picture of black on croco-black anywhere.
    QVERIFY(panel->preview()->isHidden());

    fixture->markUndo();
    // Index 1 is gold in the list for croco-black. One choice sets the project attribute, leaves
    // one undo step and brings up the picture.
    panel->colorBox()->setCurrentIndex(1);
    QCOMPARE(fixture->project()->attribute(ProductAttribute::embossingColor).id(), QStringLiteral("gold"));
    QCOMPARE(fixture->stepsSinceMark(), 1);
    QVERIFY(!panel->preview()->isHidden());
    QCOMPARE(panel->previewPicturePath(), QStringLiteral(":/embossing/croco-black_gold.jpg"));
    // Compared as images because QPixmap has no comparison by content.
    QCOMPARE(panel->preview()->pixmap().toImage(),
             loadPixmap(QStringLiteral(":/embossing/croco-black_gold.jpg")).toImage());

    // Undo brings the colour box and the preview back.
    fixture->undo();
    // Black was set without an undo step, so undoing the choice of gold lands on black again,
    // whose preview is hidden.
    QCOMPARE(panel->colorBox()->currentData().value<AttributeValue>().id(), QStringLiteral("black"));
    QVERIFY(panel->preview()->isHidden());
}

// updateFile is relative to the product update folder and is written by the test itself; when it
// is empty, the picture can come from the resources alone.
void TestEmbossingPanel::previewSources_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("updateFile");
    QTest::addColumn<bool>("shown");
    QTest::newRow("resources") << QStringLiteral("croco-black") << QStringLiteral("silver") << QString()
                               << true;
    QTest::newRow("product update folder") << QStringLiteral("croco-black") << QStringLiteral("white")
                                           << QStringLiteral("embossing/croco-black_white.jpg") << true;
    QTest::newRow("neither") << QStringLiteral("croco-white") << QStringLiteral("white") << QString()
                             << false;
    // The file really exists where a plain join would lead: embossing/../../x_gold.jpg resolves to
    // ../x_gold.jpg, seen from the update folder. The preview must stay hidden all the same.
    QTest::newRow("material id leaving the folder")
        << QStringLiteral("../../x") << QStringLiteral("gold") << QStringLiteral("../x_gold.jpg") << false;
}

void TestEmbossingPanel::previewSources()
{
    QFETCH(QString, material);
    QFETCH(QString, color);
    QFETCH(QString, updateFile);
    QFETCH(bool, shown);
    const QDir updateFolder(productUpdateDirectory(false));
    // The folder exists, so that a path leading out of it would resolve.
    QVERIFY(updateFolder.mkpath(QStringLiteral("embossing")));
    QString written;
    if (!updateFile.isEmpty()) {
        // The ".." parts are resolved here, so the path can be compared with the panel's cleaned
        // path below and removed at the end.
        written = QDir::cleanPath(updateFolder.filePath(updateFile));
        QVERIFY(QDir().mkpath(QFileInfo(written).absolutePath()));
        // The size of 40 by 20 serves as a mark: the test recognises its own picture by it in the
        // preview.
        QVERIFY(greyImage(QSize(40, 20)).save(written, "JPEG"));
    }
    // Hand-made values let a row use ids the product does not offer. They are set before select(),
    // so the panel is filled with the pair under test.
    setAttributeQuietly(ProductAttribute::coverMaterial,
                        handMadeValue(ProductAttribute::coverMaterial, material));
    setAttributeQuietly(ProductAttribute::embossingColor,
                        handMadeValue(ProductAttribute::embossingColor, color));
    select({addEmbossing(QStringLiteral("DI/16"))});
    QCOMPARE(!panel->preview()->isHidden(), shown);
    // Rows without a written file skip this part, so for the resource picture just its being shown
    // is checked.
    if (shown && !written.isEmpty()) {
        QCOMPARE(QDir::cleanPath(panel->previewPicturePath()), written);
        QCOMPARE(panel->preview()->pixmap().size(), QSize(40, 20));
    }
    // A hidden preview must not keep the path of an earlier picture.
    if (!shown)
        QVERIFY(panel->previewPicturePath().isEmpty());
    // The update folder outlives the fixture's panel, so the picture is taken away again and
    // cannot turn up in a later lookup.
    if (!written.isEmpty())
        QFile::remove(written);
}

// Each refused row has one bad part and one good one, so both the material and the colour must be
// checked. Bad are an empty id, either kind of slash, a colon and "..", the last even though it
// contains no separator.
void TestEmbossingPanel::previewPathsStayInTheirFolders_data()
{
    QTest::addColumn<QString>("material");
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("formsPath");
    QTest::newRow("plain") << QStringLiteral("croco-black") << QStringLiteral("gold") << true;
    QTest::newRow("empty material") << QString() << QStringLiteral("gold") << false;
    QTest::newRow("empty colour") << QStringLiteral("croco-black") << QString() << false;
    QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("gold") << false;
    QTest::newRow("backslash") << QStringLiteral("croco-black") << QStringLiteral("a\\b") << false;
    QTest::newRow("dots") << QStringLiteral("..") << QStringLiteral("gold") << false;
    QTest::newRow("drive") << QStringLiteral("C:x") << QStringLiteral("gold") << false;
    QTest::newRow("scheme") << QStringLiteral("croco-black") << QStringLiteral("file:gold") << false;
}

void TestEmbossingPanel::previewPathsStayInTheirFolders()
{
    QFETCH(QString, material);
    QFETCH(QString, color);
    QFETCH(bool, formsPath);
    // Called on the class, without project or selection, so this covers the building of the path
    // and not whether a picture exists there.
    const QString path = EmbossingPropertyWidget::previewPath(material, color);
    QCOMPARE(!path.isEmpty(), formsPath);
    // For the plain row the result is ":/embossing/croco-black_gold.jpg".
    if (formsPath)
        QCOMPARE(path, QStringLiteral(":/embossing/%1_%2.jpg").arg(material, color));
}

// A static embossing keeps the choices that belong to the whole project, colour and preview, and
// loses those of the single text, font and alignment.
void TestEmbossingPanel::staticEmbossingShowsOnlyColourAndPreview()
{
    EmbossingTextItem *embossing = addEmbossing(QStringLiteral("DI/16"));
    embossing->setIsStatic(true);
    select({embossing});
    QVERIFY(panel->fontBox()->isHidden());
    QVERIFY(panel->fontLabelWidget()->isHidden());
    QVERIFY(panel->alignmentRow()->isHidden());
    QVERIFY(panel->alignmentLabel()->isHidden());
    QVERIFY(!panel->colorBox()->isHidden());
    // Shown because the default pair, croco-black and gold, has a picture in the resources.
    QVERIFY(!panel->preview()->isHidden());

    // The flag is turned back and the same item selected again, which shows that the hidden rows
    // return and are not lost for the life of the panel.
    embossing->setIsStatic(false);
    select({embossing});
    QVERIFY(!panel->fontBox()->isHidden());
    QVERIFY(!panel->alignmentRow()->isHidden());
}

// The button needs exactly one selected embossing, and that one on the spine. With two selected,
// spineItem() is null although one of them qualifies.
void TestEmbossingPanel::rotateButtonForOneSpineEmbossing()
{
    EmbossingTextItem *spine = addEmbossing(QStringLiteral("DI/16"), 0, true);
    EmbossingTextItem *front = addEmbossing(QStringLiteral("DI/16"));
    select({spine, front});
    QVERIFY(panel->rotateButton()->isHidden());
    QVERIFY(!panel->spineItem());
    select({front});
    QVERIFY(panel->rotateButton()->isHidden());
    select({spine});
    QVERIFY(!panel->rotateButton()->isHidden());
    QCOMPARE(panel->spineItem(), spine);

    // The starting value is read and not assumed; each click has to invert it, so two clicks end
    // where they began.
    const bool before = cover()->spineTextRotatedBy180();
    fixture->markUndo();
    panel->rotateButton()->click();
    QCOMPARE(cover()->spineTextRotatedBy180(), !before);
    // Checked before the second click, which might add a further step to the list.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Spine text rotated by 180°")});
    panel->rotateButton()->click();
    QCOMPARE(cover()->spineTextRotatedBy180(), before);
}

// The pressed state is the panel's display of a common alignment: one button down when the
// selected items agree, none when they differ. Here left and right give no button, b alone gives
// id 2, and a click on centre gives id 1.
void TestEmbossingPanel::alignmentButtons()
{
    EmbossingTextItem *a = addEmbossing(QStringLiteral("DI/16"));
    EmbossingTextItem *b = addEmbossing(QStringLiteral("DI/16"));
    fixture->project()->suspendUndo();
    a->textItemStyle()->setAlignment(Qt::AlignLeft);
    b->textItemStyle()->setAlignment(Qt::AlignRight);
    fixture->project()->resumeUndo();
    QButtonGroup *group = panel->alignmentGroup();
    select({a, b});
    for (QAbstractButton *button : group->buttons())
        QVERIFY(!button->isDown());
    select({b});
    QVERIFY(group->button(2)->isDown());

    select({a, b});
    fixture->markUndo();
    group->button(1)->click();
    // Wrapped in Qt::Alignment because QCOMPARE wants the same type on both sides. The value is
    // exactly AlignHCenter, with no vertical flag added.
    QCOMPARE(a->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignHCenter));
    QCOMPARE(b->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignHCenter));
    // An alignment change leaves one step for both items, under the same text as a font change.
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Embossing font changed")});
    // A click alone leaves an ordinary button up again, so being down here comes from the panel
    // refreshing its display.
    QVERIFY(group->button(1)->isDown());
    for (int id : {0, 2, 3})
        QVERIFY(!group->button(id)->isDown());

    // Undo: the styles differ again, every button released.
    fixture->undo();
    QCOMPARE(a->textItemStyle()->alignment(), Qt::Alignment(Qt::AlignLeft));
    for (QAbstractButton *button : group->buttons())
        QVERIFY(!button->isDown());
}

void TestEmbossingPanel::productWithoutEmbossingOptions()
{
    PanelSetup setup;
    setup.productId = QStringLiteral("Professional_A4_Landscape");
    setup.attributeElements.insert(QStringLiteral("embossingFont"), QString());
    setup.attributeElements.insert(QStringLiteral("embossingColor"), QString());
    setup.attributeElements.insert(QStringLiteral("coverMaterial"),
                                   QStringLiteral("<coverMaterial id=\"plain\" default=\"1\"/>"));
    // Replaces the fixture and panel that init() made for this test.
    makeFixture(setup);
    // If the product has no such font, addEmbossing() falls back to a hand-made value: the id is
    // still DI/16, but with the family Arial at 20. The item thus has a font while the box has
    // nothing to list.
    EmbossingTextItem *embossing = addEmbossing(QStringLiteral("DI/16"));
    select({embossing});
    QCOMPARE(panel->fontBox()->count(), 0);
    QCOMPARE(panel->colorBox()->count(), 0);
    QVERIFY(panel->preview()->isHidden());
    fixture->markUndo();
    // With no entries there is no current data, and both handlers must return without changing the
    // project or leaving a step.
    QMetaObject::invokeMethod(panel.get(), "onFontChanged");
    QMetaObject::invokeMethod(panel.get(), "onColorChanged");
    QCOMPARE(fixture->stepsSinceMark(), 0);
}

// The family rule belongs to material covers. A font chosen on sheet 1 changes the selected item
// alone; on the cover the unselected DI/16 would have become GR/16, as in
// fontChangeFollowsTheCoverRules().
void TestEmbossingPanel::embossingOutsideAMaterialCover()
{
    EmbossingTextItem *onCover = addEmbossing(QStringLiteral("DI/16"));
    EmbossingTextItem *onPage = addEmbossing(QStringLiteral("DI/16"), 1);
    QVERIFY(!qobject_cast<MaterialCoverSheet *>(fixture->sheet(1)));
    select({onPage});
    fixture->markUndo();
    panel->fontBox()->setCurrentIndex(panel->fontBox()->findText(QStringLiteral("Arial 28")));
    QCOMPARE(onPage->embossingFont().id(), QStringLiteral("GR/28"));
    QCOMPARE(onCover->embossingFont().id(), QStringLiteral("DI/16"));
    QCOMPARE(fixture->stepTextsSinceMark(), QStringList{QStringLiteral("Embossing font changed")});
}

// The class with Q_OBJECT is declared in this source file and not in a header, so its generated
// moc code has to be included here at the end.
VELMORA_TEST_MAIN(TestEmbossingPanel)
#include "tst_embossingpanel.moc"
