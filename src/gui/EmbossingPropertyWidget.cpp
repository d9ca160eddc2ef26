// The embossing panel: the font and colour boxes, the alignment and rotate buttons, the preview
// and the font rules of a cover.
#include "gui/EmbossingPropertyWidget.h"

#include "core/ApplicationConstants.h"
#include "gui/AlignmentToolButton.h"
#include "gui/ComboBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/TransparentWidget.h"
#include "model/AttributeValue.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/PropertyKeys.h"
#include "util/Utilities.h"

#include <QButtonGroup>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSet>
#include <QVBoxLayout>

namespace {

const QString kFontChangedText = QStringLiteral("Embossing font changed");
// The one display size allowed on the spine: updateControls filters the font list by it and
// onFontChanged picks the spine's font with it. The exact comparison works because "16" parses to
// exactly 16.
constexpr double kSpineDisplaySize = 16;

QString fontFamilyOf(const AttributeValue &value)
{
    return value.value(AttributeValueKeys::fontfamily).toString();
}

double displaySizeOf(const AttributeValue &value)
{
    // Goes through text, so a missing or non-numeric size gives 0, which matches no spine font.
    return value.value(AttributeValueKeys::pointsizedisplay).toString().toDouble();
}

// The ids come from the project file and the catalogue update: only a name that stays inside its
// folder forms a path (not empty, no separators, no "..", no drive or scheme).
bool isPlainFileNameComponent(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String("."))
        return false;
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    // Two dots are refused anywhere, so "a..b" fails too, while a single inner dot as in "a.b"
    // passes.
    return !name.contains(QLatin1String(".."));
}

// Alignment flags by the ids of the alignment group: left, centre, right, justify.
Qt::Alignment alignmentOfId(int id)
{
    switch (id) {
    case 0:
        return Qt::AlignLeft;
    case 1:
        return Qt::AlignHCenter;
    case 2:
        return Qt::AlignRight;
    case 3:
        return Qt::AlignJustify;
    // Empty flags mean "no alignment"; onAlignmentClicked relies on this for the -1 that a button
    // group returns for a button it does not know.
    default:
        return {};
    }
}

// Inverse of alignmentOfId. The flags must match exactly: AlignRight gives 2, but AlignRight
// combined with AlignTop gives -1, and then no button is shown as pressed.
int idOfAlignment(Qt::Alignment alignment)
{
    for (int id = 0; id < 4; ++id) {
        if (alignmentOfId(id) == alignment)
            return id;
    }
    return -1;
}

// A caption above a widget in the side-bar column.
TransparentWidget *captionedPair(QWidget *caption, QWidget *widget)
{
    // The layout makes both widgets children of the pair, so hiding or deleting the pair covers
    // them as well. The font box, created with the panel as parent, moves over here.
    auto *pair = new TransparentWidget;
    QVBoxLayout *column = NonHideAbleSideBarContainerWidget::createVBoxLayout();
    pair->setLayout(column);
    column->addWidget(caption);
    column->addWidget(widget);
    return pair;
}

} // namespace

EmbossingPropertyWidget::EmbossingPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mFontBox = new ComboBox(this);
    mColorBox = new ComboBox(this);

    mAlignmentGroup = new QButtonGroup(this);
    // The ids must agree with alignmentOfId, since clicks and the display both translate through
    // it. The order of the entries does not matter for the screen; the row further down places the
    // buttons.
    const struct
    {
        AlignmentToolButton **button;
        const char *toolTip;
        const char *name;
        int id;
    } alignments[] = {
        {&mLeftButton, QT_TR_NOOP("left align"), "alignLeftButton", 0},
        {&mRightButton, QT_TR_NOOP("right align"), "alignRightButton", 2},
        {&mCenterButton, QT_TR_NOOP("centre"), "alignCenterButton", 1},
        {&mJustifyButton, QT_TR_NOOP("full justification"), "alignJustifyButton", 3},
    };
    for (const auto &entry : alignments) {
        auto *button = new AlignmentToolButton;
        button->setFocusPolicy(Qt::NoFocus);
        button->setToolTip(tr(entry.toolTip));
        button->setObjectName(QString::fromLatin1(entry.name));
        mAlignmentGroup->addButton(button, entry.id);
        *entry.button = button;
    }

    mRotateButton = new AlignmentToolButton;
    mRotateButton->setToolTip(tr("rotate by 180°"));
    mRotateButton->setObjectName(QStringLiteral("ItemWidgetToolButtonImageRotate"));
    mRotateButton->setFocusPolicy(Qt::NoFocus);
    // A group of its own sends the rotate click to a separate slot and keeps its id 0 apart from
    // the 0 of left alignment.
    mVerticalGroup = new QButtonGroup(this);
    mVerticalGroup->addButton(mRotateButton, 0);

    mAlignmentRow = new TransparentWidget;
    auto *row = new QHBoxLayout(mAlignmentRow);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(mLeftButton);
    row->addWidget(mCenterButton);
    row->addWidget(mRightButton);
    row->addWidget(mJustifyButton);
    row->addSpacing(10);
    row->addWidget(mRotateButton);
    row->addStretch(1);

    mAlignmentLabel = new QLabel(tr("Alignment:"));
    mFontLabel = new QLabel(tr("Font:"));
    mPreview = new QLabel(this);

    mSection = new SideBarContainerWidget(tr("Embossing"), this);
    setContainer(mSection);
    mSection->addWidget(captionedPair(mFontLabel, mFontBox));
    mSection->addWidget(captionedPair(mAlignmentLabel, mAlignmentRow));
    mSection->addLabeledWidget(tr("Color:"), mColorBox);
    mSection->addWidget(captionedPair(new QLabel, mPreview));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mSection);
}

EmbossingPropertyWidget::~EmbossingPropertyWidget() = default;

void EmbossingPropertyWidget::connectSignals()
{
    connect(mAlignmentGroup, &QButtonGroup::buttonClicked, this,
            &EmbossingPropertyWidget::onAlignmentClicked);
    connect(mVerticalGroup, &QButtonGroup::buttonClicked, this,
            &EmbossingPropertyWidget::onVerticalAlignmentClicked);
    // currentIndexChanged also fires when updateControls clears and refills the boxes. The
    // handlers run through runGuarded, which does nothing during an update, so a refill does not
    // change the project.
    connect(mFontBox, &QComboBox::currentIndexChanged, this, &EmbossingPropertyWidget::onFontChanged);
    connect(mColorBox, &QComboBox::currentIndexChanged, this, &EmbossingPropertyWidget::onColorChanged);
    // The project root's notifications, as every panel has them.
    PropertyWidget::connectSignals();
}

void EmbossingPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    if (!editorWidget())
        return;
    mSection->setCollapsible(false);
    mEmbossings.clear();
    for (EmbossingTextItem *embossing : state.selection.embossingTextItems())
        mEmbossings.append(QPointer<EmbossingTextItem>(embossing));
    // With no embossing selected the controls keep their last contents; the edit handlers for
    // font, alignment and rotation then find an empty list and return.
    if (!mEmbossings.isEmpty())
        updateControls();
}

// Drops embossings deleted since the selection was made and keeps the order of the rest. Callers
// take the first one as reference, so they must check for an empty list before that.
QList<EmbossingTextItem *> EmbossingPropertyWidget::liveEmbossings() const
{
    QList<EmbossingTextItem *> embossings;
    for (const QPointer<EmbossingTextItem> &embossing : mEmbossings) {
        if (embossing)
            embossings.append(embossing.data());
    }
    return embossings;
}

Project *EmbossingPropertyWidget::editedProject() const
{
    DrawingProjectWidget *editor = editorWidget();
    return editor ? editor->project() : nullptr;
}

EmbossingTextItem *EmbossingPropertyWidget::spineItem() const
{
    const QList<EmbossingTextItem *> embossings = liveEmbossings();
    // Counts live embossings only: if two were selected and one has been deleted, the remaining
    // one counts as the single selection.
    if (embossings.size() != 1 || !embossings.constFirst()->isOnSpine())
        return nullptr;
    return embossings.constFirst();
}

QString EmbossingPropertyWidget::fontLabel(const AttributeValue &value)
{
    // QString::number leaves out needless zeros, so 28.0 becomes "28" and 10.5 stays "10.5".
    return fontFamilyOf(value) + QLatin1Char(' ') + QString::number(displaySizeOf(value));
}

QString EmbossingPropertyWidget::previewPath(const QString &materialId, const QString &colorId)
{
    if (!isPlainFileNameComponent(materialId) || !isPlainFileNameComponent(colorId))
        return QString();
    // Passing both ids in one arg call replaces the two markers in a single pass, so a "%2" inside
    // the material id is not expanded. The ids "linen" and "gold" give "linen_gold.jpg".
    const QString name = QStringLiteral("%1_%2.jpg").arg(materialId, colorId);
    const QString builtIn = QStringLiteral(":/embossing/") + name;
    if (QFile::exists(builtIn))
        return builtIn;
    // Returned without checking that the file exists; updatePreview learns that from whether the
    // picture loads.
    return QDir(productUpdateDirectory(false)).filePath(QStringLiteral("embossing/") + name);
}

void EmbossingPropertyWidget::updateControls()
{
    runGuarded([this] {
        const QList<EmbossingTextItem *> embossings = liveEmbossings();
        Project *project = editedProject();
        const Product *product = project ? project->product() : nullptr;
        // Returns before anything is cleared, so without a product or live embossing the boxes
        // keep their entries.
        if (embossings.isEmpty() || !product)
            return;
        const QList<AttributeValue> fonts = product->attributeValues(ProductAttribute::embossingFont);
        const QList<AttributeValue> colors = product->attributeValues(ProductAttribute::embossingColor);
        const AttributeValue chosenColor = project->attribute(ProductAttribute::embossingColor);
        const AttributeValue material = project->attribute(ProductAttribute::coverMaterial);
        const QStringList allowedColors = material.embossingColors();

        // Fonts.
        mFontBox->clear();
        QSet<QString> fontIds;
        bool onSpine = false;
        for (const EmbossingTextItem *embossing : embossings) {
            fontIds.insert(embossing->embossingFont().id());
            onSpine = onSpine || embossing->isOnSpine();
        }
        const bool oneFont = fontIds.size() == 1;
        const QString currentId = oneFont ? embossings.constFirst()->embossingFont().id() : QString();
        // With mixed fonts a blank entry comes first and is the current one. It carries no font
        // and onFontChanged ignores empty text, so leaving it selected keeps each embossing's
        // font.
        if (!oneFont)
            mFontBox->addItem(QString());
        int currentFont = oneFont ? -1 : 0;
        for (const AttributeValue &font : fonts) {
            // A single spine embossing in the selection narrows the list for all of them: of
            // "Times 16" and "Times 28" only "Times 16" is offered.
            if (onSpine && displaySizeOf(font) != kSpineDisplaySize)
                continue;
            // The count before addItem is the index the entry is about to get. currentFont stays
            // -1 if the font is not in the list, and the box then shows no choice.
            if (oneFont && currentFont < 0 && font.id() == currentId)
                currentFont = mFontBox->count();
            mFontBox->addItem(fontLabel(font), QVariant::fromValue(font));
        }
        mFontBox->setCurrentIndex(currentFont);

        // Colours the material allows.
        mColorBox->clear();
        const int pageCount = Project::pageCount(project->sheets());
        int currentColor = -1;
        for (const AttributeValue &color : colors) {
            if (!allowedColors.contains(color.id()))
                continue;
            if (currentColor < 0 && color.id() == chosenColor.id())
                currentColor = mColorBox->count();
            mColorBox->addItem(product->attributeValueLabel(color, pageCount), QVariant::fromValue(color));
        }
        // If the project's colour is not among those offered, the first entry is displayed. This
        // does not alter the project, because onColorChanged is blocked during the refill.
        mColorBox->setCurrentIndex(currentColor >= 0 ? currentColor : (mColorBox->count() > 0 ? 0 : -1));

        // Alignment.
        for (QAbstractButton *button : mAlignmentGroup->buttons())
            button->setDown(false);
        // One common alignment presses its button; differing ones leave all four released. An
        // embossing without a style counts as -1, which matches no button.
        QSet<int> alignments;
        for (const EmbossingTextItem *embossing : embossings) {
            const DefaultTextItemStyle *style = embossing->textItemStyle();
            alignments.insert(style ? int(style->alignment().toInt()) : -1);
        }
        if (alignments.size() == 1) {
            const int id = idOfAlignment(Qt::Alignment::fromInt(*alignments.constBegin()));
            if (QAbstractButton *button = mAlignmentGroup->button(id))
                button->setDown(true);
        }

        mRotateButton->setVisible(spineItem() != nullptr);

        // The first embossing decides for the whole selection. For a static one the font and
        // alignment controls disappear, while colour and preview stay.
        const bool editable = !embossings.constFirst()->isStatic();
        mAlignmentRow->setVisible(editable);
        mAlignmentLabel->setVisible(editable);
        mFontBox->setVisible(editable);
        mFontLabel->setVisible(editable);

        updatePreview();
    });
}

void EmbossingPropertyWidget::updatePreview()
{
    const Project *project = editedProject();
    QPixmap picture;
    QString path;
    if (project) {
        path = previewPath(project->attribute(ProductAttribute::coverMaterial).id(),
                           project->attribute(ProductAttribute::embossingColor).id());
        if (!path.isEmpty())
            picture = loadPixmap(path);
    }
    mPreview->setPixmap(picture);
    mPreview->setVisible(!picture.isNull());
    // Set only when a picture really loaded, so the path and the visible label always agree.
    mPreviewPath = picture.isNull() ? QString() : path;
}

void EmbossingPropertyWidget::onColorChanged()
{
    runGuarded([this] {
        Project *project = editedProject();
        const QVariant data = mColorBox->currentData();
        // With no current entry the data is an invalid QVariant, which cannot be converted, so an
        // empty box ends here.
        if (!project || !data.canConvert<AttributeValue>())
            return;
        const AttributeValue color = data.value<AttributeValue>();
        if (color.isNull())
            return;
        project->setAttribute(ProductAttribute::embossingColor, color);
        // The project's change notification arrives while the panel is updating and is ignored by
        // onPropertyDidChange, so the preview has to be renewed here.
        updatePreview();
    });
}

// Writes the chosen font to the project and then gives each target either that font or its
// family's other size. Example: "Times 28" is chosen on a material cover that also has "Times 16".
// The selected front text gets "Times 28", the spine gets "Times 16", and an unselected front text
// in "Arial 16" becomes "Times 16".
void EmbossingPropertyWidget::onFontChanged()
{
    runGuarded([this] {
        const QList<EmbossingTextItem *> selected = liveEmbossings();
        Project *project = editedProject();
        const QVariant data = mFontBox->currentData();
        if (selected.isEmpty() || !project || mFontBox->currentText().isEmpty() ||
            !data.canConvert<AttributeValue>())
            return;
        const AttributeValue chosen = data.value<AttributeValue>();
        if (chosen.isNull())
            return;
        const QString family = fontFamilyOf(chosen);
        const double size = displaySizeOf(chosen);

        // The family's other size.
        AttributeValue alternative;
        if (const Product *product = project->product()) {
            for (const AttributeValue &font : product->attributeValues(ProductAttribute::embossingFont)) {
                // Takes the first entry of the same family with a different size. It stays null
                // for a family with one size, and embossings that would need it then keep their
                // font.
                if (fontFamilyOf(font) == family && displaySizeOf(font) != size) {
                    alternative = font;
                    break;
                }
            }
        }

        // Every embossing of a material cover; elsewhere only the selected ones.
        QList<EmbossingTextItem *> targets;
        // The sheet of the first selected embossing decides which case applies to the whole
        // selection.
        if (auto *cover = qobject_cast<MaterialCoverSheet *>(selected.constFirst()->sheet())) {
            for (Item *item : cover->itemsOfClass(QStringLiteral("EmbossingTextItem"))) {
                if (auto *embossing = qobject_cast<EmbossingTextItem *>(item))
                    targets.append(embossing);
            }
        } else {
            targets = selected;
        }

        // The macro joins the project attribute and all the item fonts into one undo step, so
        // undoing cannot leave them in different families. Nothing may return between here and
        // endMacro.
        project->beginMacro(kFontChangedText);
        project->setAttribute(ProductAttribute::embossingFont, chosen);
        for (EmbossingTextItem *embossing : targets) {
            bool takesChosen = true;
            if (embossing->isOnSpine()) {
                // The spine goes by size alone, even when it is itself selected: any choice other
                // than size 16 gives it the alternative.
                takesChosen = size == kSpineDisplaySize;
            } else if (!selected.contains(embossing)) {
                const AttributeValue current = embossing->embossingFont();
                // An unselected embossing already in the family has nothing to adapt and keeps its
                // size.
                if (fontFamilyOf(current) == family)
                    continue;
                // Compares with the size the embossing has now, so a change of family does not
                // alter its size where the family offers two sizes.
                takesChosen = displaySizeOf(current) == size;
            }
            if (takesChosen)
                embossing->setEmbossingFont(chosen);
            else if (!alternative.isNull())
                embossing->setEmbossingFont(alternative);
        }
        project->endMacro();
    });
}

void EmbossingPropertyWidget::onAlignmentClicked(QAbstractButton *button)
{
    if (isUpdating())
        return;
    const QList<EmbossingTextItem *> selected = liveEmbossings();
    Project *project = editedProject();
    const int id = mAlignmentGroup->id(button);
    const Qt::Alignment alignment = alignmentOfId(id);
    // Checked before any button state changes, so a click that cannot be applied leaves the
    // display as it was.
    if (selected.isEmpty() || !project || !alignment)
        return;
    runGuarded([&] {
        // The pressed look is set by hand through setDown, as in updateControls, because the
        // notifications of the style changes below are ignored while the panel is updating.
        for (QAbstractButton *other : mAlignmentGroup->buttons())
            other->setDown(false);
        button->setDown(true);
        project->beginMacro(kFontChangedText);
        for (EmbossingTextItem *embossing : selected) {
            if (DefaultTextItemStyle *style = embossing->textItemStyle())
                style->setAlignment(alignment);
        }
        project->endMacro();
    });
}

void EmbossingPropertyWidget::onVerticalAlignmentClicked(QAbstractButton *button)
{
    if (isUpdating())
        return;
    EmbossingTextItem *embossing = spineItem();
    // The rotation belongs to the cover sheet, and the spine item only leads to it. Without
    // exactly one selected spine embossing there is no sheet to turn.
    if (!embossing || button != mRotateButton)
        return;
    runGuarded([embossing] {
        // Each click inverts the stored value, so a second click turns the text back. A sheet that
        // is not a CoverSheet is left alone.
        if (auto *cover = qobject_cast<CoverSheet *>(embossing->sheet()))
            cover->setSpineTextRotatedBy180(!cover->spineTextRotatedBy180());
    });
}

void EmbossingPropertyWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                  QVariant, QVariant newValue)
{
    if (isUpdating() || !property)
        return;
    // Attribute changes come from the project and carry their key inside the new value. Only
    // colour and cover material matter here; font changes are noticed on the embossings
    // themselves, further down.
    if (propertyKey == PropertyKey::attribute) {
        if (property != editedProject() || !newValue.canConvert<AttributeValue>())
            return;
        const ProductAttributeKey changed = newValue.value<AttributeValue>().attributeKey();
        if (changed == ProductAttribute::embossingColor || changed == ProductAttribute::coverMaterial)
            updateControls();
        return;
    }
    if (propertyKey != PropertyKey::alignment && propertyKey != PropertyKey::embossingFont)
        return;
    for (const EmbossingTextItem *embossing : liveEmbossings()) {
        const QObject *style = embossing->textItemStyle();
        // The font is reported by the embossing and the alignment by its style object, so both are
        // compared. One match is enough, since updateControls refills the controls from the whole
        // selection.
        if (property == embossing || (style && property == style)) {
            updateControls();
            return;
        }
    }
}
