// Image effect container: deep copies, appending and the effects hash.
#include "model/ImageEffects/ImageEffectContainer.h"

#include "util/Utilities.h"

#include "model/ImageEffects/ImageEffect.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// Model objects belong to the GUI thread, also when background work creates them.
void moveToApplicationThread(QObject *object)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (app && object->thread() != app->thread() && object->thread() == QThread::currentThread())
        object->moveToThread(app->thread());
}

} // namespace

ImageEffectContainer::ImageEffectContainer() = default;

ImageEffectContainer::ImageEffectContainer(const ImageEffectContainer &other) : QObject()
{
    moveToApplicationThread(this);
    for (const ImageEffect *effect : other.mEffects)
        adopt(effect->clone());
}

ImageEffectContainer::~ImageEffectContainer() = default;

QList<ImageEffect *> ImageEffectContainer::effects() const
{
    return mEffects;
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
    effect->setParent(this);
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
