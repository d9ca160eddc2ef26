// An image style that frames the photo with a border picture from the border resources.
#pragma once

#include "model/DefaultImageItemStyle.h"

#include <QRectF>
#include <QString>

class StretchImageDefinition;

class BorderImageItemStyle : public DefaultImageItemStyle
{
    Q_OBJECT
    Q_PROPERTY(QString borderId READ borderId WRITE setBorderId)

public:
    BorderImageItemStyle();
    ~BorderImageItemStyle() override;

    virtual QString borderId() const;
    // Undoable ("StyleGroup changed").
    virtual void setBorderId(const QString &id);
    // The image style's defaults, then the border id without undo.
    virtual void initWithBorderId(const QString &id);

    // The photo inside the frame, the border picture over the item rectangle (stretched; in the
    // editor from the pixmap cache, a photo strip three quarters of a device pixel larger on
    // each side), then the hints. A border that names no resource is logged and the box is
    // painted as a plain image box, so the photo never goes missing from a page.
    void paint(PaintContext &context) override;
    // Intersects the painter's clip with `rectangle` (the frame's inner rectangle when empty);
    // no clip when the border geometry fails.
    void adjustClip(PaintContext &context, const QRectF &rectangle) const;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

protected:
    // The border resource and the item rectangle; false when either is missing or empty.
    bool borderGeometry(const StretchImageDefinition **definition, QRectF *rectangle) const;
    static QRectF innerRect(const StretchImageDefinition *definition, const QRectF &rectangle);

    QString mBorderId;
};
