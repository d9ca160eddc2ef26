// Lays a blue sky gradient over the top of the image.
#pragma once

#include "model/ImageEffects/BlitzEffect.h"

class BlueskyEffect : public BlitzEffect
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(double position READ position WRITE setPosition)
    Q_PROPERTY(double transition READ transition WRITE setTransition)

public:
    BlueskyEffect();
    ~BlueskyEffect() override;

    QString description() const override;

    bool isScaleDependent() const override;

    // Undoable; values are compared exactly and stored as given.
    virtual double opacity() const;
    virtual void setOpacity(double opacity);
    virtual double position() const;
    virtual void setPosition(double position);
    virtual double transition() const;
    virtual void setTransition(double transition);

private:
    double mOpacity = 0.0;
    double mPosition = 0.0;
    double mTransition = 0.0;
};
