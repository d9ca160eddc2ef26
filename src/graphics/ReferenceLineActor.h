// The editor scene's reference-line actor: the user's ruler guides of the current sheet's type,
// one `ReferenceLineGraphics` per line, drawn across the current sheet. It creates and deletes
// the graphics as lines come and go, places them on the sheet, and removes them all outside the
// single-sheet mode, in preview drawing mode and while the rulers are off. At most one guide is
// selected at a time.
#pragma once

#include "graphics/SceneActor.h"
#include "model/PropertyKeyType.h"

#include <QList>
#include <QVariant>

class PropertyObserver;
class ReferenceLineGraphics;

class ReferenceLineActor : public SceneActor
{
    Q_OBJECT

public:
    explicit ReferenceLineActor(GraphicsScene *scene);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Deletes every guide graphics.
    void removeAllReferenceLineGraphics();
    // Deselects every guide; the selection actor calls it whenever the item selection changes.
    void deselectAll();
    // A guide that became selected: every other one is deselected. Nothing for a null graphics or
    // `selected` false.
    void selectOnly(ReferenceLineGraphics *graphics, bool selected);

    // The guides, in creation order.
    QList<ReferenceLineGraphics *> referenceLineGraphics() const { return mReferenceLineGraphics; }
    // How often the guides were laid out since the actor was made.
    int calculationCount() const { return mCalculationCount; }

public slots:
    // Brings the guides in line with the current sheet's lines and places them; the reference-line
    // panel calls it after it moved a line.
    void onCalculateReferenceLines();

private slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);

private:
    QList<ReferenceLineGraphics *> mReferenceLineGraphics;
    int mCalculationCount = 0;
};
