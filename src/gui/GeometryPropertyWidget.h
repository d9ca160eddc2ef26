// The panel "Position & Size": position, size and rotation of the selected page items in the
// user's display unit, two buttons that turn the items by 90°, and eight buttons that align the
// items with the common bounds of all of them or spread them with equal gaps. A held-down
// alignment button shows a relation that already holds for every edited item.
//
// One user action on several items is one undo step: an entry in a box, a turn, a slider drag,
// an alignment. A rotation typed into the rotation box is recorded item by item. Alignments
// record a step only when some item moves. Nothing is written unless every edited item allows
// its geometry to be changed (an editing-locked project).
//
// The panel follows "pos", "size" and "rotation" of the edited items; a burst of such changes
// (a drag of all the items) is shown once, in the next turn of the event loop.
#pragma once

#include "gui/GeometryState.h"
#include "gui/PropertyWidget.h"

#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSet>
#include <QSizeF>
#include <QStringList>

class AlignmentToolButton;
class DoubleSpinBox;
class Item;
class QAbstractButton;
class QButtonGroup;
class QLabel;
class RootPropertyObserver;
class SideBarContainerWidget;
class SliderValueWidget;
class SvgImageButton;
class TransparentWidget;

class GeometryPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // The range an item's position may take: its rotated outline stays inside the sheet's item
    // area. Unbounded without sheet.
    struct PositionLimits
    {
        double minimumX;
        double maximumX;
        double minimumY;
        double maximumY;
    };

    explicit GeometryPropertyWidget(QWidget *parent = nullptr);
    ~GeometryPropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Fills the controls from a fresh summary of the edited items; nothing while updating.
    void refreshControls();
    // Applies the change set to every edited item; nothing while updating, without items or
    // when some edited item may not be changed.
    void applyValues(const GeometryState &change);
    // Sets the item's position (millimetres, parent coordinates) within `positionLimits`.
    void moveItem(Item *item, const QPointF &position);
    PositionLimits positionLimits(Item *item) const;
    // Sets the item's size (millimetres): a photo refits to cover the frame, a group scales
    // uniformly with its members.
    void resizeItem(Item *item, const QSizeF &size);
    // Moves the edited items as the change set's alignment sets say, in one step named by
    // `text` when some item moves. The messages of refused distributions are returned, to be
    // shown once no step is open.
    QStringList alignItems(const GeometryState &change, const QString &text);

    // The edited items that are still alive, in selection order.
    QList<Item *> editedItems() const;

    SideBarContainerWidget *section() const { return mSection; }
    DoubleSpinBox *xBox() const { return mXBox; }
    DoubleSpinBox *yBox() const { return mYBox; }
    DoubleSpinBox *widthBox() const { return mWidthBox; }
    DoubleSpinBox *heightBox() const { return mHeightBox; }
    SliderValueWidget *rotationControl() const { return mRotationControl; }
    SvgImageButton *turnLeftButton() const { return mTurnLeftButton; }
    SvgImageButton *turnRightButton() const { return mTurnRightButton; }
    TransparentWidget *turnButtonHolder() const { return mTurnButtonHolder; }
    QLabel *sliderLabel() const { return mSliderLabel; }
    QLabel *turnLabel() const { return mTurnLabel; }
    QButtonGroup *horizontalGroup() const { return mHorizontalGroup; }
    QButtonGroup *verticalGroup() const { return mVerticalGroup; }
    // Left, horizontal centre, right, distribute horizontally, top, vertical centre, bottom,
    // distribute vertically.
    QList<AlignmentToolButton *> alignmentButtons() const;
    bool isRefreshPending() const { return mRefreshPending; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void onControlValueChanged();
    void onAlignmentButtonsChanged(QAbstractButton *button);
    void onRotationDragStarted();
    void onRotationDragFinished();
    void onScheduledRefresh();

private:
    RootPropertyObserver *projectRoot() const;
    bool allEditable(const QList<Item *> &items) const;
    void scheduleRefresh();
    void showMessages(const QStringList &messages);
    AlignmentToolButton *makeAlignmentButton(const QString &toolTip, const char *objectName);

    QList<QPointer<Item>> mEditedItems;
    QSet<const QObject *> mEditedSet;
    SideBarContainerWidget *mSection = nullptr;
    DoubleSpinBox *mXBox = nullptr;
    DoubleSpinBox *mYBox = nullptr;
    DoubleSpinBox *mWidthBox = nullptr;
    DoubleSpinBox *mHeightBox = nullptr;
    SliderValueWidget *mRotationControl = nullptr;
    SvgImageButton *mTurnLeftButton = nullptr;
    SvgImageButton *mTurnRightButton = nullptr;
    TransparentWidget *mTurnButtonHolder = nullptr;
    QLabel *mSliderLabel = nullptr;
    QLabel *mTurnLabel = nullptr;
    QButtonGroup *mHorizontalGroup = nullptr;
    QButtonGroup *mVerticalGroup = nullptr;
    AlignmentToolButton *mLeftButton = nullptr;
    AlignmentToolButton *mHCenterButton = nullptr;
    AlignmentToolButton *mRightButton = nullptr;
    AlignmentToolButton *mDistributeHorizontalButton = nullptr;
    AlignmentToolButton *mTopButton = nullptr;
    AlignmentToolButton *mVCenterButton = nullptr;
    AlignmentToolButton *mBottomButton = nullptr;
    AlignmentToolButton *mDistributeVerticalButton = nullptr;
    bool mRefreshPending = false;
};
