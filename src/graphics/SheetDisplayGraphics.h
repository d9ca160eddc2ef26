// The single-sheet layer: it shows the orbit of the project's current sheet, scaled to fit the
// viewport (less a margin for the page's controls) and grown by the zoom. Only the current orbit
// is in the scene: taking another one takes the previous one out.
#pragma once

#include "graphics/DisplayGraphics.h"

#include <QObject>

class SheetOrbit;

class SheetDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit SheetDisplayGraphics(GraphicsScene *scene);

    // Margins around the sheet in the editor: 25 left and right, 30 above, 50 below.
    static constexpr double kLeftMargin = 25;
    static constexpr double kTopMargin = 30;

    // The size `sheet` takes in a viewport at a zoom: fitted into the viewport less 100 (less
    // 50 in preview drawing mode), keeping its aspect ratio, times the zoom (below 1, or not a
    // number, counts as 1). Empty for an empty sheet or a viewport without room.
    static QSizeF fittedSize(const QSizeF &sheet, const QSize &viewport, double zoom, bool preview);

    void layout(const QSize &viewport, double zoom) override;

    SheetOrbit *currentOrbit() const { return mCurrentOrbit; }
    // Forgets the current orbit (its sheet is being removed).
    void resetCurrentOrbit() { mCurrentOrbit = nullptr; }

private:
    SheetOrbit *mCurrentOrbit = nullptr;
};
