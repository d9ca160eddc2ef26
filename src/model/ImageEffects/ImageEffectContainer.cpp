// Image effect container: deep copies, assignment, comparison and the effects hash.
#include "model/ImageEffects/ImageEffectContainer.h"

#include "util/Utilities.h"

#include "model/ImageEffects/ImageEffect.h"

namespace {

const QString kCustomName = QStringLiteral("Custom");

bool sameEffects(const QList<ImageEffect *> &a, const QList<ImageEffect *> &b)
{
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i) && !(a.at(i) && a.at(i)->isEqual(b.at(i))))
            return false;
    }
    return true;
}

} // namespace

ImageEffectContainer::ImageEffectContainer() = default;

ImageEffectContainer::ImageEffectContainer(bool builtIn, const QString &name) : mBuiltIn(builtIn), mName(name)
{
}

ImageEffectContainer::ImageEffectContainer(const ImageEffectContainer &other)
    : PropertyObserver(), mBuiltIn(other.mBuiltIn), mName(other.mName)
{
    setEffects(other.mEffects);
}

ImageEffectContainer::~ImageEffectContainer() = default;

ImageEffectContainer &ImageEffectContainer::operator=(const ImageEffectContainer &other)
{
    if (this == &other || !differsFrom(other))
        return *this;
    setEffects(other.mEffects);
    mBuiltIn = other.mBuiltIn;
    mName = other.mName;
    emit changed();
    return *this;
}

bool ImageEffectContainer::operator==(const ImageEffectContainer &other) const
{
    if (mEffects.size() != other.mEffects.size())
        return false;
    if (mName != kCustomName && !sameEffects(mEffects, other.mEffects))
        return false;
    return mName == other.mName;
}

bool ImageEffectContainer::operator!=(const ImageEffectContainer &other) const
{
    if (mEffects.size() != other.mEffects.size())
        return true;
    if (!sameEffects(mEffects, other.mEffects))
        return true;
    return mName != other.mName;
}

bool ImageEffectContainer::differsFrom(const ImageEffectContainer &other) const
{
    return *this != other;
}

QList<ImageEffect *> ImageEffectContainer::effects() const
{
    return mEffects;
}

bool ImageEffectContainer::isBuiltIn() const
{
    return mBuiltIn;
}

QString ImageEffectContainer::name() const
{
    return mName;
}

void ImageEffectContainer::setName(const QString &name)
{
    mName = name;
}

void ImageEffectContainer::setEffects(const QList<ImageEffect *> &source)
{
    // The source may be this container's own list: work on a copy of it.
    const QList<ImageEffect *> effects = source;
    moveToApplicationThread(this);
    mEffects.clear();
    for (const ImageEffect *effect : effects) {
        if (ImageEffect *clone = effect ? effect->clone() : nullptr)
            adopt(clone);
    }
}

void ImageEffectContainer::addEffect(ImageEffect *effect)
{
    if (!effect)
        return;
    moveToApplicationThread(this);
    adopt(effect);
}

void ImageEffectContainer::adopt(ImageEffect *effect)
{
    moveToApplicationThread(effect);
    setObserverParent(effect, this);
    mEffects.append(effect);
}

QString ImageEffectContainer::effectsHash() const
{
    QByteArray data;
    for (const ImageEffect *effect : mEffects) {
        if (!effect->enabled())
            continue;
        data += effect->className().toLocal8Bit();
        data += effect->valuesData();
    }
    if (data.isEmpty())
        return QString();
    return md5Hex(data);
}

void ImageEffectContainer::unrootedPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &,
                                                     const QVariant &)
{
    emit changed();
}
