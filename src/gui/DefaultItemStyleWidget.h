// The box style panel of image and text boxes: fill colour and its opacity, the opacity of the
// content, the border, round corners, the outline shape and stencil of image boxes, the shadow,
// the optimisation of photos in the print PDF, the return to the project design style and, in
// theme-pack designer builds, the label of an image box. It edits the `DefaultItemStyle` of every
// selected box (and of a text box being edited).
//
// Built for text boxes or image boxes the panel differs only in some labels and tooltips; which
// rows show follows from the selection. Every change is one undo step on the project, begun and
// ended on the first edited style (the anchor); values of the border and the shadow become the
// styles' own (their `useOwnProperty` flags). The three slider drags (opacity, background opacity,
// round corner) are one grouped change each, through the base's drag steps.
#pragma once

#include "gui/PropertyWidget.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

#include <optional>

class ColorPicker;
class ComboGrid;
class DefaultItemStyle;
class DoubleSpinBox;
class FlatImageButton;
class NonHideAbleSideBarContainerWidget;
class QDoubleSpinBox;
class QHBoxLayout;
class QLineEdit;
class SliderValueWidget;
class SvgImageButton;
class SwitchCheckBox;
class TransparentWidget;

class DefaultItemStyleWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit DefaultItemStyleWidget(QWidget *parent = nullptr, bool forTextBoxes = true);
    ~DefaultItemStyleWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // The edited styles that still exist, in selection order; the first is the anchor.
    QList<DefaultItemStyle *> editedStyles() const;
    bool isForTextBoxes() const { return mForTextBoxes; }

    // The border width snapping: a value moves to the nearest multiple of the step (a remainder
    // of exactly half a step moving up) at the two decimals the box shows, and the result is
    // kept within [minimum, maximum] (a maximum below the minimum wins, as in a spin box). A value
    // that is no finite number gives the minimum.
    static double snappedBorderWidth(double value, double step, double minimum, double maximum);
    // Snaps the value with the box's single step and range and shows it in the box; the value
    // the box holds afterwards. The caller keeps the box's signals from coming back.
    static double snapBorderWidthBox(QDoubleSpinBox *box, double value);

    // ---- controls shared with the project design style panel
    // The border width box of the display unit: two decimals, steps of 0.25 from 0.5 to 10 mm in
    // the unit; a typed value is taken once it is complete.
    static DoubleSpinBox *createBorderWidthBox(int displayUnit);
    // A length box of the shadow (offsets and blur radius): steps of 0.1, the unit's suffix.
    static DoubleSpinBox *createShadowLengthBox(double minimum, double maximum, const QString &suffix);
    // A slider from 0 to 100 % without decimals.
    static SliderValueWidget *createPercentSlider(double value);
    // The border's settings, 24 px in: the width and the colour, each under its caption.
    static TransparentWidget *createBorderSettings(DoubleSpinBox *width, ColorPicker *colour);
    // The shadow's settings, 24 px in: both offsets side by side, the blur radius, and the colour
    // with the opacity slider, each under its caption.
    static TransparentWidget *createShadowSettings(DoubleSpinBox *offsetX, DoubleSpinBox *offsetY,
                                                   DoubleSpinBox *blurRadius, ColorPicker *colour,
                                                   SliderValueWidget *opacity);

    // The optimisation row: the switch "Image Optimization" and the information button
    // ("OptimizeImageInPdfButton") that runs `openImageOptimizationInfo` while `context` lives;
    // margins and spacing 0, a stretch at the end. The caller adds the layout.
    static QHBoxLayout *createOptimizationRow(QObject *context, SwitchCheckBox **optimizeSwitch,
                                              SvgImageButton **infoButton);

    // Opens the link table's "image_optim_server" address of the user's language: only an https
    // address (http only to this computer); anything else is refused with a log line.
    static void openImageOptimizationInfo();

    // ---- the controls (tests)
    NonHideAbleSideBarContainerWidget *section() const { return mSection; }
    ComboGrid *shapeChooser() const { return mShapeChooser; }
    ComboGrid *stencilChooser() const { return mStencilChooser; }
    ColorPicker *fillColorButton() const { return mFillColorButton; }
    ColorPicker *borderColorButton() const { return mBorderColorButton; }
    ColorPicker *shadowColorButton() const { return mShadowColorButton; }
    DoubleSpinBox *borderWidthBox() const { return mBorderWidthBox; }
    DoubleSpinBox *shadowXOffsetBox() const { return mShadowXOffsetBox; }
    DoubleSpinBox *shadowYOffsetBox() const { return mShadowYOffsetBox; }
    DoubleSpinBox *shadowBlurRadiusBox() const { return mShadowBlurRadiusBox; }
    SliderValueWidget *opacitySlider() const { return mOpacitySlider; }
    SliderValueWidget *backgroundOpacitySlider() const { return mBackgroundOpacitySlider; }
    SliderValueWidget *shadowOpacitySlider() const { return mShadowOpacitySlider; }
    SliderValueWidget *roundCornerSlider() const { return mRoundCornerSlider; }
    SwitchCheckBox *optimizeSwitch() const { return mOptimizeSwitch; }
    SvgImageButton *optimizeInfoButton() const { return mOptimizeInfoButton; }
    SwitchCheckBox *borderSwitch() const { return mBorderSwitch; }
    SwitchCheckBox *shadowSwitch() const { return mShadowSwitch; }
    SwitchCheckBox *roundCornersSwitch() const { return mRoundCornersSwitch; }
    TransparentWidget *shadowSettings() const { return mShadowSettings; }
    TransparentWidget *borderSettings() const { return mBorderSettings; }
    QWidget *shapeChooserRow() const { return mShapeChooserRow; }
    QWidget *stencilChooserRow() const { return mStencilChooserRow; }
    QWidget *shapeChooserLine() const { return mShapeChooserLine; }
    QWidget *stencilChooserLine() const { return mStencilChooserLine; }
    QWidget *imageLabelRow() const { return mImageLabelRow; }
    QWidget *roundCornerSliderRow() const { return mRoundCornerSliderRow; }
    QWidget *roundCornerSliderLine() const { return mRoundCornerSliderLine; }
    QWidget *roundCornersSwitchRow() const { return mRoundCornersSwitchRow; }
    QLineEdit *imageLabelField() const { return mImageLabelField; }
    FlatImageButton *designStyleButton() const { return mDesignStyleButton; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onUseProjectDesignStyleClicked();
    void onFillColorChanged(QColor color);
    void onBorderColorChanged(QColor color);
    void onPenstyleChanged();
    void onAlphaChanged(double value);
    void onBackgroundAlphaChanged(double value);
    void onRoundCornersValueChanged(double value);
    void onBorderWidthChanged(double value);
    void onShapePathChanged();
    void onStencilChanged();
    void onImageLabelChanged(QString text);
    void onHasShadowChanged();
    void onHasRoundCornersChanged();
    void onShadowOffsetXChanged(double value);
    void onShadowOffsetYChanged(double value);
    void onShadowBlurRadiusChanged(double value);
    void onShadowColorChanged(QColor color);
    void onShadowOpacityChanged(double a);
    void onOptimizeImageInPdfChanged();

private:
    // True when every edited style has the same value of the property, named by its getter
    // (reading 50 styles' properties by name costs several times more); true for no edited style.
    template <typename T, typename Style> bool hasEqualProperty(T (Style::*getter)() const) const;
    // The property's value when every edited style has the same one, else `mixed`; none without
    // edited styles.
    template <typename T, typename Style>
    std::optional<T> sharedValue(T (Style::*getter)() const, const T &mixed) const;

    // Runs `change` on every edited style inside one macro with the text on the anchor's root.
    template <typename Change> void inMacro(const QString &text, Change change);

    // Refresh steps.
    void updateFillColor();
    void updateBorderColor();
    void updateBorderWidth();
    void updateOpacity();
    void updateBackgroundOpacity();
    void updateBorderLineType();
    void updateShadowColor();
    void updateShadowOpacity();
    void updateShadowOffsetX();
    void updateShadowOffsetY();
    void updateShadowBlurRadius();
    void updateHasShadow();
    void updateRoundCorners();
    void updateShapePath();
    void updateStencil();
    void updateRoundCornerValue();
    void updateImageLabel();
    void updateOptimizeImageInPdf();
    // Visibility steps.
    void updateBorderSection();
    void updateShadowSection();
    void updateRoundCornerSlider();

    // The slider drags.
    void beginOpacityDrag(SliderValueWidget *slider, const char *text);
    void beginRoundCornerDrag();
    void endDrag();

    bool mForTextBoxes = true;
    ComboGrid *mShapeChooser = nullptr;
    ComboGrid *mStencilChooser = nullptr;
    NonHideAbleSideBarContainerWidget *mSection = nullptr;
    int mDisplayUnit = 0;
    QList<QPointer<DefaultItemStyle>> mEditedStyles;
    ColorPicker *mBorderColorButton = nullptr;
    ColorPicker *mFillColorButton = nullptr;
    ColorPicker *mShadowColorButton = nullptr;
    DoubleSpinBox *mBorderWidthBox = nullptr;
    DoubleSpinBox *mShadowXOffsetBox = nullptr;
    DoubleSpinBox *mShadowYOffsetBox = nullptr;
    DoubleSpinBox *mShadowBlurRadiusBox = nullptr;
    SliderValueWidget *mOpacitySlider = nullptr;
    SliderValueWidget *mBackgroundOpacitySlider = nullptr;
    SliderValueWidget *mShadowOpacitySlider = nullptr;
    SliderValueWidget *mRoundCornerSlider = nullptr;
    SwitchCheckBox *mOptimizeSwitch = nullptr;
    SvgImageButton *mOptimizeInfoButton = nullptr;
    QHBoxLayout *mOptimizeLayout = nullptr;
    SwitchCheckBox *mBorderSwitch = nullptr;
    SwitchCheckBox *mShadowSwitch = nullptr;
    SwitchCheckBox *mRoundCornersSwitch = nullptr;
    TransparentWidget *mShadowSettings = nullptr;
    TransparentWidget *mBorderSettings = nullptr;
    QWidget *mShapeChooserRow = nullptr;
    QWidget *mStencilChooserRow = nullptr;
    QWidget *mShapeChooserLine = nullptr;
    QWidget *mStencilChooserLine = nullptr;
    QWidget *mImageLabelRow = nullptr;
    QWidget *mRoundCornerSliderRow = nullptr;
    QWidget *mRoundCornerSliderLine = nullptr;
    QWidget *mRoundCornersSwitchRow = nullptr;
    QLineEdit *mImageLabelField = nullptr;
    FlatImageButton *mDesignStyleButton = nullptr;
};
