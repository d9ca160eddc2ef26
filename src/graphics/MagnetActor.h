// The actor that draws the magnet feedback of its sheet: the snap lines of the running geometry
// change, in red and one device pixel wide (in every magnet mode; finishing the change hands it
// nothing, which hides them), and in grid mode the outlines of the magnetic grid's cells: during
// every drag, always with "Show grid always", and for 500 ms after the last paint that followed a
// change of the magnet settings or of the sheet's grid. It draws in sheet coordinates and takes
// no input.
#pragma once

#include "graphics/SheetActor.h"
#include "util/DataTypes.h"

#include <QLineF>
#include <QPainterPath>

class QTimer;
class SnapContext;

class MagnetActor : public SheetActor
{
    Q_OBJECT

public:
    MagnetActor(SheetGraphics *sheetGraphics, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // With a context (a step of a drag): the grid paths of the pages and the lines of its matches
    // (the second only with the first); null (the change finished): nothing. Repaints.
    void showLines(SnapContext *context);

    bool showsFirstLine() const { return mShowFirstLine; }
    bool showsSecondLine() const { return mShowSecondLine; }
    QLineF firstLine() const { return mFirstLine; }
    QLineF secondLine() const { return mSecondLine; }
    QPainterPath leftGridPath() const { return mLeftGridPath; }
    QPainterPath rightGridPath() const { return mRightGridPath; }
    bool isGridShownBriefly() const { return mGridShownBriefly; }
    QTimer *timer() const { return mTimer; }
    // The cells of the sheet's grid that lie inside a page position and its bleed.
    QPainterPath gridPath(DataTypes::BackgroundPosition position) const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private slots:
    void onMagnetsChanged();
    void onTimerTimeout();

private:
    void drawGrid(QPainter *painter, const QPainterPath &path, DataTypes::BackgroundPosition position,
                  double scale, bool showGrid) const;

    QPainterPath mLeftGridPath;
    QPainterPath mRightGridPath;
    bool mShowFirstLine = false;
    bool mShowSecondLine = false;
    QLineF mFirstLine;
    QLineF mSecondLine;
    bool mGridShownBriefly = false;
    QTimer *mTimer = nullptr;
    bool mGridAlwaysOnSeen = false;
    // The grid paths of the running change are taken.
    bool mGridPathsTaken = false;
};
