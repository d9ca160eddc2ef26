// Border picture style: the border id and its undoable setter.
#include "model/BorderImageItemStyle.h"

#include "model/PropertyKeys.h"

BorderImageItemStyle::BorderImageItemStyle() = default;

BorderImageItemStyle::~BorderImageItemStyle() = default;

QString BorderImageItemStyle::borderId() const
{
    return mBorderId;
}

void BorderImageItemStyle::setBorderId(const QString &id)
{
    setUndoable(this, mBorderId, id, PropertyKey::borderId, QT_TR_NOOP("StyleGroup changed"));
}
