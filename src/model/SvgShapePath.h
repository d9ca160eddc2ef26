// An outline of the shape library: the outline of an SVG file in the shape folder, scaled to the
// item's rectangle. The files' outlines are read once per process and shared.
#pragma once

#include "model/ShapePath.h"

#include <QString>

class SvgShapePath : public ShapePath
{
    Q_OBJECT

public:
    SvgShapePath();
    explicit SvgShapePath(const QString &shapeId);
    ~SvgShapePath() override;

    QString shapeId() const override;
    // The library outline of the shape id (bounding box at (0, 0)); empty when the id names no
    // shape resource or its file has no usable outline. Any thread.
    QPainterPath svgPath() const;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    // Test seam: called with the file path before a library file is read.
    static void setFileReadHookForTesting(void (*hook)(const QString &));

protected:
    QPainterPath buildPath(const QSizeF &size, const QList<QPointF> &points) const override;

private:
    QString mShapeId;
};
