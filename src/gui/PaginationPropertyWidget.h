// The "Pagination" panel of the Details side bar: switches the project's page numbers on and
// off and sets their position, font, size, bold and italic, numbering style and page range (the
// project's `Pagination`), and per page the colour and visibility of the left and right numbers.
//
// Every control's change goes through `onControlValueChanged`, which turns it into one
// `PaginationChange` and applies it: the `Pagination` setters record a step each, the per-page
// values are one macro over the selected pages (or, when the user asks for it, every sheet).
// The selected pages are kept guarded; pages that are gone are skipped.
#pragma once

#include "gui/PaginationChange.h"
#include "gui/PropertyWidget.h"

#include <QList>
#include <QPointer>

class AlignmentToolButton;
class CheckBox;
class ColorPicker;
class FontFamilyComboBox;
class FontSizeComboBox;
class Pagination;
class PaginationPicker;
class Project;
class QButtonGroup;
class Sheet;
class SideBarContainerWidget;
class SpinBox;
class SwitchCheckBox;
class TransparentWidget;

class PaginationPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit PaginationPropertyWidget(QWidget *parent = nullptr);
    ~PaginationPropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Fills every control from the selected pages and the project's pagination; nothing while
    // the panel is updating or holds no page.
    void refresh();
    // The summary of the selected pages that `refresh` shows; a record with active off when
    // there is nothing to show.
    PaginationChange selectionSummary() const;

    SideBarContainerWidget *section() const { return mSection; }
    SwitchCheckBox *activeSwitch() const { return mActiveSwitch; }
    PaginationPicker *picker() const { return mPicker; }
    FontFamilyComboBox *fontFamilyBox() const { return mFontFamilyBox; }
    FontSizeComboBox *fontSizeBox() const { return mFontSizeBox; }
    ColorPicker *rightColorPicker() const { return mRightColorPicker; }
    ColorPicker *leftColorPicker() const { return mLeftColorPicker; }
    AlignmentToolButton *boldButton() const { return mBoldButton; }
    AlignmentToolButton *italicButton() const { return mItalicButton; }
    // The numbering-style buttons "1", "-1-" and "[1]" (ids 0, 1, 2).
    QButtonGroup *styleGroup() const { return mStyleGroup; }
    CheckBox *rightCheckBox() const { return mRightCheckBox; }
    CheckBox *leftCheckBox() const { return mLeftCheckBox; }
    SpinBox *startBox() const { return mStartBox; }
    SpinBox *endBox() const { return mEndBox; }
    TransparentWidget *settingsBox() const { return mSettingsBox; }
    QWidget *leftRow() const { return mLeftRow; }
    QWidget *rightRow() const { return mRightRow; }
    TransparentWidget *rangeBox() const { return mRangeBox; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onControlValueChanged();

private:
    void buildLayout();
    // The selected pages that still exist, in selection order.
    QList<Sheet *> livePages() const;
    Project *editedProject() const;
    Pagination *editedPagination() const;
    void applyChange(const PaginationChange &change);
    // Shows the model's numbering style pressed and the other two released.
    void updateStyleButtons(int paginationType);

    SideBarContainerWidget *mSection = nullptr;
    SwitchCheckBox *mActiveSwitch = nullptr;
    PaginationPicker *mPicker = nullptr;
    FontFamilyComboBox *mFontFamilyBox = nullptr;
    FontSizeComboBox *mFontSizeBox = nullptr;
    ColorPicker *mRightColorPicker = nullptr;
    ColorPicker *mLeftColorPicker = nullptr;
    AlignmentToolButton *mBoldButton = nullptr;
    AlignmentToolButton *mItalicButton = nullptr;
    QButtonGroup *mFormatGroup = nullptr;
    QButtonGroup *mStyleGroup = nullptr;
    CheckBox *mRightCheckBox = nullptr;
    CheckBox *mLeftCheckBox = nullptr;
    SpinBox *mStartBox = nullptr;
    SpinBox *mEndBox = nullptr;
    TransparentWidget *mSettingsBox = nullptr;
    QWidget *mLeftRow = nullptr;
    QWidget *mRightRow = nullptr;
    TransparentWidget *mRangeBox = nullptr;
    QList<QPointer<Sheet>> mPages;
};
