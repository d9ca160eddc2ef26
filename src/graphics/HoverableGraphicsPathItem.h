// A small square SVG button in the scene that reacts to hover: the pointing hand while it is
// enabled, the forbidden cursor while it is disabled. The overview's add-page buttons and the
// automatic-layout rows are made of them.
#pragma once

#include "graphics/HoverGraphics.h"

#include <QGraphicsObject>
#include <QString>

class QSvgRenderer;

class HoverableGraphicsPathItem : public QGraphicsObject, public HoverGraphics
{
    Q_OBJECT

public:
    HoverableGraphicsPathItem(const QString &svgPath, double size, QGraphicsItem *parent);

    double size() const { return mSize; }
    QString svgPath() const { return mSvgPath; }
    // The shared renderer of the picture; null when it cannot be read.
    QSvgRenderer *renderer() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setHovered(bool hovered, bool &recalculate) override;
    bool hoverCursor(QCursor &cursor) override;

private:
    QString mSvgPath;
    double mSize;
};
