// Image box style: the style effects and their undoable setter.
#include "model/DefaultImageItemStyle.h"

#include "model/PropertyKeys.h"
#include "util/PropertyUndoCommand.h"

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
