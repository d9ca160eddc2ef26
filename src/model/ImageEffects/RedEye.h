// One red-eye area of a red-eye removal: an eye rectangle relative to the picture (0..1 on both
// axes) and the threshold of the correction.
#pragma once

#include "core/Storable.h"
#include "model/PropertyObserver.h"

#include <QRectF>

class RedEye : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(QRectF eyeRect READ eyeRect WRITE setEyeRect)
    Q_PROPERTY(double threshold READ threshold WRITE setThreshold)

public:
    RedEye();
    ~RedEye() override;

    virtual QRectF eyeRect() const;
    // Undoable ("Eye rectangle changed"); compared with the toolkit's fuzzy rectangle equality.
    virtual void setEyeRect(const QRectF &rect);
    virtual double threshold() const;
    // Undoable ("Threshold changed").
    virtual void setThreshold(double threshold);
    // Stores both values without notification or undo step.
    virtual void setup(const QRectF &rect, double threshold);

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    QRectF mEyeRect;
    double mThreshold = 0.0;
};
