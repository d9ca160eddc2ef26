// Blurs the image with a Gaussian kernel.
#include "model/ImageEffects/GaussianBlurEffect.h"

#include "model/PropertyKeys.h"

// Keeps the width and sigma of a blur as two separate undoable values and shows both in the
// description.
GaussianBlurEffect::GaussianBlurEffect() = default;

GaussianBlurEffect::~GaussianBlurEffect() = default;

double GaussianBlurEffect::width() const
{
    return mWidth;
}

void GaussianBlurEffect::setWidth(double width)
{
    setUndoable(this, mWidth, width, PropertyKey::width, QT_TR_NOOP("Width changed"));
}

double GaussianBlurEffect::sigma() const
{
    return mSigma;
}

void GaussianBlurEffect::setSigma(double sigma)
{
    setUndoable(this, mSigma, sigma, PropertyKey::sigma, QT_TR_NOOP("Sigma changed"));
}

QString GaussianBlurEffect::description() const
{
    // Width 3 and sigma 1.5 read "gaussian blur(3, 1.5)" after the class name; swapping the list
    // would swap the numbers.
    return describe(QStringLiteral("gaussian blur(%1, %2)"), {width(), sigma()});
}
