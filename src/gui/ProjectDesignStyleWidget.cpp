// The design style panel: its controls, the refresh from the style, the text change that reaches
// the text boxes, and the border and shadow changes.
#include "gui/ProjectDesignStyleWidget.h"

#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/TextBoxChangeCommand.h"
#include "graphics/TextItemGraphics.h"
#include "gui/ColorPicker.h"
#include "gui/DefaultItemStyleWidget.h"
#include "gui/DoubleSpinBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FontFamilyComboBox.h"
#include "gui/FontSizeComboBox.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/SliderValueWidget.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ItemStyle.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/PropertyUndoCommand.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Looks the text up in the translation context of the style class instead of this widget's. The
// results name the undo steps made in onControlValueChanged.
QString designStyleText(const char *text)
{
    return QCoreApplication::translate("ProjectDesignStyle", text);
}

} // namespace

// Builds the controls and their layout only. Values arrive with updateFromSelection, and
// connectSignals makes the connections separately.
ProjectDesignStyleWidget::ProjectDesignStyleWidget(QWidget *parent) : PropertyWidget(parent)
{
    // Read once: the suffixes and the border width conversions keep this unit for the widget's
    // whole life.
    mDisplayUnit = UserDefault::displayUnit();
    const QString suffix = unitSuffix(mDisplayUnit);
    mSection = new NonHideAbleSideBarContainerWidget(this);

    mFontFamilyBox = new FontFamilyComboBox;
    mFontFamilyBox->setEditable(false);
    mFontFamilyBox->setFocusPolicy(Qt::NoFocus);
    mFontSizeBox = new FontSizeComboBox;
    mTextColorButton = new ColorPicker;

    // Reuses the translated text that ends in a colon and strips the colon, as the switch carries
    // it as its own label.
    mBorderSwitch = new SwitchCheckBox(withoutTrailingColon(tr("Border:")));
    mBorderWidthBox = DefaultItemStyleWidget::createBorderWidthBox(mDisplayUnit);
    mBorderColorButton = new ColorPicker;

    mShadowSwitch = new SwitchCheckBox(withoutTrailingColon(tr("Shadow:")));
    mShadowXOffsetBox = DefaultItemStyleWidget::createShadowLengthBox(-5, 5, suffix);
    mShadowYOffsetBox = DefaultItemStyleWidget::createShadowLengthBox(-5, 5, suffix);
    mShadowBlurRadiusBox = DefaultItemStyleWidget::createShadowLengthBox(0, 20, suffix);
    mShadowColorButton = new ColorPicker;
    mShadowOpacitySlider = DefaultItemStyleWidget::createPercentSlider(100);

    // 1.-2. the text defaults: family and colour side by side, the size below.
    mSection->addWrappedWidget(new QLabel(tr("Font")));
    QVBoxLayout *textRows = NonHideAbleSideBarContainerWidget::createVBoxLayout();
    QHBoxLayout *familyRow = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    familyRow->addWidget(mFontFamilyBox);
    familyRow->addWidget(mTextColorButton);
    textRows->addLayout(familyRow);
    textRows->addWidget(mFontSizeBox);
    mSection->addLayoutWidget(textRows);
    mSection->addHorizontalLine();
    // 4.-6. the image boxes' border.
    mSection->addWrappedWidget(new QLabel(tr("Image Box")));
    mSection->addWrappedWidget(mBorderSwitch);
    // The width and colour controls sit in one container, so that updateBorderSettings can show or
    // hide them together. The shadow controls are grouped the same way.
    mBorderSettings = DefaultItemStyleWidget::createBorderSettings(mBorderWidthBox, mBorderColorButton);
    mSection->addWidget(mBorderSettings);
    mSection->addHorizontalLine();
    // 8.-9. their shadow.
    mSection->addWrappedWidget(mShadowSwitch);
    mShadowSettings = DefaultItemStyleWidget::createShadowSettings(
        mShadowXOffsetBox, mShadowYOffsetBox, mShadowBlurRadiusBox, mShadowColorButton, mShadowOpacitySlider);
    mSection->addWidget(mShadowSettings);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);

    // Has to come after all controls are in the layouts: they are created without a parent, and
    // findChildren would miss any not yet placed. The attribute matters on macOS only.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_MacShowFocusRect, false);
    mShadowYOffsetBox->setToolTip(tr("offset shadow from image box on y-axis"));
    mShadowXOffsetBox->setToolTip(tr("offset shadow from image box on x-axis"));
    mBorderSwitch->setToolTip(tr("add border to image box"));
    mShadowSwitch->setToolTip(tr("add shadow to image box"));
    mShadowBlurRadiusBox->setToolTip(tr("change shadow width"));
    mShadowOpacitySlider->setToolTip(tr("change shadow opacity"));
    mShadowColorButton->setToolTip(tr("select shadow colour"));
    mBorderWidthBox->setToolTip(tr("change border width"));
    mBorderColorButton->setToolTip(tr("select border colour"));
}

ProjectDesignStyleWidget::~ProjectDesignStyleWidget() = default;

// The three text controls share one slot, which tells them apart by their sender; every other
// control has a slot of its own.
void ProjectDesignStyleWidget::connectSignals()
{
    connect(mFontFamilyBox, &FontFamilyComboBox::fontFamilyChanged, this,
            &ProjectDesignStyleWidget::onControlValueChanged);
    connect(mFontSizeBox, &FontSizeComboBox::fontSizeChanged, this, &ProjectDesignStyleWidget::onControlValueChanged);
    connect(mTextColorButton, &ColorPicker::colorChanged, this, &ProjectDesignStyleWidget::onControlValueChanged);
    connect(mBorderSwitch, &QCheckBox::stateChanged, this, &ProjectDesignStyleWidget::onPenstyleChanged);
    connect(mShadowSwitch, &QCheckBox::stateChanged, this, &ProjectDesignStyleWidget::onHasShadowChanged);
    connect(mShadowColorButton, &ColorPicker::colorChanged, this, &ProjectDesignStyleWidget::onShadowColorChanged);
    connect(mShadowXOffsetBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ProjectDesignStyleWidget::onShadowOffsetXChanged);
    connect(mShadowYOffsetBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ProjectDesignStyleWidget::onShadowOffsetYChanged);
    connect(mShadowBlurRadiusBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ProjectDesignStyleWidget::onShadowBlurRadiusChanged);
    connect(mShadowOpacitySlider, &SliderValueWidget::valueChanged, this,
            &ProjectDesignStyleWidget::onShadowOpacityChanged);
    connect(mBorderWidthBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &ProjectDesignStyleWidget::onBorderWidthChanged);
    connect(mBorderColorButton, &ColorPicker::colorChanged, this, &ProjectDesignStyleWidget::onBorderColorChanged);
    PropertyWidget::connectSignals();
}

void ProjectDesignStyleWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    // Without a project the style becomes null. The controls then keep their last values, and the
    // change handlers do nothing until a style is set again.
    mStyle = state.project ? state.project->designStyle() : nullptr;
    if (mStyle)
        updateControls();
}

void ProjectDesignStyleWidget::updateBorderSettings()
{
    const bool shown = mBorderSwitch->isChecked();
    // Unequal means the container is already in the wanted state: shown with the switch on, or
    // hidden with it off. isHidden is used because isVisible would also be false while a parent is
    // hidden. Returning early avoids an animation when nothing changes.
    if (mBorderSettings->isHidden() != shown)
        return;
    mBorderSettings->setVisible(shown);
    triggerAnimation();
}

void ProjectDesignStyleWidget::updateShadowSettings()
{
    // A disabled switch hides the settings even while it is checked.
    const bool shown = mShadowSwitch->isChecked() && mShadowSwitch->isEnabled();
    if (mShadowSettings->isHidden() != shown)
        return;
    mShadowSettings->setVisible(shown);
    triggerAnimation();
}

// Copies the whole style into the controls. It serves both a new selection and changes made to the
// style from elsewhere.
void ProjectDesignStyleWidget::updateControls()
{
    ProjectDesignStyle *style = mStyle.data();
    if (!style)
        return;
    // Setting the controls makes them emit their change signals. The guard marks the panel as
    // updating for this whole method, so that onControlValueChanged does not take those signals
    // for user input and write them back.
    UpdatingGuard guard(this);
    mBorderSwitch->setChecked(style->borderLineType() == Qt::SolidLine);
    updateBorderSettings();
    mBorderColorButton->setColor(style->borderColor());
    // The style keeps the width in millimetres and the box shows it in the display unit;
    // onBorderWidthChanged converts the other way.
    mBorderWidthBox->setValue(finiteOr(millimetersToUnit(mDisplayUnit, style->borderWidth()), 0.0));
    mShadowColorButton->setColor(style->shadowColor());
    // The style holds a fraction and the slider a percentage: 0.4 is shown as 40.
    mShadowOpacitySlider->setValue(finiteOr(style->shadowOpacity() * 100, 0.0));
    mShadowXOffsetBox->setValue(finiteOr(style->shadowOffsetX(), 0.0));
    mShadowYOffsetBox->setValue(finiteOr(style->shadowOffsetY(), 0.0));
    mShadowBlurRadiusBox->setValue(finiteOr(style->shadowBlurRadius(), 0.0));
    // Enabled state and check mark must both be set before updateShadowSettings, which decides
    // from the two together.
    mShadowSwitch->setEnabled(true);
    mShadowSwitch->show();
    mShadowSwitch->setChecked(style->hasShadow());
    updateShadowSettings();
    mFontFamilyBox->setFontFamily(style->fontFamily());
    mFontSizeBox->setFontSize(style->fontSize());
    mTextColorButton->setColor(style->textColor());
    triggerAnimation();
}

// The common path of the border and shadow slots. Without a style the input is dropped; otherwise
// the setter runs guarded, so that the style's own notification does not refresh the controls in
// the middle of the user's input.
template <typename Change> void ProjectDesignStyleWidget::change(Change change)
{
    if (!mStyle)
        return;
    runGuarded([&] { change(mStyle.data()); });
}

// Handles family, size and colour of the text defaults. It first collects the new value, the undo
// text, a character format and the matching override flag from the control that sent the signal,
// then changes the style and the text boxes together.
void ProjectDesignStyleWidget::onControlValueChanged()
{
    if (!mStyle || isUpdating())
        return;
    DrawingProjectWidget *editor = editorWidget();
    Project *project = editor ? editor->project() : nullptr;
    RootPropertyObserver *root = project ? PropertyObserver::rootObserver(project) : nullptr;
    // The root observer groups the undo steps; without one the change is not made at all.
    if (!root)
        return;
    // Valid only while a signal is being delivered. Called directly, the method finds no sender,
    // ends in the last else branch and changes nothing.
    QObject *control = sender();
    QString text;
    // Receives just the one property that changed. Merging it later therefore leaves all other
    // formatting of a text alone, such as a bold word when the colour changes.
    QTextCharFormat format;
    quint64 useOwn = 0;
    bool addSpine = true;
    double size = 0;
    QString family;
    QColor colour;
    if (control == mFontFamilyBox) {
        family = mFontFamilyBox->fontFamily();
        if (family.isEmpty())
            return;
        text = designStyleText("FontFamily changed");
        format.setFontFamilies(QStringList{family});
        useOwn = ItemStyle::OverrideFontFamily;
    } else if (control == mFontSizeBox) {
        size = mFontSizeBox->fontSize();
        // The negated comparison also catches NaN, which would pass a test for size <= 0; the
        // second test catches infinity.
        if (!(size > 0) || !std::isfinite(size))
            return;
        text = designStyleText("FontSize changed");
        format.setFontPointSize(size);
        useOwn = ItemStyle::OverrideFontSize;
        // A new size is not passed on to the spine text, while family and colour are.
        addSpine = false;
    } else if (control == mTextColorButton) {
        colour = mTextColorButton->color();
        text = designStyleText("TextColor changed");
        format.setForeground(QBrush(colour));
        useOwn = ItemStyle::OverrideFontColor;
    } else {
        return;
    }
    runGuarded([&] {
        // The style's change and those of all text boxes become one undo step. Every early return
        // of this method lies before this line, so a macro once begun reaches its endMacro.
        root->beginMacro(text);
        if (control == mFontFamilyBox)
            mStyle->setFontFamily(family);
        else if (control == mFontSizeBox)
            mStyle->setFontSize(size);
        else
            mStyle->setTextColor(colour);
        updateTextItems(format, useOwn, addSpine);
        root->endMacro();
    });
}

// Brings the changed property into each text box that follows the design style, in two places: the
// format of the box's own text style and the character formats inside its stored HTML.
void ProjectDesignStyleWidget::updateTextItems(const QTextCharFormat &newCtrlCharFormat, quint64 useOwn,
                                               bool addSpine)
{
    DrawingProjectWidget *editor = editorWidget();
    Project *project = editor ? editor->project() : nullptr;
    if (!project)
        return;
    // A project was found only through an editor, so the editor is not null here. The scene may be
    // null; the boxes are then treated as having no graphics.
    const GraphicsScene *scene = editor->graphicsScene();
    QList<TextItem *> boxes = project->textItems(QStringLiteral("TextItem"));
    if (addSpine) {
        const QList<Sheet *> sheets = project->sheets();
        // Only the first sheet is looked at for a spine text. A project without sheets, or one
        // whose first sheet is no cover, adds none.
        if (auto *cover = sheets.isEmpty() ? nullptr : qobject_cast<CoverSheet *>(sheets.constFirst())) {
            if (SpineTextItem *spine = cover->spineTextItem())
                boxes.append(spine);
        }
    }
    const QString formatText = DefaultTextItemStyle::tr("Text Format changed");
    const QString textText = TextItem::tr("Text edited");
    // The texts of boxes without graphics are merged one after the other in one document.
    QTextDocument scratch;
    // The document is only a work area, so recording its edits would cost time and memory for
    // nothing.
    scratch.setUndoRedoEnabled(false);
    for (TextItem *box : boxes) {
        DefaultTextItemStyle *style = box->textItemStyle();
        // A box that overrides this very property keeps its own value. One with its own font size
        // is skipped when the size changes, but still takes a new family unless it overrides that
        // as well.
        if (!style || style->usesOwnProperty(useOwn))
            continue;
        // The complete format of the box's style with the one property replaced, since setFormat
        // and the undo command take a whole format.
        QTextCharFormat merged = style->format();
        merged.merge(newCtrlCharFormat);
        auto *graphics = scene ? dynamic_cast<TextItemGraphics *>(box->cachedGraphics(scene)) : nullptr;
        if (PropertyObserver::isUndoSuspended(box)) {
            // Nothing is recorded: the setters store and report at once.
            style->setFormat(merged);
            // A box without text has nothing to merge into; the new format of its style is enough.
            if (!box->htmlString().isEmpty())
                box->setHtmlString(mergedText(box, graphics, newCtrlCharFormat, scratch));
            continue;
        }
        // The style's format and the text as one step of the box, which its graphics follow once.
        // The shown document already holds the box's text, so its merge is the one the document
        // would give after the style change.
        auto *step = new TextBoxChangeCommand(box, formatText);
        const QTextCharFormat current = style->format();
        // A format that already has the new value gets no command, so undo does not step through
        // changes without effect.
        if (!(current == merged)) {
            new PropertyUndoCommand(style, PropertyKey::format, QVariant::fromValue(current),
                                    QVariant::fromValue(merged),
                                    formatText, step);
        }
        // Read before mergedText runs, as the old value for undo and to tell whether the merge
        // changed anything.
        const QString html = box->htmlString();
        if (!html.isEmpty()) {
            const QString changed = mergedText(box, graphics, newCtrlCharFormat, scratch);
            if (changed != html)
                new PropertyUndoCommand(box, PropertyKey::htmlString, html, changed,
                                        textText, step);
        }
        // With neither format nor text changed the step has no children. Pushing it would add an
        // undo entry that does nothing, so it is deleted.
        if (step->childCount() > 0)
            PropertyObserver::pushUndoCommand(box, step);
        else
            delete step;
    }
}

// Returns the box's HTML with the format merged in, trying three sources in turn: the shown
// document, a changed copy from the graphics, and the stored HTML. A null string means that a
// source gave no result, so the tests use isNull; an empty but non-null string counts as a result
// and stops the search.
QString ProjectDesignStyleWidget::mergedText(TextItem *box, TextItemGraphics *graphics,
                                             const QTextCharFormat &format, QTextDocument &scratch)
{
    // Merging sets just the properties present in the format and keeps the rest of each
    // character's formatting.
    const auto merge = [&format](QTextCursor &cursor) { cursor.mergeCharFormat(format); };
    // The shown document takes the merge itself, so that it need not load the merged text again;
    // a box being edited is merged on a copy of its editor's document.
    QString html = graphics ? graphics->changeShownWholeText(merge) : QString();
    if (html.isNull() && graphics)
        html = graphics->changedWholeText(merge);
    // A box on a page never shown has no graphics: its text takes the same merge.
    return html.isNull() ? TextItem::htmlWithMergedCharFormat(box->htmlString(), format, scratch) : html;
}

void ProjectDesignStyleWidget::onPenstyleChanged()
{
    change([this](ProjectDesignStyle *style) {
        // The switch knows two line types. On the way back updateControls shows it as on for a
        // solid line only.
        style->setBorderLineType(mBorderSwitch->isChecked() ? Qt::SolidLine : Qt::NoPen);
        // Needed here because onPropertyDidChange ignores the panel's own changes: no refresh
        // follows that would show or hide the settings. The shadow switch does the same below.
        updateBorderSettings();
    });
}

// The value arrives in the display unit; it is snapped in that unit first and converted to
// millimetres afterwards.
void ProjectDesignStyleWidget::onBorderWidthChanged(qreal value)
{
    change([this, value](ProjectDesignStyle *style) {
        // The width stored is the one the box shows after the snap.
        style->setBorderWidth(
            unitToMillimeters(mDisplayUnit, DefaultItemStyleWidget::snapBorderWidthBox(mBorderWidthBox, value)));
    });
}

void ProjectDesignStyleWidget::onBorderColorChanged(QColor color)
{
    change([color](ProjectDesignStyle *style) { style->setBorderColor(color); });
}

void ProjectDesignStyleWidget::onHasShadowChanged()
{
    change([this](ProjectDesignStyle *style) {
        style->setHasShadow(mShadowSwitch->isChecked());
        updateShadowSettings();
    });
}

void ProjectDesignStyleWidget::onShadowOffsetXChanged(qreal value)
{
    change([value](ProjectDesignStyle *style) { style->setShadowOffsetX(value); });
}

void ProjectDesignStyleWidget::onShadowOffsetYChanged(qreal value)
{
    change([value](ProjectDesignStyle *style) { style->setShadowOffsetY(value); });
}

void ProjectDesignStyleWidget::onShadowBlurRadiusChanged(qreal value)
{
    change([value](ProjectDesignStyle *style) { style->setShadowBlurRadius(value); });
}

void ProjectDesignStyleWidget::onShadowColorChanged(QColor color)
{
    change([color](ProjectDesignStyle *style) { style->setShadowColor(color); });
}

// Turns the slider's percentage back into the style's fraction: 40 is stored as 0.4.
void ProjectDesignStyleWidget::onShadowOpacityChanged(qreal value)
{
    change([value](ProjectDesignStyle *style) { style->setShadowOpacity(value / 100); });
}

// Follows changes made outside the panel. The key is not looked at, so a change of any property
// refreshes all controls.
void ProjectDesignStyleWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                   QVariant oldValue, QVariant newValue)
{
    Q_UNUSED(propertyKey);
    Q_UNUSED(oldValue);
    Q_UNUSED(newValue);
    // Only the edited style's changes, and not those the panel is making itself (its controls
    // show them already).
    if (isUpdating() || !mStyle || property != mStyle.data())
        return;
    updateControls();
}
