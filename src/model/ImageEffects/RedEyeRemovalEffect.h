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

    // The base operations, extended by the areas.
    ImageEffect *clone() const override;
    QByteArray valuesData() const override;
    bool isEqual(const ImageEffect *other) const override;
    // The base initialisation, then one area.
    void initDefaults() override;

private:
    QList<RedEye *> mRedEyes;
};
