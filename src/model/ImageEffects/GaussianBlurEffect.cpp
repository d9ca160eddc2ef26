// Blurs the image with a Gaussian kernel.
#include "model/ImageEffects/GaussianBlurEffect.h"

#include "model/PropertyKeys.h"
#include "util/MagickModule.h"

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
    return describe(QStringLiteral("gaussian blur(%1, %2)"), {width(), sigma()});
}

bool GaussianBlurEffect::apply(Magick::Image &image, double) const
{
    return runMagickOperation([&](const MagickModule &magick, std::string *error) {
        return magick.gaussianBlur(&image, width(), sigma(), error);
    });
}
