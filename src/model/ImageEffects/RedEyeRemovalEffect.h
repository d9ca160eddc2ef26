// Removes red eyes inside the marked areas of the picture.
#pragma once

#include "model/ImageEffects/BlitzEffect.h"
#include "model/ImageEffects/RedEye.h"

#include <QList>

class RedEyeRemovalEffect : public BlitzEffect
{
    Q_OBJECT
    Q_PROPERTY(QList<RedEye *> redEyes READ redEyes WRITE setRedEyes)

public:
    RedEyeRemovalEffect();
    ~RedEyeRemovalEffect() override;

    bool isScaleDependent() const override;

    virtual QList<RedEye *> redEyes() const;
    // Replaces the list by the given one, sharing it: no comparison, no notification, no undo
    // step, and the areas keep their parents.
    virtual void setRedEyes(const QList<RedEye *> &redEyes);

    // A new area of 0.05 x 0.05 in the middle of the picture with threshold 0.5, appended and
    // owned by the effect. No notification, no undo step.
    RedEye *addRedEye();
    // Removes the area from the list and destroys it; one that is not in the list is left alone.
    // No notification, no undo step.
    void removeRedEye(RedEye *eye);

    // The eye rectangle (fractions of the picture) in pixels of an image of `size`, unrounded.
    static QRectF pixelRect(const QRectF &eyeRect, const QSize &size);

    // Lowers the red of the reddish pixels inside the ellipse of each area, in list order. An
    // area that covers no whole pixel (empty or not finite) is skipped; areas are clipped to the
    // image.
    void apply(QImage &image, double scale) const override;
    // The class name, "::" and " RedEye(QRectF(x, y, width, height), threshold)" per area.
    QString description() const override;

    // The base operations, extended by the areas.
    ImageEffect *clone() const override;
    QByteArray valuesData() const override;
    bool isEqual(const ImageEffect *other) const override;
    // The base initialisation, then one area.
    void initDefaults() override;
    // The base reading, then the areas of every "redEyes" child element, in document order.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    // The base writing, then one "redEyes" element holding the areas, when there are any.
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    // Appends the area as a child of the effect, in the effect's thread.
    void adoptRedEye(RedEye *eye);

    QList<RedEye *> mRedEyes;
};
