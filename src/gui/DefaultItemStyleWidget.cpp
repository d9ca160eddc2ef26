// The box style panel: controls, reading, following the model and the changes.
#include "gui/DefaultItemStyleWidget.h"

#include "core/ApplicationConstants.h"
#include "core/InstallationConfig.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "gui/ColorPicker.h"
#include "gui/ComboGrid.h"
#include "gui/DoubleSpinBox.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FlatImageButton.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/SliderValueWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/SwitchCheckBox.h"
#include "gui/TransparentWidget.h"
#include "model/AttributeValue.h"
#include "model/DefaultItemStyle.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/ProjectDesignStyle.h"
#include "model/PropertyKeys.h"
#include "model/RootPropertyObserver.h"
#include "model/ShapePath.h"
#include "util/ExternalLinkLoader.h"
#include "util/ExternalUrl.h"
#include "util/NetworkDownload.h"
#include "util/ResourceFactory.h"
#include "util/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The choosers' mark for differing values; never a value to store.
const QString kMixed = QStringLiteral("--");
// The shape id that stands for round corners. The switch counts as on when the edited styles all
// carry it, and the slider moves control points only on shapes with this id. Switching the corners
// off stores kRectId instead.
const QString kRoundedRectId = QStringLiteral("basic_01.svg");
const QString kRectId = QStringLiteral("RectPath");
const QString kOptimizationLinkKey = QStringLiteral("image_optim_server");

constexpr double kBorderWidthMinimum = 0.5;
// Also the grid that typed widths are rounded to: snapBorderWidthBox reads it back from the box as
// the single step and passes it to snappedBorderWidth.
constexpr double kBorderWidthStep = 0.25;
// The largest border width in millimetres.
constexpr double kBorderWidthMaximumMm = 10.0;

// Looks a text up under a named context. Plain tr() would search under this class, where texts
// belonging to DefaultItemStyle, ItemStyle or ImageItem would not be found.
QString translated(const char *context, const char *text)
{
    return QCoreApplication::translate(context, text);
}

// Half the shorter side of the item: the largest corner radius; 0 for no usable size.
double radiusLimit(const Item *item)
{
    if (!item)
        return 0.0;
    const QSizeF size = item->size();
    // An item of 80 by 50 gives 25. A result that is negative, NaN or infinite becomes 0, so
    // callers need to test only for a limit above 0 before they divide by it or place a point with
    // it.
    const double limit = std::min(size.width(), size.height()) * 0.5;
    return std::isfinite(limit) && limit > 0 ? limit : 0.0;
}

QWidget *column(QWidget *parent, const QString &caption, QWidget *widget, int spaceAfter = 0)
{
    return NonHideAbleSideBarContainerWidget::createLabeledWidget(parent, caption, widget, 0, spaceAfter);
}

} // namespace

// Creates the controls first and then places them in the section from top to bottom. The flag
// forTextBoxes changes only captions and tooltips here; the rows are built for both kinds, and
// updateFromSelection decides which of them show. The signal connections are made in
// connectSignals, not here.
DefaultItemStyleWidget::DefaultItemStyleWidget(QWidget *parent, bool forTextBoxes)
    : PropertyWidget(parent), mForTextBoxes(forTextBoxes)
{
    // Kept as a member because updateBorderWidth and onBorderWidthChanged convert with it in
    // opposite directions; both must use the unit that the box's suffix and range were made for.
    mDisplayUnit = UserDefault::displayUnit();
    const QString suffix = unitSuffix(mDisplayUnit);

    mShapeChooser =
        new ComboGrid(withoutTrailingColon(tr("Imagebox Shape:")), ResourceFactory::ShapePath, false);
    mStencilChooser =
        new ComboGrid(withoutTrailingColon(tr("Image Stencil:")), ResourceFactory::Stencil, true);
    mSection = new NonHideAbleSideBarContainerWidget(this);

    mBorderColorButton = new ColorPicker;
    mFillColorButton = new ColorPicker;
    mShadowColorButton = new ColorPicker;

    mBorderWidthBox = createBorderWidthBox(mDisplayUnit);
    mShadowXOffsetBox = createShadowLengthBox(-5, 5, suffix);
    mShadowYOffsetBox = createShadowLengthBox(-5, 5, suffix);
    mShadowBlurRadiusBox = createShadowLengthBox(0, 20, suffix);

    mOpacitySlider = createPercentSlider(100);
    mBackgroundOpacitySlider = createPercentSlider(100);
    mShadowOpacitySlider = createPercentSlider(100);
    mRoundCornerSlider = createPercentSlider(10);

    mOptimizeLayout = createOptimizationRow(this, &mOptimizeSwitch, &mOptimizeInfoButton);

    // The colon is part of the source text that translations are keyed by, so it is removed after
    // tr() and not from the literal.
    mBorderSwitch = new SwitchCheckBox(withoutTrailingColon(tr("Border:")));
    mShadowSwitch = new SwitchCheckBox(withoutTrailingColon(tr("Shadow:")));
    mRoundCornersSwitch = new SwitchCheckBox(withoutTrailingColon(tr("Round Corners:")));

    mDesignStyleButton = new FlatImageButton(tr("Use Project Design Style"));
    mDesignStyleButton->setObjectName(QStringLiteral("UseProjectDesignStyleButton"));
    // Outside designer mode there is neither a field nor a row for it, which is why the code that
    // touches either of them tests the pointer first.
    if (themePackDesignerMode())
        mImageLabelField = new QLineEdit;

    // 1. fill colour and background opacity.
    auto *fillRow = new TransparentWidget;
    QHBoxLayout *fillLayout = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    fillRow->setLayout(fillLayout);
    fillLayout->addWidget(mFillColorButton);
    // The stretch factor gives the slider the free width of the row, while the colour button keeps
    // its own size.
    fillLayout->addWidget(mBackgroundOpacitySlider, 1);
    mSection->addLabeledWidget(forTextBoxes ? tr("TextBackground:") : tr("Background:"), fillRow);
    // 2. opacity.
    mSection->addLabeledWidget(forTextBoxes ? tr("TextOpacity:") : tr("Opacity:"), mOpacitySlider);
    // 3. optimisation.
    mSection->addLayout(mOptimizeLayout);
    // 4.-7. shape and stencil.
    mShapeChooserRow = mSection->addWrappedWidget(mShapeChooser);
    // The row and the line are kept as members so that updateFromSelection can hide both when the
    // selection does not consist of image boxes.
    mShapeChooserLine = mSection->addHorizontalLine();
    mStencilChooserRow = mSection->addWrappedWidget(mStencilChooser);
    mStencilChooserLine = mSection->addHorizontalLine();
    // 8.-10. border.
    mSection->addWrappedWidget(mBorderSwitch);
    // The width and colour controls sit in one widget, so that updateBorderSection can show or
    // hide them together with a single call.
    mBorderSettings = createBorderSettings(mBorderWidthBox, mBorderColorButton);
    mSection->addWidget(mBorderSettings);
    mSection->addHorizontalLine();
    // 11.-13. round corners.
    mRoundCornersSwitchRow = mSection->addWrappedWidget(mRoundCornersSwitch);
    mRoundCornerSliderRow = mSection->addLabeledWidget(tr("Round corner"), mRoundCornerSlider);
    // The slider means something only while the corners are round. updateRoundCornerSlider shows
    // the row once the switch is both checked and enabled.
    mRoundCornerSliderRow->hide();
    mRoundCornerSliderLine = mSection->addHorizontalLine();
    // 14.-15. shadow.
    mSection->addWrappedWidget(mShadowSwitch);
    mShadowSettings = createShadowSettings(mShadowXOffsetBox, mShadowYOffsetBox, mShadowBlurRadiusBox,
                                           mShadowColorButton, mShadowOpacitySlider);
    mSection->addWidget(mShadowSettings);
    // 16. design style.
    mSection->addWrappedWidget(mDesignStyleButton);
    // 17. image label (designer builds).
    if (mImageLabelField)
        mImageLabelRow = mSection->addLabeledWidget(QStringLiteral("Image Label"), mImageLabelField);

    // Tooltips.
    if (!forTextBoxes) {
        mStencilChooser->setToolTip(tr("place template on image box"));
        mShapeChooser->setToolTip(tr("select image box shape"));
    }
    mShadowYOffsetBox->setToolTip(forTextBoxes ? tr("offset shadow from text on y-axis")
                                               : tr("offset shadow from image box on y-axis"));
    mShadowXOffsetBox->setToolTip(forTextBoxes ? tr("offset shadow from text on x-axis")
                                               : tr("offset shadow from image box on x-axis"));
    mShadowSwitch->setToolTip(forTextBoxes ? tr("add shadow to text") : tr("add shadow to image box"));
    mBorderSwitch->setToolTip(forTextBoxes ? tr("add border to text box") : tr("add border to image box"));
    mFillColorButton->setToolTip(forTextBoxes ? tr("fill text box with colour")
                                              : tr("fill image box with colour"));
    mOpacitySlider->setToolTip(forTextBoxes ? tr("change text opacity") : tr("change image opacity"));
    mShadowBlurRadiusBox->setToolTip(tr("change shadow width"));
    mShadowOpacitySlider->setToolTip(tr("change shadow opacity"));
    mShadowColorButton->setToolTip(tr("select shadow colour"));
    mBorderWidthBox->setToolTip(tr("change border width"));
    mBorderColorButton->setToolTip(tr("select border colour"));
    mRoundCornersSwitch->setToolTip(tr("add round corners"));
    mBackgroundOpacitySlider->setToolTip(tr("change background opacity"));

    // This has to follow the building of the rows: the controls are created without a parent and
    // join this widget's tree when they are placed, and findChildren sees only what is in the tree
    // by then. The attribute turns off the focus ring drawn on macOS.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_MacShowFocusRect, false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

DefaultItemStyleWidget::~DefaultItemStyleWidget() = default;

DoubleSpinBox *DefaultItemStyleWidget::createBorderWidthBox(int displayUnit)
{
    auto *box = new DoubleSpinBox;
    box->setSuffix(unitSuffix(displayUnit));
    box->setDecimals(2);
    // The minimum is a number in the box's unit, the maximum 10 mm in it: in inches and metres the
    // maximum lies below the minimum and the range is the maximum alone (set together, so that a
    // later change of the decimals cannot bring the minimum back).
    const double maximum = millimetersToUnit(displayUnit, kBorderWidthMaximumMm);
    // With millimetres the range is 0.5 to 10. With inches ten millimetres are about 0.39, so
    // std::min picks that for the lower end too and the box can hold just this one width.
    box->setRange(std::min(kBorderWidthMinimum, maximum), maximum);
    box->setSingleStep(kBorderWidthStep);
    return box;
}

DoubleSpinBox *DefaultItemStyleWidget::createShadowLengthBox(double minimum, double maximum,
                                                             const QString &suffix)
{
    auto *box = new DoubleSpinBox;
    box->setRange(minimum, maximum);
    box->setSingleStep(0.1);
    box->setSuffix(suffix);
    return box;
}

// Builds the row without any panel state: the controls go back through the two output pointers,
// which must not be null, and the layout is the return value. The context object bounds the click
// connection, which ends when that object is destroyed. The caller has to put the returned layout
// into a widget, which then takes over the controls.
QHBoxLayout *DefaultItemStyleWidget::createOptimizationRow(QObject *context, SwitchCheckBox **optimizeSwitch,
                                                           SvgImageButton **infoButton)
{
    auto *toggle = new SwitchCheckBox(tr("Image Optimization"));
    toggle->setToolTip(tr("optimize image for pdf"));
    auto *info = new SvgImageButton;
    info->setObjectName(QStringLiteral("OptimizeImageInPdfButton"));
    QObject::connect(info, &QAbstractButton::clicked, context,
                     &DefaultItemStyleWidget::openImageOptimizationInfo);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(toggle);
    row->addWidget(info);
    row->addStretch();
    *optimizeSwitch = toggle;
    *infoButton = info;
    return row;
}

// Sliders work in whole percent from 0 to 100. The styles hold opacities as fractions, so the
// refresh steps multiply by 100 and the handlers divide by it. For the round corners the
// percentage refers to radiusLimit. The value given here is only what the slider shows until the
// first refresh.
SliderValueWidget *DefaultItemStyleWidget::createPercentSlider(double value)
{
    auto *slider = new SliderValueWidget(0, 100, 1, QStringLiteral("%"), value, nullptr, false);
    slider->setDecimals(0);
    return slider;
}

TransparentWidget *DefaultItemStyleWidget::createBorderSettings(DoubleSpinBox *width, ColorPicker *colour)
{
    auto *settings = new TransparentWidget;
    QHBoxLayout *layout = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    // The left margin sets the controls in below their switch; createShadowSettings uses the same
    // one, so both sections line up.
    layout->setContentsMargins(24, 0, 0, 0);
    settings->setLayout(layout);
    layout->addWidget(column(settings, tr("Borderwidth:"), width), 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addWidget(column(settings, tr("Bordercolor:"), colour, 4), 0, Qt::AlignLeft | Qt::AlignBottom);
    layout->addStretch();
    return settings;
}

TransparentWidget *DefaultItemStyleWidget::createShadowSettings(DoubleSpinBox *offsetX, DoubleSpinBox *offsetY,
                                                                DoubleSpinBox *blurRadius, ColorPicker *colour,
                                                                SliderValueWidget *opacity)
{
    auto *settings = new TransparentWidget;
    auto *layout = new QVBoxLayout(settings);
    layout->setContentsMargins(24, 0, 0, 0);
    layout->setSpacing(10);
    QHBoxLayout *offsetLayout = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    offsetLayout->addWidget(column(settings, tr("ShadowXOffset:"), offsetX));
    offsetLayout->addWidget(column(settings, tr("ShadowYOffset:"), offsetY));
    layout->addLayout(offsetLayout);
    layout->addWidget(column(settings, tr("ShadowBlurRadius:"), blurRadius));
    auto *colourRow = new TransparentWidget;
    QHBoxLayout *colourLayout = NonHideAbleSideBarContainerWidget::createHBoxLayout();
    colourRow->setLayout(colourLayout);
    colourLayout->addWidget(colour);
    colourLayout->addWidget(opacity, 1);
    layout->addWidget(column(settings, tr("ShadowColor:"), colourRow));
    return settings;
}

// The list holds weak pointers, because a style can be deleted while the panel still refers to it.
// Each call returns a fresh list of the styles that still exist, in their stored order. The raw
// pointers are meant for immediate use; code that may cause deletions should walk mEditedStyles
// and test each pointer, as inMacro does.
QList<DefaultItemStyle *> DefaultItemStyleWidget::editedStyles() const
{
    QList<DefaultItemStyle *> styles;
    for (const QPointer<DefaultItemStyle> &style : mEditedStyles) {
        if (style)
            styles.append(style.data());
    }
    return styles;
}

// Compares each style's value with that of the first, using exact equality: 0.5, 0.5 and 0.7 give
// false. No styles count as equal. Style is a template parameter of its own because a pointer to
// an inherited getter has the type of the base class that declares it, not of DefaultItemStyle.
template <typename T, typename Style>
bool DefaultItemStyleWidget::hasEqualProperty(T (Style::*getter)() const) const
{
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return true;
    const T first = (styles.constFirst()->*getter)();
    return std::all_of(styles.cbegin() + 1, styles.cend(),
                       [&](const DefaultItemStyle *style) { return (style->*getter)() == first; });
}

template <typename T, typename Style>
std::optional<T> DefaultItemStyleWidget::sharedValue(T (Style::*getter)() const, const T &mixed) const
{
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return std::nullopt;
    return hasEqualProperty(getter) ? (styles.constFirst()->*getter)() : mixed;
}

// Controls emit these signals for a refresh as well as for user input. updateFromSelection and
// onPropertyDidChange therefore hold an UpdatingGuard while they set controls, and the handlers
// that store a control's value run inside runGuarded. A new handler of that sort needs the same
// wrapping, or a refresh would write the displayed values back into the styles.
void DefaultItemStyleWidget::connectSignals()
{
    connect(mShadowSwitch, &QCheckBox::stateChanged, this, &DefaultItemStyleWidget::onHasShadowChanged);
    connect(mRoundCornersSwitch, &QCheckBox::stateChanged, this,
            &DefaultItemStyleWidget::onHasRoundCornersChanged);
    connect(mShadowColorButton, &ColorPicker::colorChanged, this,
            &DefaultItemStyleWidget::onShadowColorChanged);
    // The overload has to be named where QDoubleSpinBox also offers a valueChanged signal that
    // carries the text.
    connect(mShadowXOffsetBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &DefaultItemStyleWidget::onShadowOffsetXChanged);
    connect(mShadowYOffsetBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &DefaultItemStyleWidget::onShadowOffsetYChanged);
    connect(mShadowBlurRadiusBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &DefaultItemStyleWidget::onShadowBlurRadiusChanged);
    connect(mShadowOpacitySlider, &SliderValueWidget::valueChanged, this,
            &DefaultItemStyleWidget::onShadowOpacityChanged);
    connect(mOptimizeSwitch, &QCheckBox::stateChanged, this,
            &DefaultItemStyleWidget::onOptimizeImageInPdfChanged);
    connect(mBorderSwitch, &QCheckBox::stateChanged, this, &DefaultItemStyleWidget::onPenstyleChanged);
    connect(mOpacitySlider, &SliderValueWidget::valueChanged, this, &DefaultItemStyleWidget::onAlphaChanged);
    // A drag has three parts: the started signal opens a grouped change, valueChanged writes each
    // position into the styles, and the finished signal closes the group through endDrag.
    // QT_TRANSLATE_NOOP only marks the literal for extraction; beginOpacityDrag translates it
    // under the same context.
    connect(mOpacitySlider, &SliderValueWidget::valueChangedStarted, this, [this] {
        beginOpacityDrag(mOpacitySlider, QT_TRANSLATE_NOOP("DefaultItemStyle", "Opacity changed"));
    });
    connect(mOpacitySlider, &SliderValueWidget::valueChangedFinished, this, &DefaultItemStyleWidget::endDrag);
    connect(mBackgroundOpacitySlider, &SliderValueWidget::valueChanged, this,
            &DefaultItemStyleWidget::onBackgroundAlphaChanged);
    connect(mBackgroundOpacitySlider, &SliderValueWidget::valueChangedStarted, this, [this] {
        beginOpacityDrag(mBackgroundOpacitySlider,
                         QT_TRANSLATE_NOOP("DefaultItemStyle", "background Opacity changed"));
    });
    connect(mBackgroundOpacitySlider, &SliderValueWidget::valueChangedFinished, this,
            &DefaultItemStyleWidget::endDrag);
    connect(mRoundCornerSlider, &SliderValueWidget::valueChanged, this,
            &DefaultItemStyleWidget::onRoundCornersValueChanged);
    // Round corners need their own start function because their grouped change is anchored at the
    // shape, which holds the control points, and not at the style.
    connect(mRoundCornerSlider, &SliderValueWidget::valueChangedStarted, this,
            &DefaultItemStyleWidget::beginRoundCornerDrag);
    connect(mRoundCornerSlider, &SliderValueWidget::valueChangedFinished, this,
            &DefaultItemStyleWidget::endDrag);
    connect(mBorderWidthBox, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            &DefaultItemStyleWidget::onBorderWidthChanged);
    connect(mBorderColorButton, &ColorPicker::colorChanged, this,
            &DefaultItemStyleWidget::onBorderColorChanged);
    connect(mFillColorButton, &ColorPicker::colorChanged, this, &DefaultItemStyleWidget::onFillColorChanged);
    connect(mShapeChooser, &ComboGrid::idChanged, this, &DefaultItemStyleWidget::onShapePathChanged);
    connect(mStencilChooser, &ComboGrid::idChanged, this, &DefaultItemStyleWidget::onStencilChanged);
    if (mImageLabelField)
        connect(mImageLabelField, &QLineEdit::textChanged, this,
                &DefaultItemStyleWidget::onImageLabelChanged);
    connect(mDesignStyleButton, &QAbstractButton::clicked, this,
            &DefaultItemStyleWidget::onUseProjectDesignStyleClicked);
    PropertyWidget::connectSignals();
}

// ---- reading

void DefaultItemStyleWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    // Without an editor nothing is refreshed: the list of edited styles and the controls stay as
    // they were.
    if (!editorWidget())
        return;
    // Held until the function returns, so that setting the controls below is not taken for input.
    // A call that arrives during another update ends at the next test and leaves the list being
    // worked on untouched.
    UpdatingGuard guard(this);
    if (!guard.isOutermost())
        return;

    mEditedStyles.clear();
    // Takes only box styles: the cast gives null for other kinds and for a null pointer. A style
    // already listed is not added again, so items that share one get each change applied to it
    // once.
    const auto append = [this](ItemStyle *style) {
        auto *boxStyle = qobject_cast<DefaultItemStyle *>(style);
        if (boxStyle && !mEditedStyles.contains(boxStyle))
            mEditedStyles.append(boxStyle);
    };
    for (ItemStyle *style : state.selection.selectedItemStyles())
        append(style);
    // The style of a text box being edited may be absent from the selected styles, so it is added
    // separately. If it was selected as well, append drops the duplicate.
    if (state.editFlags.has(SceneFlags::Editing) && state.editFlags.has(SceneFlags::EditingTextBox)) {
        const ItemGraphics *graphics = state.editFlags.editingItemGraphics();
        if (const Item *edited = graphics ? graphics->item() : nullptr)
            append(edited->itemStyle());
    }

    setEnabled(true);
    // With nothing to edit the panel is disabled and returns before the refresh steps, so its
    // controls keep the values shown last.
    if (mEditedStyles.isEmpty()) {
        setEnabled(false);
        return;
    }

    // The refresh steps read mEditedStyles through editedStyles, so the list must be complete
    // before the first of them runs.
    updateFillColor();
    updateBorderColor();
    updateBorderWidth();
    updateOpacity();
    updateBackgroundOpacity();
    updateBorderLineType();
    updateShadowColor();
    updateShadowOpacity();
    updateShadowOffsetX();
    updateShadowOffsetY();
    updateShadowBlurRadius();
    updateHasShadow();

    const QList<Item *> selected = state.selection.items(QString());
    // The test for emptiness is needed because all_of is true for an empty list. The comparison is
    // by exact class name, so a subclass with a meta-object of its own does not count, although
    // qobject_cast would accept it. One item of another class is enough to hide the image box
    // rows.
    const bool imageBoxes =
        !selected.isEmpty() && std::all_of(selected.cbegin(), selected.cend(), [](const Item *item) {
            return qstrcmp(item->metaObject()->className(), "ImageItem") == 0;
        });
    // Must run before updateRoundCorners: this loop shows the slider row for all image boxes, and
    // updateRoundCorners then hides it again unless the corners are round. The cast gives the
    // braced list a single element type.
    for (QWidget *widget :
         {mStencilChooserRow, mShapeChooserRow, mRoundCornerSliderRow, mRoundCornerSliderLine,
          mRoundCornersSwitchRow, static_cast<QWidget *>(mRoundCornersSwitch), mShapeChooserLine})
        widget->setVisible(imageBoxes);
    // Hidden first and shown again below only for a single image box in designer mode, because the
    // field edits the label of just one item.
    if (mImageLabelRow)
        mImageLabelRow->hide();
    if (imageBoxes) {
        updateRoundCorners();
        updateShapePath();
        updateStencil();
        if (mImageLabelRow && state.selection.has(SelectionSummary::SingleObject) && themePackDesignerMode())
            mImageLabelRow->show();
    }
    updateImageLabel();
    updateOptimizeImageInPdf();
    triggerAnimation();
}

// ---- refresh steps

void DefaultItemStyleWidget::updateFillColor()
{
    if (const auto colour = sharedValue(&DefaultItemStyle::fillColor, QColor(Qt::transparent)))
        mFillColorButton->setColor(*colour);
}

void DefaultItemStyleWidget::updateBorderColor()
{
    if (const auto colour = sharedValue(&DefaultItemStyle::borderColor, QColor(Qt::transparent)))
        mBorderColorButton->setColor(*colour);
}

void DefaultItemStyleWidget::updateBorderWidth()
{
    // Styles keep the width in millimetres, the box shows it in the display unit. Differing or
    // non-finite widths become 0, which the box raises to its minimum: with millimetres it then
    // shows 0.5.
    if (const auto width = sharedValue(&DefaultItemStyle::borderWidth, 0.0))
        mBorderWidthBox->setValue(finiteOr(millimetersToUnit(mDisplayUnit, *width), 0.0));
}

void DefaultItemStyleWidget::updateOpacity()
{
    // An opacity of 0.35 shows as 35. Styles that differ, and values that are not finite, show as
    // 100.
    if (const auto opacity = sharedValue(&DefaultItemStyle::opacity, 1.0))
        mOpacitySlider->setValue(finiteOr(*opacity * 100, 100.0));
}

void DefaultItemStyleWidget::updateBackgroundOpacity()
{
    if (const auto opacity = sharedValue(&DefaultItemStyle::backgroundOpacity, 1.0))
        mBackgroundOpacitySlider->setValue(finiteOr(*opacity * 100, 100.0));
}

// The switch is on only if the styles all have a solid line. Two boxes that both have dashed
// borders agree with each other, yet the switch is off for them, as it is for one solid and one
// without a border.
void DefaultItemStyleWidget::updateBorderLineType()
{
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return;
    const Qt::PenStyle first = styles.constFirst()->borderLineType();
    const bool solid = first == Qt::SolidLine &&
                       std::all_of(styles.cbegin(), styles.cend(), [first](const DefaultItemStyle *style) {
                           return style->borderLineType() == first;
                       });
    mBorderSwitch->setChecked(solid);
    updateBorderSection();
}

void DefaultItemStyleWidget::updateShadowColor()
{
    if (const auto colour = sharedValue(&DefaultItemStyle::shadowColor, QColor(Qt::transparent)))
        mShadowColorButton->setColor(*colour);
}

void DefaultItemStyleWidget::updateShadowOpacity()
{
    // Unlike the two opacities above, differing values show as 0 here, not as 100.
    if (const auto opacity = sharedValue(&DefaultItemStyle::shadowOpacity, 0.0))
        mShadowOpacitySlider->setValue(finiteOr(*opacity * 100, 0.0));
}

void DefaultItemStyleWidget::updateShadowOffsetX()
{
    if (const auto offset = sharedValue(&DefaultItemStyle::shadowOffsetX, 0.0))
        mShadowXOffsetBox->setValue(finiteOr(*offset, 0.0));
}

void DefaultItemStyleWidget::updateShadowOffsetY()
{
    if (const auto offset = sharedValue(&DefaultItemStyle::shadowOffsetY, 0.0))
        mShadowYOffsetBox->setValue(finiteOr(*offset, 0.0));
}

void DefaultItemStyleWidget::updateShadowBlurRadius()
{
    if (const auto radius = sharedValue(&DefaultItemStyle::shadowBlurRadius, 0.0))
        mShadowBlurRadiusBox->setValue(finiteOr(*radius, 0.0));
}

// Shows whether all edited styles have a shadow; a mix counts as off. The switch is enabled first
// and disabled again only in the one case tested below, so that an earlier disabled state does not
// stick.
void DefaultItemStyleWidget::updateHasShadow()
{
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return;
    const DefaultItemStyle *first = styles.constFirst();
    mShadowSwitch->setEnabled(true);
    mShadowSwitch->show();
    mShadowSwitch->setChecked(sharedValue(&DefaultItemStyle::hasShadow, false).value_or(false));
    // A transparent box without content casts no shadow.
    const Item *item = first->item();
    if (item && sharedValue(&DefaultItemStyle::fillColor, QColor()) == QColor(Qt::transparent) &&
        !item->hasContent())
        mShadowSwitch->setEnabled(false);
    // Comes last because the section depends on both the checked and the enabled state set above.
    updateShadowSection();
}

void DefaultItemStyleWidget::updateRoundCorners()
{
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return;
    const QString first = styles.constFirst()->shapeId();
    // One style with another shape is enough to turn the switch off, even if the rest are rounded.
    const bool rounded = first == kRoundedRectId &&
                         std::all_of(styles.cbegin(), styles.cend(), [&first](const DefaultItemStyle *style) {
                             return style->shapeId() == first;
                         });
    mRoundCornersSwitch->setEnabled(true);
    mRoundCornersSwitch->show();
    mRoundCornersSwitch->setChecked(rounded);
    // The value is set before the row is shown or hidden, so the slider already stands at the
    // current radius when it appears.
    updateRoundCornerValue();
    updateRoundCornerSlider();
}

void DefaultItemStyleWidget::updateShapePath()
{
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return;
    const QString first = styles.constFirst()->shapeId();
    const bool equal = std::all_of(styles.cbegin(), styles.cend(), [&first](const DefaultItemStyle *style) {
        return style->shapeId() == first;
    });
    // For differing shapes the chooser gets the mark instead of an id. onShapePathChanged stops at
    // the same mark, so it does not reach the styles; the stencil chooser works the same way.
    mShapeChooser->setCurrentId(equal ? first : kMixed);
}

void DefaultItemStyleWidget::updateStencil()
{
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return;
    const QString first = styles.constFirst()->stencilId();
    const bool equal = std::all_of(styles.cbegin(), styles.cend(), [&first](const DefaultItemStyle *style) {
        return style->stencilId() == first;
    });
    mStencilChooser->setCurrentId(equal ? first : kMixed);
}

// Shows the radius of the first rounded style that has an item, a shape and control points; other
// styles are not compared with it. It is the inverse of onRoundCornersValueChanged: on an item of
// 80 by 50 the limit is 25, and a first point at x = 5 gives 20 percent.
void DefaultItemStyleWidget::updateRoundCornerValue()
{
    for (DefaultItemStyle *style : editedStyles()) {
        if (style->shapeId() != kRoundedRectId)
            continue;
        const Item *item = style->item();
        ShapePath *shape = style->shapePath();
        if (!item || !shape)
            continue;
        const QList<QPointF> points = shape->absoluteControlPoints();
        if (points.isEmpty())
            continue;
        // A box without size has no radius to show.
        const double limit = radiusLimit(item);
        // NaN stands for a box without a usable size. The test after it then skips setValue, which
        // avoids a division by 0 and leaves the slider where it was.
        const double percent =
            limit > 0 ? points.constFirst().x() / limit * 100 : std::numeric_limits<double>::quiet_NaN();
        if (std::isfinite(percent))
            mRoundCornerSlider->setValue(percent);
        // The search ends here even if no value could be shown, so the slider does not jump to the
        // radius of some later box.
        return;
    }
}

void DefaultItemStyleWidget::updateImageLabel()
{
    if (!mImageLabelField)
        return;
    const QList<DefaultItemStyle *> styles = editedStyles();
    const auto *box =
        styles.isEmpty() ? nullptr : qobject_cast<const ImageItem *>(styles.constFirst()->item());
    // Only the first edited style counts. If its item is not an image box, the old text stays in
    // the field.
    if (box)
        mImageLabelField->setText(box->imageLabel());
}

void DefaultItemStyleWidget::updateOptimizeImageInPdf()
{
    const DrawingProjectWidget *editor = editorWidget();
    const Project *project = editor ? editor->project() : nullptr;
    QList<const ImageItem *> boxes;
    // The switch is offered only if the project has server image enhancement enabled, and only
    // image boxes that hold an image count towards its state.
    if (project && project->isServerImageEnhancementEnabled()) {
        for (const DefaultItemStyle *style : editedStyles()) {
            const auto *box = qobject_cast<const ImageItem *>(style->item());
            if (box && box->hasImage())
                boxes.append(box);
        }
    }
    mOptimizeSwitch->setVisible(!boxes.isEmpty());
    mOptimizeInfoButton->setVisible(!boxes.isEmpty());
    // Returning here matters because all_of is true for an empty list and would check the hidden
    // switch.
    if (boxes.isEmpty())
        return;
    mOptimizeSwitch->setChecked(std::all_of(boxes.cbegin(), boxes.cend(),
                                            [](const ImageItem *box) { return box->optimizeImageInPdf(); }));
}

void DefaultItemStyleWidget::updateBorderSection()
{
    mBorderSettings->setVisible(mBorderSwitch->isChecked());
    triggerAnimation();
}

void DefaultItemStyleWidget::updateShadowSection()
{
    // Checked alone is not enough: updateHasShadow disables the switch for an empty transparent
    // box whose style may still say that it has a shadow, and the settings are hidden then.
    mShadowSettings->setVisible(mShadowSwitch->isChecked() && mShadowSwitch->isEnabled());
    triggerAnimation();
}

void DefaultItemStyleWidget::updateRoundCornerSlider()
{
    mRoundCornerSliderRow->setVisible(mRoundCornersSwitch->isChecked() && mRoundCornersSwitch->isEnabled());
    triggerAnimation();
}

// ---- following the model

void DefaultItemStyleWidget::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                                 QVariant, QVariant newValue)
{
    // Notifications that arrive while the panel is updating are dropped, so a guarded handler has
    // to refresh dependent controls itself. The test must stand before the guard below, which
    // marks the panel as updating.
    if (isUpdating() || editedStyles().isEmpty())
        return;
    UpdatingGuard guard(this);

    auto *style = qobject_cast<DefaultItemStyle *>(property);
    // Other styles send notifications too; only those being edited matter. The refresh steps read
    // all edited styles again instead of using newValue, so a change to one of several styles can
    // turn a control to its mixed display.
    if (style && mEditedStyles.contains(style)) {
        bool known = true;
        if (propertyKey == PropertyKey::hasShadow) {
            updateHasShadow();
        } else if (propertyKey == PropertyKey::shadowColor) {
            updateShadowColor();
        } else if (propertyKey == PropertyKey::shadowOpacity) {
            updateShadowOpacity();
        } else if (propertyKey == PropertyKey::shadowOffsetX) {
            updateShadowOffsetX();
        } else if (propertyKey == PropertyKey::shadowOffsetY) {
            updateShadowOffsetY();
        } else if (propertyKey == PropertyKey::shadowBlurRadius) {
            updateShadowBlurRadius();
        } else if (propertyKey == PropertyKey::backgroundOpacity) {
            updateBackgroundOpacity();
        } else if (propertyKey == PropertyKey::borderColor) {
            updateBorderColor();
        } else if (propertyKey == PropertyKey::borderLineType) {
            updateBorderLineType();
        } else if (propertyKey == PropertyKey::borderWidth) {
            updateBorderWidth();
        } else if (propertyKey == PropertyKey::opacity) {
            updateOpacity();
        } else if (propertyKey == PropertyKey::fillColor) {
            updateFillColor();
            // The fill colour also decides whether an empty box can cast a shadow, so the shadow
            // switch is checked again.
            updateHasShadow();
        } else if (propertyKey == PropertyKey::shapePath) {
            updateShapePath();
            // The round corners switch and slider are derived from the shape id, so they follow
            // each change of shape along with the chooser.
            updateRoundCorners();
        } else if (propertyKey == PropertyKey::stencilId) {
            updateStencil();
        } else if (propertyKey == PropertyKey::useOwnProperty) {
            // The properties read again here are the border and shadow ones, the same that the
            // handlers write through the setOwn functions. Fill, opacities, shape and stencil are
            // left alone.
            updateBorderColor();
            updateBorderWidth();
            updateBorderLineType();
            updateShadowColor();
            updateShadowOpacity();
            updateShadowOffsetX();
            updateShadowOffsetY();
            updateShadowBlurRadius();
            updateHasShadow();
        } else {
            known = false;
        }
        if (known)
            triggerAnimation();
    }

    // Label and optimisation belong to the item and not to its style, so they arrive from another
    // sender than the keys above. The item is not compared with the edited ones, because both
    // steps read the edited items again anyway.
    if (qobject_cast<ImageItem *>(property)) {
        if (propertyKey == PropertyKey::imageLabel)
            updateImageLabel();
        else if (propertyKey == PropertyKey::optimizeImageInPdf)
            updateOptimizeImageInPdf();
    }

    // The sender is not examined: the step looks up the edited shapes itself, so a change in some
    // other shape merely sets the slider to the same value.
    if (propertyKey == PropertyKey::controlPoints)
        updateRoundCornerValue();

    if (propertyKey == PropertyKey::attribute) {
        const DrawingProjectWidget *editor = editorWidget();
        const Project *project = editor ? editor->project() : nullptr;
        // Only the project open in this editor counts. Its image enhancement attribute decides
        // whether the optimisation switch is shown at all, so the row has to be checked again when
        // it changes.
        if (project && property == project &&
            newValue.value<AttributeValue>().attributeKey() == ProductAttribute::serverImageEnhancement)
            updateOptimizeImageInPdf();
    }
}

// ---- changes

template <typename Change> void DefaultItemStyleWidget::inMacro(const QString &text, Change change)
{
    // Applies the change to each edited style between beginMacro and endMacro of their root, which
    // groups the changes under one text. The root is taken from the first style. Without a root
    // the changes are still made, just not grouped; without styles no macro is opened.
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return;
    // The root of the anchor, kept: a change may take the anchor out of its project.
    QPointer<RootPropertyObserver> root = PropertyObserver::rootObserver(styles.constFirst());
    if (root)
        root->beginMacro(text);
    // Walks the weak pointers and not the list above, so that a style deleted by an earlier change
    // is skipped. The change must not alter mEditedStyles itself, since the loop runs directly
    // over it.
    for (const QPointer<DefaultItemStyle> &style : mEditedStyles) {
        if (style)
            change(style.data());
    }
    // The weak pointer is tested again because the root could have been destroyed while the
    // changes ran.
    if (root)
        root->endMacro();
}

void DefaultItemStyleWidget::onFillColorChanged(QColor color)
{
    runGuarded([&] {
        inMacro(translated("DefaultItemStyle", "fill color changed"), [&](DefaultItemStyle *style) {
            style->setFillColor(color);
            // In designer mode the chosen colour is stored as the original one as well; the border
            // and shadow colours are handled alike.
            if (themePackDesignerMode())
                style->setOriginalFillColor(color);
        });
        // Called directly because the notification of the new fill is dropped while this handler
        // is guarded. Going from transparent to a colour can enable the shadow switch.
        updateHasShadow();
    });
}

void DefaultItemStyleWidget::onBorderColorChanged(QColor color)
{
    runGuarded([&] {
        inMacro(translated("DefaultItemStyle", "Border color changed"), [&](DefaultItemStyle *style) {
            style->setOwnBorderColor(color);
            if (themePackDesignerMode())
                style->setOriginalBorderColor(color);
        });
    });
}

void DefaultItemStyleWidget::onPenstyleChanged()
{
    runGuarded([&] {
        // The switch can store only these two line types, so a dashed border that is switched on
        // here becomes solid.
        const Qt::PenStyle type = mBorderSwitch->isChecked() ? Qt::SolidLine : Qt::NoPen;
        inMacro(translated("DefaultItemStyle", "Border line type changed"),
                [&](DefaultItemStyle *style) { style->setOwnBorderLineType(type); });
        updateBorderSection();
    });
}

double DefaultItemStyleWidget::snappedBorderWidth(double value, double step, double minimum, double maximum)
{
    // A spin box whose maximum lies below its minimum holds the maximum only.
    const double low = std::min(minimum, maximum);
    // std::clamp requires its lower bound not to exceed the upper one, which the minimum taken
    // above guarantees.
    const auto kept = [&](double width) { return std::clamp(width, low, maximum); };
    // A value that is not finite becomes the lower limit. A step that is zero, negative or NaN
    // would break the division below, so the value is then only clamped.
    if (!std::isfinite(value) || !(step > 0))
        return kept(std::isfinite(value) ? value : low);
    // The box's two decimals.
    const double shown = std::round(value * 100) / 100;
    const double steps = shown / step;
    // The small addition makes up for division error: 0.3 / 0.1 comes out just below 3, and a
    // plain floor would give 2.
    const double below = std::floor(steps + 1e-9);
    // A value already on a multiple needs no choice between neighbours: 0.75 / 0.25 is 3 and
    // returns 0.75.
    if (std::fabs(steps - std::round(steps)) < 1e-9)
        return kept(std::round(steps) * step);
    const double within = shown - below * step;
    // A value halfway between two multiples goes up; the tolerance keeps rounding error from
    // pushing it down. For 0.6 the rest above 0.5 is 0.1, less than 0.125, so it goes down; for
    // 0.7 the rest is 0.2, so it goes up to 0.75.
    const double snapped = within < step / 2 - 1e-9 ? below * step : (below + 1) * step;
    return kept(std::round(snapped * 100) / 100);
}

// Setting the box can emit valueChanged again, so callers connected to that signal have to be
// guarded, as onBorderWidthChanged is. The value is read back because the box applies its own
// decimals and range. Without a box the value is returned unsnapped.
double DefaultItemStyleWidget::snapBorderWidthBox(QDoubleSpinBox *box, double value)
{
    if (!box)
        return value;
    box->setValue(snappedBorderWidth(value, box->singleStep(), box->minimum(), box->maximum()));
    return box->value();
}

void DefaultItemStyleWidget::onBorderWidthChanged(double value)
{
    runGuarded([&] {
        // The width stored is the one the box shows after the snap.
        const double width = unitToMillimeters(mDisplayUnit, snapBorderWidthBox(mBorderWidthBox, value));
        inMacro(translated("DefaultItemStyle", "Border width changed"),
                [&](DefaultItemStyle *style) { style->setOwnBorderWidth(width); });
    });
}

// Opens no macro of its own: during a drag this runs for each position, and beginOpacityDrag has
// already started the grouped change. A slider value of 35 is stored as 0.35.
void DefaultItemStyleWidget::onAlphaChanged(double value)
{
    runGuarded([&] {
        for (DefaultItemStyle *style : editedStyles())
            style->setOpacity(value / 100);
    });
}

void DefaultItemStyleWidget::onBackgroundAlphaChanged(double value)
{
    runGuarded([&] {
        for (DefaultItemStyle *style : editedStyles())
            style->setBackgroundOpacity(value / 100);
    });
}

// The percentage is applied to each box's own limit, so equal percentages can mean different
// radii: 20 percent is 5 on a box of 80 by 50 and 10 on one of 100 by 100. Styles with another
// shape, or whose item has no usable size, are skipped.
void DefaultItemStyleWidget::onRoundCornersValueChanged(double value)
{
    runGuarded([&] {
        for (DefaultItemStyle *style : editedStyles()) {
            if (style->shapeId() != kRoundedRectId)
                continue;
            ShapePath *shape = style->shapePath();
            const double limit = radiusLimit(style->item());
            if (!shape || !(limit > 0))
                continue;
            // Fits the shape to the item's size now, so that the point is taken relative to it.
            shape->path();
            // Point 0 carries the radius in its x coordinate, which is where
            // updateRoundCornerValue reads it back.
            shape->setControlPoint(0, QPointF(limit * value / 100, 0));
        }
    });
}

void DefaultItemStyleWidget::onHasRoundCornersChanged()
{
    runGuarded([&] {
        const QString id = mRoundCornersSwitch->isChecked() ? kRoundedRectId : kRectId;
        inMacro(tr("shapePath changed"), [&](DefaultItemStyle *style) { style->setShapeId(id); });
        // These three steps replace the refresh that the dropped notifications would have caused:
        // the slider row appears or goes, the chooser shows the new shape, and the slider takes
        // the radius of that shape.
        updateRoundCornerSlider();
        updateShapePath();
        updateRoundCornerValue();
    });
}

void DefaultItemStyleWidget::onShapePathChanged()
{
    runGuarded([&] {
        const QString id = mShapeChooser->currentId();
        // The mark stands for differing shapes and is no id. Storing it would overwrite the
        // different shapes of all edited boxes.
        if (id == kMixed)
            return;
        inMacro(tr("shapePath changed"), [&](DefaultItemStyle *style) { style->setShapeId(id); });
        triggerAnimation();
    });
}

void DefaultItemStyleWidget::onStencilChanged()
{
    runGuarded([&] {
        const QString id = mStencilChooser->currentId();
        if (id == kMixed)
            return;
        inMacro(translated("DefaultItemStyle", "Stencil changed"),
                [&](DefaultItemStyle *style) { style->setStencilId(id); });
        triggerAnimation();
    });
}

void DefaultItemStyleWidget::onImageLabelChanged(QString text)
{
    runGuarded([&] {
        const QList<DefaultItemStyle *> styles = editedStyles();
        // Writes to the first edited style's item alone, matching updateImageLabel, which reads
        // the same one. An item that is no image box is left alone.
        if (auto *box = styles.isEmpty() ? nullptr : qobject_cast<ImageItem *>(styles.constFirst()->item()))
            box->setImageLabel(text);
    });
}

void DefaultItemStyleWidget::onHasShadowChanged()
{
    runGuarded([&] {
        const bool on = mShadowSwitch->isChecked();
        // Runs over a copy of the list, so that the loop does not depend on mEditedStyles staying
        // unchanged while the setters run. The copies are weak pointers too, so deleted styles are
        // still skipped.
        for (const QPointer<DefaultItemStyle> &style : QList<QPointer<DefaultItemStyle>>(mEditedStyles)) {
            if (style)
                style->setOwnHasShadow(on);
        }
        updateShadowSection();
    });
}

void DefaultItemStyleWidget::onShadowOffsetXChanged(double value)
{
    runGuarded([&] {
        // The texts for shadow offsets, blur, colour and opacity are looked up under ItemStyle,
        // while those for the border use DefaultItemStyle. The context has to match the one the
        // text is translated in.
        inMacro(translated("ItemStyle", "shadowXOffset changed"),
                [&](DefaultItemStyle *style) { style->setOwnShadowOffsetX(value); });
    });
}

void DefaultItemStyleWidget::onShadowOffsetYChanged(double value)
{
    runGuarded([&] {
        inMacro(translated("ItemStyle", "shadowYOffset changed"),
                [&](DefaultItemStyle *style) { style->setOwnShadowOffsetY(value); });
    });
}

void DefaultItemStyleWidget::onShadowBlurRadiusChanged(double value)
{
    runGuarded([&] {
        inMacro(translated("ItemStyle", "shadowBlurRadius changed"),
                [&](DefaultItemStyle *style) { style->setOwnShadowBlurRadius(value); });
    });
}

void DefaultItemStyleWidget::onShadowColorChanged(QColor color)
{
    runGuarded([&] {
        inMacro(translated("ItemStyle", "Shadow color changed"), [&](DefaultItemStyle *style) {
            style->setOwnShadowColor(color);
            if (themePackDesignerMode())
                style->setOriginalShadowColor(color);
        });
    });
}

void DefaultItemStyleWidget::onShadowOpacityChanged(double a)
{
    runGuarded([&] {
        // The slider's percentage becomes a fraction: 75 is stored as 0.75, and
        // updateShadowOpacity multiplies it by 100 again.
        inMacro(translated("ItemStyle", "Shadow opacity changed"),
                [&](DefaultItemStyle *style) { style->setOwnShadowOpacity(a / 100); });
    });
}

void DefaultItemStyleWidget::onOptimizeImageInPdfChanged()
{
    runGuarded([&] {
        if (editedStyles().isEmpty())
            return;
        const bool on = mOptimizeSwitch->isChecked();
        inMacro(translated("ImageItem", "Optimize image in PDF changed"), [&](DefaultItemStyle *style) {
            // Styles of other items are passed over. Image boxes without an image are set too,
            // although updateOptimizeImageInPdf does not count them for the state of the switch.
            if (auto *box = qobject_cast<ImageItem *>(style->item()))
                box->setOptimizeImageInPdf(on);
        });
    });
}

void DefaultItemStyleWidget::onUseProjectDesignStyleClicked()
{
    // No guard: the panel follows this change through the notifications.
    DrawingProjectWidget *editor = editorWidget();
    Project *project = editor ? editor->project() : nullptr;
    // Without an editor, a project or a design style the click has no effect, and a text being
    // edited stays open.
    if (!project || !project->designStyle())
        return;
    // A text being typed is stored first, so that the design style lands on what was typed
    // instead of bringing back the text as it was before.
    if (GraphicsScene *scene = editor->graphicsScene(); scene && scene->editingItemGraphics())
        scene->onSceneSelectionChanged({});
    // Starts only after the text editing has ended, because a selection change can lead to
    // updateFromSelection, which rebuilds the list that inMacro walks. The reset is done on the
    // item, so a style without one is skipped.
    inMacro(tr("Use Project Design Style"), [&](DefaultItemStyle *style) {
        if (Item *item = style->item())
            item->resetStyleOwnProperties();
    });
}

// ---- slider drags

void DefaultItemStyleWidget::beginOpacityDrag(SliderValueWidget *slider, const char *text)
{
    // The grouped change is anchored at the first style, although the slider writes to all of
    // them. The text must be a literal marked for the DefaultItemStyle context, since it is
    // translated only here.
    const QList<DefaultItemStyle *> styles = editedStyles();
    if (styles.isEmpty())
        return;
    beginDragGroupedChange(styles.constFirst(), translated("DefaultItemStyle", text), nullptr, nullptr,
                           slider);
}

void DefaultItemStyleWidget::beginRoundCornerDrag()
{
    const QList<DefaultItemStyle *> styles = editedStyles();
    ShapePath *shape = styles.isEmpty() ? nullptr : styles.constFirst()->shapePath();
    // If the first style has no shape, no grouped change is opened; onRoundCornersValueChanged
    // tests each style for itself.
    if (!shape)
        return;
    beginDragGroupedChange(shape, QStringLiteral("controlPoints"), nullptr, nullptr, mRoundCornerSlider);
}

void DefaultItemStyleWidget::endDrag()
{
    // Ending the grouped change writes the values back and again; the controls show them already.
    UpdatingGuard guard(this);
    endDragStep();
}

// ---- the information link

void DefaultItemStyleWidget::openImageOptimizationInfo()
{
    // The loader exists from the start-up on; a click never starts its download.
    const QUrl url = ExternalLinkLoader::hasInstance()
                         ? ExternalLinkLoader::instance()->url(kOptimizationLinkKey)
                         : QUrl();
    // Without a loader, or without an address for the key, the click does nothing.
    if (url.isEmpty())
        return;
    // The address comes from the loader and not from this code, so its kind is tested before it is
    // passed on. An address that is neither https nor loopback is not opened; a warning is logged
    // with the form that loggedAddress returns, not the URL itself.
    if (!isHttpsOrLoopbackAddress(url)) {
        qWarning().noquote() << "DefaultItemStyleWidget::openImageOptimizationInfo - refused to open"
                             << NetworkDownload::loggedAddress(url);
        return;
    }
    ExternalUrl::open(url);
}
