// Red-eye removal: its areas, and the base operations extended by them.
#include "model/ImageEffects/RedEyeRemovalEffect.h"

#include <QDataStream>
#include <QIODevice>

RedEyeRemovalEffect::RedEyeRemovalEffect() = default;

RedEyeRemovalEffect::~RedEyeRemovalEffect() = default;

QList<RedEye *> RedEyeRemovalEffect::redEyes() const
{
    return mRedEyes;
}

void RedEyeRemovalEffect::setRedEyes(const QList<RedEye *> &redEyes)
{
    mRedEyes = redEyes;
}

RedEye *RedEyeRemovalEffect::addRedEye()
{
    auto *eye = new RedEye;
    eye->setup(QRectF(0.475, 0.475, 0.05, 0.05), 0.5);
    // An effect initialised by background work already lives in the application's thread.
    if (eye->thread() != thread())
        eye->moveToThread(thread());
    setObserverParent(eye, this);
    mRedEyes.append(eye);
    return eye;
}

ImageEffect *RedEyeRemovalEffect::clone() const
{
    auto *effect = qobject_cast<RedEyeRemovalEffect *>(ImageEffect::clone());
    if (!effect)
        return nullptr;
    for (const RedEye *eye : mRedEyes) {
        if (!eye)
            continue;
        auto *copy = new RedEye;
        copy->setup(eye->eyeRect(), eye->threshold());
        if (copy->thread() != effect->thread())
            copy->moveToThread(effect->thread());
        setObserverParent(copy, effect);
        effect->mRedEyes.append(copy);
    }
    return effect;
}

QByteArray RedEyeRemovalEffect::valuesData() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << ImageEffect::valuesData() << qint64(mRedEyes.size());
    for (const RedEye *eye : mRedEyes) {
        const QRectF rect = eye ? eye->eyeRect() : QRectF();
        stream << rect.x() << rect.y() << rect.width() << rect.height() << (eye ? eye->threshold() : 0.0);
    }
    return data;
}

bool RedEyeRemovalEffect::isEqual(const ImageEffect *other) const
{
    if (!ImageEffect::isEqual(other))
        return false;
    const auto *effect = qobject_cast<const RedEyeRemovalEffect *>(other);
    if (!effect || effect->mRedEyes.size() != mRedEyes.size())
        return false;
    for (qsizetype i = 0; i < mRedEyes.size(); ++i) {
        const RedEye *a = mRedEyes.at(i);
        const RedEye *b = effect->mRedEyes.at(i);
        if (!a || !b) {
            if (a != b)
                return false;
            continue;
        }
        if (a->threshold() != b->threshold() || !(a->eyeRect() == b->eyeRect()))
            return false;
    }
    return true;
}

void RedEyeRemovalEffect::initDefaults()
{
    ImageEffect::initDefaults();
    addRedEye();
}

bool RedEyeRemovalEffect::isScaleDependent() const
{
    return true;
}
