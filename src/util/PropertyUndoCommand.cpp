// Undo step of one declared property change.
#include "util/PropertyUndoCommand.h"

#include "model/PropertyObserver.h"
#include "util/LogText.h"

#include <QDebug>
#include <QMetaObject>
#include <QMetaProperty>

PropertyUndoCommand::PropertyUndoCommand(QObject *object, PropertyKeyType key, const QVariant &oldValue,
                                         const QVariant &newValue, const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent), mObject(object), mKey(key), mOldValue(oldValue), mNewValue(newValue)
{
}

namespace {

// The step whose undo or later redo is writing its property just now (innermost first).
thread_local const PropertyUndoCommand *replaying = nullptr;

class ReplayScope
{
public:
    ReplayScope(const PropertyUndoCommand *command, bool replay) : mOuter(replaying)
    {
        if (replay)
            replaying = command;
    }
    ~ReplayScope() { replaying = mOuter; }

private:
    const PropertyUndoCommand *const mOuter;
};

} // namespace

bool PropertyUndoCommand::isReplaying(const QObject *object, PropertyKeyType key)
{
    return replaying && replaying->mObject.data() == object && replaying->mKey == key;
}

void PropertyUndoCommand::redo()
{
    const ReplayScope scope(this, mApplied);
    mApplied = true;
    apply("PropertyUndoCommand::redo", "redoing ", mOldValue, mNewValue);
}

void PropertyUndoCommand::undo()
{
    const ReplayScope scope(this, true);
    apply("PropertyUndoCommand::undo", "undoing ", mNewValue, mOldValue);
}

void PropertyUndoCommand::apply(const char *origin, const char *verb, const QVariant &from,
                                const QVariant &to)
{
    QObject *object = mObject.data();
    if (!object) {
        qWarning().nospace() << origin << " - the object of " << mKey << " no longer exists";
        return;
    }
    if (!isDeclaredProperty(object, mKey)) {
        qWarning().nospace() << origin << " - " << object->metaObject()->className()
                             << " declares no property " << mKey;
        return;
    }
    PropertyObserver::suspendUndo(object);
    LogText::infoPropertyChange(verb, mKey, from, to);
    writeProperty(object, mKey, to, origin);
    PropertyObserver::resumeUndo(object);
}

bool PropertyUndoCommand::isDeclaredProperty(const QObject *object, PropertyKeyType key)
{
    return object && !key.isNull() && object->metaObject()->indexOfProperty(key.name()) >= 0;
}

bool PropertyUndoCommand::writeProperty(QObject *object, PropertyKeyType key, const QVariant &value,
                                        const char *origin)
{
    if (!object)
        return false;
    if (!isDeclaredProperty(object, key)) {
        qWarning().nospace() << origin << " - " << object->metaObject()->className()
                             << " declares no property " << key;
        return false;
    }
    if (!object->setProperty(key.name(), value)) {
        qWarning().nospace() << origin << " - could not set " << key << " of "
                             << object->metaObject()->className() << " to " << LogText::ofVariant(value);
        return false;
    }
    return true;
}
