// An ordered list of image effects applied to one image. The container owns its effects;
// a copy owns clones of them.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class ImageEffect;

class ImageEffectContainer : public QObject
{
    Q_OBJECT

public:
    ImageEffectContainer();
    ImageEffectContainer(const ImageEffectContainer &other);
    ImageEffectContainer &operator=(const ImageEffectContainer &other) = delete;
    ~ImageEffectContainer() override;

    QList<ImageEffect *> effects() const;
    // Appends `effect` and takes ownership of it.
    void addEffect(ImageEffect *effect);
    // Identity of the rendered look: the MD5 hex digest over the class name and values of
    // every enabled effect in order; empty when no effect is enabled.
    QString effectsHash() const;

private:
    void adopt(ImageEffect *effect);

    QList<ImageEffect *> mEffects;
};
