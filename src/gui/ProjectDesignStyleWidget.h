// The design style panel of the project design panel: the project's default font family, size
// and colour of text boxes, and the default border and shadow of image boxes. Image boxes read
// these values from the design style wherever their own style does not keep its own; text boxes
// take a font or colour change into their style and text here (`updateTextItems`).
#pragma once

#include "gui/PropertyWidget.h"

#include <QPointer>
#include <QTextCharFormat>

class ColorPicker;
class DoubleSpinBox;
class FontFamilyComboBox;
class FontSizeComboBox;
class NonHideAbleSideBarContainerWidget;
class ProjectDesignStyle;
class SliderValueWidget;
class SwitchCheckBox;
class TextItem;
class QTextDocument;
class TextItemGraphics;
class TransparentWidget;

class ProjectDesignStyleWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ProjectDesignStyleWidget(QWidget *parent = nullptr);
    ~ProjectDesignStyleWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Fills every control from the edited style, under the updating guard.
    void updateControls();
    // Merges the format into the style and the text of every plain text box that does not keep
    // its own value for `useOwn`, and of the cover's spine text when `addSpine` is set.
    void updateTextItems(const QTextCharFormat &newCtrlCharFormat, quint64 useOwn, bool addSpine);

    ProjectDesignStyle *designStyle() const { return mStyle.data(); }

    // ---- the controls (tests)
    NonHideAbleSideBarContainerWidget *section() const { return mSection; }
    FontFamilyComboBox *fontFamilyBox() const { return mFontFamilyBox; }
    FontSizeComboBox *fontSizeBox() const { return mFontSizeBox; }
    ColorPicker *textColorButton() const { return mTextColorButton; }
    SwitchCheckBox *borderSwitch() const { return mBorderSwitch; }
    DoubleSpinBox *borderWidthBox() const { return mBorderWidthBox; }
    ColorPicker *borderColorButton() const { return mBorderColorButton; }
    TransparentWidget *borderSettings() const { return mBorderSettings; }
    SwitchCheckBox *shadowSwitch() const { return mShadowSwitch; }
    DoubleSpinBox *shadowXOffsetBox() const { return mShadowXOffsetBox; }
    DoubleSpinBox *shadowYOffsetBox() const { return mShadowYOffsetBox; }
    DoubleSpinBox *shadowBlurRadiusBox() const { return mShadowBlurRadiusBox; }
    ColorPicker *shadowColorButton() const { return mShadowColorButton; }
    SliderValueWidget *shadowOpacitySlider() const { return mShadowOpacitySlider; }
    TransparentWidget *shadowSettings() const { return mShadowSettings; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onControlValueChanged();
    void onPenstyleChanged();
    void onBorderWidthChanged(qreal value);
    void onBorderColorChanged(QColor color);
    void onHasShadowChanged();
    void onShadowOffsetXChanged(qreal value);
    void onShadowOffsetYChanged(qreal value);
    void onShadowBlurRadiusChanged(qreal value);
    void onShadowColorChanged(QColor color);
    void onShadowOpacityChanged(qreal value);

private:
    // Runs the change with the guard set, only with a style and outside the panel's own updates.
    template <typename Change> void change(Change change);
    void updateBorderSettings();
    void updateShadowSettings();
    // The box's text with the format merged in: through the document of its graphics in the
    // editor scene when it has one there, else through its stored text, loaded into `scratch`.
    static QString mergedText(TextItem *box, TextItemGraphics *graphics, const QTextCharFormat &format,
                              QTextDocument &scratch);

    QPointer<ProjectDesignStyle> mStyle;
    int mDisplayUnit = 0;
    NonHideAbleSideBarContainerWidget *mSection = nullptr;
    FontFamilyComboBox *mFontFamilyBox = nullptr;
    FontSizeComboBox *mFontSizeBox = nullptr;
    ColorPicker *mTextColorButton = nullptr;
    SwitchCheckBox *mBorderSwitch = nullptr;
    DoubleSpinBox *mBorderWidthBox = nullptr;
    ColorPicker *mBorderColorButton = nullptr;
    TransparentWidget *mBorderSettings = nullptr;
    SwitchCheckBox *mShadowSwitch = nullptr;
    DoubleSpinBox *mShadowXOffsetBox = nullptr;
    DoubleSpinBox *mShadowYOffsetBox = nullptr;
    DoubleSpinBox *mShadowBlurRadiusBox = nullptr;
    ColorPicker *mShadowColorButton = nullptr;
    SliderValueWidget *mShadowOpacitySlider = nullptr;
    TransparentWidget *mShadowSettings = nullptr;
};
