// A thumbnail grid in a shown view for the grid tests: a delegate that hands out plain tile items
// with a chosen aspect ratio, caption and initial selection and records every call.
#pragma once

#include "graphics/AutoScrollGraphicsView.h"
#include "graphics/GridDelegateItem.h"
#include "graphics/GridGraphics.h"
#include "graphics/GridGraphicsDelegate.h"

#include <QGraphicsScene>
#include <QGraphicsSceneDragDropEvent>
#include <QHash>
#include <QKeyEvent>
#include <QSet>
#include <QStringList>
#include <QtTest>

#include <functional>
#include <memory>

namespace velmora::test {

// A plain tile of a chosen aspect ratio; counts how often the layout asks for it.
class RatioItem : public GridDelegateItem
{
public:
    RatioItem(int index, QObject *grid, double ratio) : GridDelegateItem(index, grid), mRatio(ratio) {}
    double aspectRatio() const override
    {
        ++ratioReads;
        return mRatio;
    }
    // A square of the tile's colour (`colorFor`), noting the edge asked for.
    QPixmap dragPixmap(int edgeLength) const override
    {
        dragEdge = edgeLength;
        QPixmap pixmap(edgeLength, edgeLength);
        pixmap.fill(colorFor(mIndex));
        return pixmap;
    }
    static QColor colorFor(int index) { return QColor::fromHsv((index * 37) % 360, 200, 220); }
    mutable int ratioReads = 0;
    mutable int dragEdge = -1;

private:
    double mRatio;
};

class RecordingDelegate : public GridGraphicsDelegate
{
public:
    int count = 0;
    QHash<int, double> ratios;
    QHash<int, QString> captions;
    QSet<int> selected;
    bool nullItems = false;
    GridGraphics *grid = nullptr;
    QStringList calls;
    // Called inside `itemForIndex` and `gridDidClickOnIndex`.
    std::function<void(int)> onItem;
    std::function<void(int)> onClick;

    int numberOfItems() override { return count; }
    GridDelegateItem *itemForIndex(int index, bool *isSelected) override
    {
        calls << QStringLiteral("itemForIndex %1").arg(index);
        if (onItem)
            onItem(index);
        if (nullItems)
            return nullptr;
        *isSelected = selected.contains(index);
        return new RatioItem(index, grid, ratios.value(index, 1.0));
    }
    QString captionForIndex(int index) override { return captions.value(index); }
    void gridDidClickOnIndex(int index, QGraphicsSceneMouseEvent *) override
    {
        calls << QStringLiteral("click %1").arg(index);
        if (onClick)
            onClick(index);
    }
    void gridDidDoubleClickOnIndex(int index) override
    {
        calls << QStringLiteral("doubleClick %1").arg(index);
    }
    void gridDidStartDragOnIndex(int index) override { calls << QStringLiteral("startDrag %1").arg(index); }
    // Keys the delegate takes itself (accepted, so the grid does nothing more with them).
    QSet<int> acceptedKeys;
    void gridKeyPressEvent(QKeyEvent *event) override
    {
        calls << QStringLiteral("key %1").arg(event->key());
        if (acceptedKeys.contains(event->key()))
            event->accept();
    }
    void gridDeleteIndexes(QList<int> indexes) override
    {
        QStringList texts;
        for (int index : indexes)
            texts << QString::number(index);
        calls << QStringLiteral("delete %1").arg(texts.join(QLatin1Char(',')));
    }
    void gridContextMenuOnIndex(int index, QPoint screenPos) override
    {
        calls << QStringLiteral("contextMenu %1").arg(index);
        contextMenuScreenPos = screenPos;
    }
    QPoint contextMenuScreenPos;
    void gridMoveIndexes(QList<int> indexes, int to) override
    {
        QStringList texts;
        for (int index : indexes)
            texts << QString::number(index);
        calls << QStringLiteral("move %1 to %2").arg(texts.join(QLatin1Char(','))).arg(to);
    }
    // Whether foreign drags are taken (the event accepted) over a target.
    bool acceptsForeignDrags = false;
    void gridDragMoveOnIndex(QGraphicsSceneDragDropEvent *event, int index) override
    {
        calls << QStringLiteral("dragMove %1").arg(index);
        event->setAccepted(acceptsForeignDrags);
    }
    void gridDropOnIndex(QGraphicsSceneDragDropEvent *event, int index) override
    {
        calls << QStringLiteral("drop %1").arg(index);
        event->setAccepted(acceptsForeignDrags);
    }
};

// The delegate, a shown view of the given size and the grid in the view's scene.
struct GridFixture
{
    explicit GridFixture(const QSize &viewSize = QSize(400, 300))
    {
        view.setScene(&scene);
        view.resize(viewSize);
        view.show();
        grid = new GridGraphics(&view, &delegate);
        delegate.grid = grid;
        scene.addItem(grid);
    }

    // Reloads `tiles` square tiles.
    void load(int tiles, bool keepSelection = false)
    {
        delegate.count = tiles;
        grid->reloadData(keepSelection);
    }

    RecordingDelegate delegate;
    AutoScrollGraphicsView view;
    QGraphicsScene scene;
    GridGraphics *grid = nullptr;
};

inline bool isFinite(const QRectF &rect)
{
    return std::isfinite(rect.x()) && std::isfinite(rect.y()) && std::isfinite(rect.width()) &&
           std::isfinite(rect.height());
}

} // namespace velmora::test
