// The small tool bar that the overview shows in the view over the selected (or, with nothing
// selected, the hovered) tile: open the sheet, show the photos, show the details and delete the
// page. Its buttons act queued, so deleting the page removes the widget outside its own click.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class PreviewSheetGraphics;

class SheetWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    // Distance between the widget and the tile's top edge.
    static constexpr int kOffset = 5;

    SheetWidget(PreviewSheetGraphics *tile, bool enabled, QWidget *parent);

    // Centred above the tile's top edge (overlapping it in the first row), kept inside the view.
    void updatePosition();

private slots:
    void onExpand();
    void onShowImages();
    void onShowDetails();
    void onRemoveSheet();

private:
    QPointer<PreviewSheetGraphics> mPreviewSheet;
};
