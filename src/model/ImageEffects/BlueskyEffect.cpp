// Lays a blue sky gradient over the top of the image.
#include "model/ImageEffects/BlueskyEffect.h"

#include "model/ImageEffects/PixelHelpers.h"
#include "model/PropertyKeys.h"

#include <QColor>
#include <QEasingCurve>
#include <QLinearGradient>
#include <QPainter>
#include <QRectF>

#include <cmath>

BlueskyEffect::BlueskyEffect() = default;

BlueskyEffect::~BlueskyEffect() = default;

double BlueskyEffect::opacity() const
{
    return mOpacity;
}

void BlueskyEffect::setOpacity(double opacity)
{
    setUndoable(this, mOpacity, opacity, PropertyKey::opacity, QT_TR_NOOP("Opacity changed"));
}

double BlueskyEffect::position() const
{
    return mPosition;
}

void BlueskyEffect::setPosition(double position)
{
    setUndoable(this, mPosition, position, PropertyKey::position, QT_TR_NOOP("Position changed"));
}

double BlueskyEffect::transition() const
{
    return mTransition;
}

void BlueskyEffect::setTransition(double transition)
{
    setUndoable(this, mTransition, transition, PropertyKey::transition, QT_TR_NOOP("Transition changed"));
}

bool BlueskyEffect::isScaleDependent() const
{
    return true;
}

QString BlueskyEffect::description() const
{
    return describe(QStringLiteral("opacity=%1 position=%2 transition=%3"),
                    {opacity(), position(), transition()});
}

void BlueskyEffect::apply(QImage &image, double) const
{
    if (!PixelHelpers::ensure32Bit(image))
        return;
    const double o = opacity() / 100.0;
    const double p = position() / 100.0;
    const double t = transition() / 100.0;
    const double height = image.height();
    const QRectF whole(0, 0, image.width(), height);
    const double horizon = height * p;
    const double band = height * 0.5 * t;
    QRectF top = whole;
    top.setBottom(horizon - band / 2);
    const double alpha = o * 255.0;
    QColor sky(0, 159, 227, alpha >= 0 && alpha <= 255 ? int(alpha) : (alpha > 255 ? 255 : 0));
    // A transparent colour multiplies nothing; painting it would only round the pixels of an
    // image with alpha through the painter's premultiplied form.
    if (sky.alpha() == 0 || !std::isfinite(horizon) || !std::isfinite(band))
        return;

    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    if (band != 0) {
        QEasingCurve curve(QEasingCurve::InOutQuad);
        curve.setPeriod(1);
        QLinearGradient gradient(QPointF(0, horizon - band / 2), QPointF(0, horizon + band / 2));
        // Each stop takes the alpha of the one before, lowered by the curve.
        QColor stop = sky;
        for (int i = 0; i <= 20; ++i) {
            const double s = i / 20.0;
            stop.setAlphaF(float(stop.alphaF() * (1.0 - curve.valueForProgress(s))));
            gradient.setColorAt(s, stop);
        }
        painter.fillRect(whole, gradient);
    } else if (!top.isEmpty()) {
        // Below the horizon the colour is transparent: that part stays as it is.
        painter.fillRect(top, sky);
    }
    painter.end();
}
