// The graphics of a calendar sheet. Wall calendars carry the wire hook at the top centre with the
// ring wire to both sides; that decoration lives beside the sheet in the scene and, once the
// sheet's renderer or orbit takes it, stacks with the look-and-feel actor above the items,
// outside the sheet's clipping. Style calendars show the two holes of their suspension.
#pragma once

#include "graphics/SheetGraphics.h"

#include <QGraphicsRectItem>
#include <QPointer>

// The item that holds the hook and the ring strips of one calendar sheet.
class CalendarDecorationItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    using QGraphicsRectItem::QGraphicsRectItem;
};

class CalendarSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    CalendarSheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~CalendarSheetGraphics() override;

    // One hook at the sheet's horizontal centre on the crop top, with its ring strips.
    void createHooks();
    QList<QPointF> hookPositions() const { return mHookPositions; }
    // The hook and ring decoration; null for products without hook and in order PDFs.
    QGraphicsRectItem *decorationItem() const { return mDecorationItem.data(); }

    // The crop box and 10 above it, so that pictures include the hooks.
    QRectF sheetRect() const override;
    // Also hands the hook decoration to the given object (the orbit's look-and-feel actor when
    // null).
    void reparentDecorations(QGraphicsObject *decorationParent) override;
    // With a circle of radius 10 around every hook, except in order PDFs.
    QPainterPath shape() const override;
    void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option,
                          QWidget *widget) override;

private:
    QList<QPointF> mHookPositions;
    QPointer<CalendarDecorationItem> mDecorationItem;
};
