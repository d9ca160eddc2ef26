// The loading page of the table and grid pages: a view of its own scene with a turning progress
// indicator in the middle. It keeps turning; the page is only seen while it is shown.
#pragma once

#include "graphics/AutoScrollGraphicsView.h"

class ProgressIndicator;
class QGraphicsRectItem;
class QGraphicsScene;

class LoadingGraphicsView : public AutoScrollGraphicsView
{
    Q_OBJECT

public:
    explicit LoadingGraphicsView(QWidget *parent = nullptr);

    ProgressIndicator *indicator() const { return mIndicator; }

private:
    QGraphicsScene *mScene = nullptr;
    QGraphicsRectItem *mItem = nullptr;
    ProgressIndicator *mIndicator = nullptr;
};
