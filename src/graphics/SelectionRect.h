// The frame of a selection in the editor, a child of the sheet's selection actor. An item frame
// outlines a selected item in its own (turned) coordinates and carries its handles: eight resize
// handles and the move handle, the rotation handle with its indicator, and one handle per control
// point of the item's outline. It also places the item tool bar above a single selected item and
// the image popover above an image box whose photo is edited. A sheet frame draws nothing; it only
// places the popover of a background image being edited.
//
// Handles and the indicator are child items; the tool bar and the popover are child widgets of
// the editor view, deleted later by the frame. A frame whose graphics are destroyed stays until its
// actor removes it, drawing nothing and ignoring changes.
#pragma once

#include "model/PropertyKeyType.h"

#include <QGraphicsObject>
#include <QList>
#include <QPointer>
#include <QVariant>

class ControlPointPicker;
class ImageItem;
class ImageItemPopoverWidget;
class Item;
class ItemGraphics;
class ItemWidget;
class PropertyObserver;
class RectPointPicker;
class RotationIndicatorGraphics;
class RotationPicker;
class SheetGraphics;

// Whether a change of `property` under `key` moves or reshapes the frame of `item`: the item's
// geometry, editing state or style, its style's shape path, or any change of that shape path.
bool changesItemFrame(Item *item, PropertyObserver *property, PropertyKeyType key);

class SelectionRect : public QGraphicsObject
{
    Q_OBJECT

public:
    enum
    {
        Type = QGraphicsItem::UserType + 6
    };

    // An item frame; `primary` when its actor held no other item frame.
    SelectionRect(ItemGraphics *itemGraphics, bool primary, QGraphicsItem *parent = nullptr);
    // The sheet frame.
    explicit SelectionRect(SheetGraphics *sheetGraphics, QGraphicsItem *parent = nullptr);
    ~SelectionRect() override;

    // Null for a sheet frame and once the graphics are gone.
    ItemGraphics *itemGraphics() const;
    // Null for an item frame and once the graphics are gone.
    SheetGraphics *sheetGraphics() const;
    bool isSheetFrame() const { return mIsSheetFrame; }
    bool isPrimary() const { return mIsPrimary; }

    // The eight resize handles clockwise from the top middle, then the move handle.
    const QList<RectPointPicker *> &rectPointPickers() const { return mRectPointPickers; }
    const QList<ControlPointPicker *> &controlPointPickers() const { return mControlPointPickers; }
    RotationPicker *rotationPicker() const { return mRotationPicker; }
    RotationIndicatorGraphics *rotationIndicator() const { return mRotationIndicator; }
    ItemWidget *itemWidget() const;
    ImageItemPopoverWidget *imagePopover() const;

    // A new tool bar for a primary frame that is its actor's only item frame, shown and placed.
    void showItemWidget();
    void hideItemWidget();
    // Places the tool bar or, while the photo is edited, the popover above the item (a sheet
    // frame: above the given background image) and shows or hides them.
    void updateItemWidgetPosition(ImageItem *backgroundImage);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The selection frames' outline colour.
    static QColor frameColor();

    // A change of the project. A frame of a selection actor hears the changes that concern it
    // from the actor; a frame of its own hears the whole project.
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);

private slots:
    void onUpdatePickers(ImageItem *imageItem);
    void onUpdatePickers();
    // The view scrolled or centred anew: an item frame places its tool bar or popover again.
    void onViewMoved();

private:
    void followViewOf(const QGraphicsObject *graphics);
    // Places the tool bar or the popover above `subject` (a background image when `background`)
    // and shows or hides them.
    void placeItemWidget(Item *subject, SheetGraphics *sheetGraphics, bool background);
    // The item whose graphics still lie under sheet graphics; else null.
    Item *placedItem() const;
    // Device pixels per sheet unit of the sheet graphics (1 when unusable).
    static double scaleOf(const SheetGraphics *sheetGraphics);

    bool mIsPrimary = false;
    bool mIsSheetFrame = false;
    QPointer<ItemGraphics> mItemGraphics;
    QPointer<SheetGraphics> mSheetGraphics;
    QList<RectPointPicker *> mRectPointPickers;
    QList<ControlPointPicker *> mControlPointPickers;
    RotationPicker *mRotationPicker = nullptr;
    RotationIndicatorGraphics *mRotationIndicator = nullptr;
    QPointer<ItemWidget> mItemWidget;
    QPointer<ImageItemPopoverWidget> mImagePopover;
};
