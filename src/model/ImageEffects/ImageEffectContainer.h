// The ordered, named list of image effects applied to one image. Used as a value: copies clone
// every effect, assignment takes over clones, and it can travel in a QVariant. The container owns
// its effects and tells about every change of its list or of an effect inside it with changed().
#pragma once

#include "model/PropertyObserver.h"

#include <QList>
#include <QMetaType>
#include <QPair>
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
    // The list changes. Below an undo root (with undo active) each is one undo step
    // (ImageEffectListModifyUndoCommand), which makes the change through the same operation with
    // undo suspended; otherwise the list changes at once and changed() is emitted once. An empty
    // list of pairs changes nothing and emits nothing.
    //
    // Appends `effect` and takes ownership of it.
    void addEffect(ImageEffect *effect);
    void appendEffects(const QList<ImageEffect *> &effects);
    // The effects at `index`, `index` + 1, ...
    void insertEffectsAt(int index, const QList<ImageEffect *> &effects);
    // Each effect at its index in the list as it stands at that moment (an index beyond the end
    // appends); the container becomes the parent. Null effects are left out.
    void insertEffects(const QList<QPair<int, ImageEffect *>> &effects);
    void removeEffect(ImageEffect *effect);
    // Pairs of the effects' current indexes, then removeEffects.
    void removeEffectList(const QList<ImageEffect *> &effects);
    // Every occurrence of each effect goes out of the list and loses its parent; the effect is not
    // deleted: the caller (or the undo step) owns it now. An effect that is not in the list changes
    // nothing, though changed() is still emitted (below a root it records no step).
    void removeEffects(const QList<QPair<int, ImageEffect *>> &effects);
    // Each effect from its current place to its target index. With `reverse`, the pairs that move
    // the effects back are put in front of it, the last move first. Effects not in the list are
    // left out.
    void moveEffects(const QList<QPair<int, ImageEffect *>> &effects,
                     QList<QPair<int, ImageEffect *>> *reverse = nullptr);
    // Identity of the rendered look: the MD5 hex digest over the class name and values of
    // every enabled effect in order; empty when no effect is enabled.
    QString effectsHash() const;

    // A change of a contained effect while no root lies above the container.
    void unrootedPropertyDidChange(PropertyObserver *property, PropertyKeyType key, const QVariant &oldValue,
                                   const QVariant &newValue) override;

signals:
    void changed();

private:
    void adopt(ImageEffect *effect, qsizetype index);
    // Pushes the step of the change when an undo root records it (none when a removal or move
    // names no effect of the list); false when the change is made here at once.
    bool pushListStep(const QList<QPair<int, ImageEffect *>> &effects, int action);

    QList<ImageEffect *> mEffects;
    bool mBuiltIn = false;
    QString mName;
};

Q_DECLARE_METATYPE(ImageEffectContainer)
