// The ordered, named list of image effects applied to one image. Used as a value: copies clone
// every effect, assignment takes over clones, and it can travel in a QVariant. The container owns
// its effects and tells about every change of its list or of an effect inside it with changed().
#pragma once

#include "model/PropertyObserver.h"

#include <QList>
#include <QMetaType>
#include <QString>

class ImageEffect;

class ImageEffectContainer : public PropertyObserver
{
    Q_OBJECT

public:
    ImageEffectContainer();
    ImageEffectContainer(bool builtIn, const QString &name);
    // Takes the flag and the name, then clones of the other's effects; no parent.
    ImageEffectContainer(const ImageEffectContainer &other);
    ~ImageEffectContainer() override;

    // When the containers differ (operator!=): takes over clones of the other's effects, then its
    // flag and name, and emits changed() once. Otherwise nothing changes and nothing is emitted.
    ImageEffectContainer &operator=(const ImageEffectContainer &other);
    // Same number of effects, each equal to the one at its place (not compared when this
    // container is named "Custom"), and the same name. The built-in flag is not compared.
    bool operator==(const ImageEffectContainer &other) const;
    // A different number of effects, an unequal pair of effects, or a different name.
    bool operator!=(const ImageEffectContainer &other) const;
    bool differsFrom(const ImageEffectContainer &other) const;

    QList<ImageEffect *> effects() const;
    bool isBuiltIn() const;
    QString name() const;
    // Emits nothing.
    void setName(const QString &name);
    // Replaces the list by clones of the source effects; the replaced effects stay children of
    // the container until it is destroyed. Emits nothing.
    void setEffects(const QList<ImageEffect *> &source);
    // Appends `effect` and takes ownership of it.
    void addEffect(ImageEffect *effect);
    // Identity of the rendered look: the MD5 hex digest over the class name and values of
    // every enabled effect in order; empty when no effect is enabled.
    QString effectsHash() const;

    // A change of a contained effect while no root lies above the container.
    void unrootedPropertyDidChange(PropertyObserver *property, PropertyKeyType key, const QVariant &oldValue,
                                   const QVariant &newValue) override;

signals:
    void changed();

private:
    void adopt(ImageEffect *effect);

    QList<ImageEffect *> mEffects;
    bool mBuiltIn = false;
    QString mName;
};

Q_DECLARE_METATYPE(ImageEffectContainer)
