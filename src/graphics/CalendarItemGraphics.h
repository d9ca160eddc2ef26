// The graphics of a calendar page's month grid. The calendar's style paints the grid; these
// graphics decide when: never without a grid style or while the view animates, directly in
// render scenes and in the single-sheet and effect modes, and in the page overview through a
// bitmap of the on-screen size (at most 4000 pixels a side), rendered again only when that size,
// the calendar, the style or the theme pack changes.
#pragma once

#include "graphics/ItemGraphics.h"

#include <QPixmap>

class CalendarItem;

class CalendarItemGraphics : public ItemGraphics
{
    Q_OBJECT

public:
    CalendarItemGraphics(CalendarItem *item, GraphicsScene *scene, QGraphicsItem *parent = nullptr);

    // The overview's bitmap; null when it must be rendered again.
    QPixmap cachedPixmap() const { return mCachedPixmap; }
    // The bitmap size for an item of `deviceSize` on the device whose scene rectangle has
    // `sceneSize`: fitted into the device size capped at 4000 a side.
    static QSize overviewPixmapSize(const QSizeF &sceneSize, const QSizeF &deviceSize);

    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue) override;
    void onThempackChanged();

private:
    void forgetPixmap();

    QPixmap mCachedPixmap;
};
