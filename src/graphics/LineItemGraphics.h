// The graphics of a line item: a grid of straight horizontal strokes (rows of one or more strokes),
// each optionally ending in a decorative line end from the built-in line types. The outline of all
// strokes is built on the first paint and kept until a line property or the size changes. Line
// ends may reach beyond the item and are not clipped.
#pragma once

#include "graphics/ItemGraphics.h"

#include <QPainterPath>

class LineItem;

class LineItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    enum
    {
        Type = QGraphicsItem::UserType + 15
    };

    // More strokes per row, or rows, than this are capped (with a log line).
    static constexpr int MaximumCount = 1000;
    // ... and rows beyond this many strokes in all.
    static constexpr int MaximumStrokes = 10000;

    LineItemGraphics(LineItem *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // The outline of a line type pointing right, scaled into line units; empty for an unknown id
    // or a file without a path. Read from its file once per process (any thread).
    static QPainterPath lineTypePath(const QString &lineTypeId);
    // How many line-type files have been read in this process.
    static int lineTypeFileReads();

    // The outline of all strokes and ends as last drawn, in tenths of item units; empty until the
    // next paint builds it.
    QPainterPath cachedPath() const { return mPath; }

    bool canStartDrag() override;
    int type() const override { return Type; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;

private:
    // Builds mPath, filling each row with `color` as it goes.
    void buildPath(QPainter *painter, const QColor &color);

    LineItem *mLineItem;
    QPainterPath mPath;
};
