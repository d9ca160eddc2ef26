// Shows the edges of the image.
#pragma once

#include "model/ImageEffects/ImageEffect.h"

class EdgeEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double radius READ radius WRITE setRadius)

public:
    EdgeEffect();
    ~EdgeEffect() override;

    QString description() const override;

    // Undoable; values are compared exactly and stored as given.
    virtual double radius() const;
    virtual void setRadius(double radius);

private:
    double mRadius = 0.0;
};
