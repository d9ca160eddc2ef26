// Image box style: the style effects and their undoable setter.
#include "model/DefaultImageItemStyle.h"

#include "model/ImageEffects/ImageEffect.h"
#include "model/PropertyKeys.h"
#include "util/PropertyUndoCommand.h"

// Keeps the effects of an image box style in one container held by value. A change either replaces
// the container directly and reports it, while undo is suspended, or goes through an undo command.
// The container is moved to the application thread after defaults and after reading, and is
// parented to the style once the style is connected.
DefaultImageItemStyle::DefaultImageItemStyle() = default;

DefaultImageItemStyle::~DefaultImageItemStyle() = default;

const ImageEffectContainer &DefaultImageItemStyle::imageStyleEffects() const
{
    return mImageStyleEffects;
}

void DefaultImageItemStyle::setImageStyleEffects(const ImageEffectContainer &effects)
{
    if (!mImageStyleEffects.differsFrom(effects))
        return;
    if (isUndoSuspended(this)) {
        // The copy has to be taken before the assignment, which overwrites the only other holder
        // of the old effects.
        const ImageEffectContainer previous(mImageStyleEffects);
        mImageStyleEffects = effects;
        notifyPropertyDidChange(this, this, PropertyKey::imageStyleEffects, QVariant::fromValue(previous),
                                QVariant::fromValue(effects));
        return;
    }
    pushUndoCommand(this, new PropertyUndoCommand(
                              this, PropertyKey::imageStyleEffects, QVariant::fromValue(mImageStyleEffects),
                              QVariant::fromValue(effects), tr("Image Style effects changed")));
}

void DefaultImageItemStyle::adoptEffectContainer()
{
    moveToApplicationThread(&mImageStyleEffects);
    // Qt allows a parent only within the same thread and does not move an object that has one, so
    // the move comes first and the threads are compared before parenting.
    if (mImageStyleEffects.parent() != this && mImageStyleEffects.thread() == thread())
        setObserverParent(&mImageStyleEffects, this);
}

void DefaultImageItemStyle::connectToRoot()
{
    adoptEffectContainer();
    DefaultItemStyle::connectToRoot();
}

void DefaultImageItemStyle::initDefaults()
{
    DefaultItemStyle::initDefaults();
    moveToApplicationThread(&mImageStyleEffects);
}

void DefaultImageItemStyle::initFromNode(const QDomElement &element, SaveMode mode)
{
    DefaultItemStyle::initFromNode(element, mode);
    moveToApplicationThread(&mImageStyleEffects);
}

void DefaultImageItemStyle::saveToNode(XmlElement &element, SaveMode mode)
{
    DefaultItemStyle::saveToNode(element, mode);
    for (ImageEffect *effect : mImageStyleEffects.effects())
        saveToChildElement(effect, element, mode);
}

bool DefaultImageItemStyle::appendInitFromNodeStorableChild(Storable *child)
{
    if (auto *effect = dynamic_cast<ImageEffect *>(child)) {
        mImageStyleEffects.addEffect(effect);
        return true;
    }
    // Only shape paths are passed on to the box style; other children are refused with false
    // without asking it.
    if (dynamic_cast<ShapePath *>(child))
        return DefaultItemStyle::appendInitFromNodeStorableChild(child);
    return false;
}
