// The style panel of selected image boxes: in the section "Image Box", a preset box that gives the
// boxes a new kind of style (the plain image style, or a border picture of one of the border
// groups) and below it the page that edits the kind the boxes have: the box style panel for the
// plain image style, the border chooser for a border style. Boxes with styles of different kinds
// show no page and no preset.
//
// The edited boxes are the selected items of class exactly `ImageItem` (stickers are left out), in
// selection order; the first is the anchor of the undo step. Choosing a preset gives every box a
// style object of its own in one step; the pages follow at the next refresh. Each page is built
// on first need and kept; at most one is in the page stack at a time. The pages have no section
// of their own, so their requests to re-measure come here.
#pragma once

#include "gui/PropertyWidget.h"

#include <QList>
#include <QPointer>
#include <QString>

class BorderImagePropertyWidget;
class ComboBox;
class DefaultItemStyleWidget;
class ImageItem;
class QStackedWidget;
class SideBarContainerWidget;

class StyleChangePropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit StyleChangePropertyWidget(QWidget *parent = nullptr);
    ~StyleChangePropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Shows the page of the edited boxes' style kind; none while they are mixed.
    void updatePages(const EditorSelectionState &state);
    // Shows the preset entry of the edited boxes; none while they are mixed or have no entry.
    // Writes nothing.
    void updatePresetCombo();

    // The edited boxes that still exist, in selection order.
    QList<ImageItem *> editedBoxes() const;
    bool isMixed() const { return mMixed; }

    // ---- the parts (tests)
    SideBarContainerWidget *section() const { return mSection; }
    ComboBox *presetBox() const { return mPresetBox; }
    QStackedWidget *pageStack() const { return mPageStack; }
    // Null until first needed.
    DefaultItemStyleWidget *itemStylePage() const { return mItemStylePage; }
    BorderImagePropertyWidget *borderImagePage() const { return mBorderImagePage; }

public slots:
    void onStyleChanged();
    void onChildTriggersAnimation();

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private:
    // Puts the page into the stack, shows it when asked, refreshes it and makes it the current page.
    void showPage(PropertyWidget *page, const EditorSelectionState &state, bool makeVisible);

    QList<QPointer<ImageItem>> mEditedBoxes;
    bool mMixed = false;
    SideBarContainerWidget *mSection = nullptr;
    ComboBox *mPresetBox = nullptr;
    DefaultItemStyleWidget *mItemStylePage = nullptr;
    BorderImagePropertyWidget *mBorderImagePage = nullptr;
    QStackedWidget *mPageStack = nullptr;
};
