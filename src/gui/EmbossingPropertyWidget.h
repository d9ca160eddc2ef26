// The "Embossing" panel of the Details side bar: the font, colour and horizontal alignment of the
// selected embossed texts, the half turn of the spine text, and a picture of the chosen colour
// on the chosen cover material.
//
// Font and colour are product options of the project ("embossingFont", "embossingColor"); the
// colours offered are those the chosen "coverMaterial" allows. A new font keeps every embossing
// of the cover in one family: the spine takes the family's small size, the other front
// embossings their own size. The selected embossings are kept guarded.
#pragma once

#include "gui/PropertyWidget.h"

#include <QList>
#include <QPointer>

class AlignmentToolButton;
class AttributeValue;
class ComboBox;
class EmbossingTextItem;
class Project;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class SideBarContainerWidget;
class TransparentWidget;

class EmbossingPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit EmbossingPropertyWidget(QWidget *parent = nullptr);
    ~EmbossingPropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Refills every control from the model; nothing while the panel is updating.
    void updateControls();
    // The picture of the project's cover material and embossing colour, shown only when it loads.
    void updatePreview();
    // The selected embossing when exactly one is selected and it stands on the spine; else null.
    EmbossingTextItem *spineItem() const;
    // The family, a blank and the display size of a font value ("Times 28").
    static QString fontLabel(const AttributeValue &value);
    // The preview picture's path for the material and colour ids: in the resources, else in the
    // local product update folder. Empty unless both ids are plain file-name components.
    static QString previewPath(const QString &materialId, const QString &colorId);

    SideBarContainerWidget *section() const { return mSection; }
    ComboBox *fontBox() const { return mFontBox; }
    ComboBox *colorBox() const { return mColorBox; }
    QButtonGroup *alignmentGroup() const { return mAlignmentGroup; }
    AlignmentToolButton *rotateButton() const { return mRotateButton; }
    QLabel *preview() const { return mPreview; }
    // The path of the shown preview picture; empty while none is shown.
    QString previewPicturePath() const { return mPreviewPath; }
    TransparentWidget *alignmentRow() const { return mAlignmentRow; }
    QLabel *alignmentLabel() const { return mAlignmentLabel; }
    QLabel *fontLabelWidget() const { return mFontLabel; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onColorChanged();
    void onFontChanged();
    void onAlignmentClicked(QAbstractButton *button);
    void onVerticalAlignmentClicked(QAbstractButton *button);

private:
    QList<EmbossingTextItem *> liveEmbossings() const;
    Project *editedProject() const;

    ComboBox *mFontBox = nullptr;
    ComboBox *mColorBox = nullptr;
    AlignmentToolButton *mLeftButton = nullptr;
    AlignmentToolButton *mRightButton = nullptr;
    AlignmentToolButton *mCenterButton = nullptr;
    AlignmentToolButton *mJustifyButton = nullptr;
    AlignmentToolButton *mRotateButton = nullptr;
    QButtonGroup *mAlignmentGroup = nullptr;
    QButtonGroup *mVerticalGroup = nullptr;
    QLabel *mPreview = nullptr;
    SideBarContainerWidget *mSection = nullptr;
    QList<QPointer<EmbossingTextItem>> mEmbossings;
    TransparentWidget *mAlignmentRow = nullptr;
    QLabel *mAlignmentLabel = nullptr;
    QLabel *mFontLabel = nullptr;
    QString mPreviewPath;
};
