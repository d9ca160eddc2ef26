// Property observation: finding the root, reporting changes and forwarding to the undo root.
#include "model/PropertyObserver.h"

#include "model/RootPropertyObserver.h"
#include "util/PropertyUndoCommand.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaMethod>
#include <QThread>
#include <QUndoCommand>

// Leads from any object up its chain of parents to the root observer and passes undo, macro and
// grouped-change calls on to it. Nearly every function starts with rootObserver, so an object
// outside a rooted tree can make the same calls: most then do nothing, while isUndoSuspended
// answers true and pushUndoCommand deletes its command. Changes are reported along the same chain,
// to the root or, without one, to the topmost observer. The root is looked up anew for each call,
// so paired calls such as suspendUndo and resumeUndo match only while the object stays in the same
// tree.
void PropertyObserver::unrootedPropertyDidChange(PropertyObserver *, PropertyKeyType, const QVariant &,
                                                 const QVariant &)
{
}

void PropertyObserver::connectToRoot() {}

RootPropertyObserver *PropertyObserver::rootObserver(const QObject *object)
{
    if (!object)
        return nullptr;
    // A root is an observer: an object that is none goes on with its parent.
    const PropertyObserver *current = qobject_cast<const PropertyObserver *>(object);
    if (!current)
        current = parentObserver(object);
    while (current) {
        // The static_cast relies on isRootObserver alone. A class that returned true without being
        // a RootPropertyObserver would make this cast undefined behaviour.
        if (current->isRootObserver())
            return static_cast<RootPropertyObserver *>(const_cast<PropertyObserver *>(current));
        // A parent that is no observer gives null and ends the walk, even if a root sits above it.
        // Only the starting object itself may be something else.
        current = parentObserver(current);
    }
    return nullptr;
}

PropertyObserver *PropertyObserver::parentObserver(const QObject *object)
{
    return object ? qobject_cast<PropertyObserver *>(object->parent()) : nullptr;
}

void PropertyObserver::setObserverParent(QObject *child, QObject *parent)
{
    // A null parent detaches the child, which then has no owner to delete it.
    if (child)
        child->setParent(parent);
}

void PropertyObserver::notifyPropertyDidChange(QObject *start, PropertyObserver *changed, PropertyKeyType key,
                                               const QVariant &oldValue, const QVariant &newValue)
{
    if (!start)
        return;
    PropertyObserver *topmost = qobject_cast<PropertyObserver *>(start);
    // As in rootObserver: only observers are asked whether they are the root.
    for (PropertyObserver *current = topmost ? topmost : parentObserver(start); current;) {
        if (current->isRootObserver()) {
            static_cast<RootPropertyObserver *>(current)->handlePropertyChange(changed, key, oldValue,
                                                                               newValue);
            // With a root the change is delivered once, to the root; unrootedPropertyDidChange is
            // not called as well.
            return;
        }
        // Remembers the last observer passed. For a chain of item, sheet and project without a
        // root, the project is the one told in the end.
        topmost = current;
        current = parentObserver(current);
    }
    // Null when neither the start nor its parent is an observer; the change is then dropped.
    if (topmost)
        topmost->unrootedPropertyDidChange(changed, key, oldValue, newValue);
}

void PropertyObserver::emitPropertyDidChange(QObject *object, PropertyObserver *changed, PropertyKeyType key,
                                             const QVariant &oldValue, const QVariant &newValue)
{
    RootPropertyObserver *root = rootObserver(object);
    if (!root)
        return;
    // The change is counted even while signals are suspended and nothing is emitted.
    root->countChange();
    if (root->mSignalSuspension == 0)
        root->emitChange(changed, key, oldValue, newValue);
}

bool PropertyObserver::isUndoSuspended(const QObject *object)
{
    const RootPropertyObserver *root = rootObserver(object);
    // True without a root makes storeUndoable write the value directly. With false it would push a
    // command that pushUndoCommand deletes, and the new value would be lost.
    return !root || root->isUndoSuspended();
}

void PropertyObserver::suspendUndo(QObject *object)
{
    if (RootPropertyObserver *root = rootObserver(object))
        root->suspendUndo();
}

RootPropertyObserver *PropertyObserver::resumeUndo(QObject *object)
{
    RootPropertyObserver *root = rootObserver(object);
    if (root)
        root->resumeUndo();
    return root;
}

void PropertyObserver::suspendChangeRecording(QObject *object)
{
    if (RootPropertyObserver *root = rootObserver(object))
        root->suspendChangeRecording();
}

void PropertyObserver::resumeChangeRecording(QObject *object)
{
    if (RootPropertyObserver *root = rootObserver(object))
        root->resumeChangeRecording();
}

void PropertyObserver::pushUndoCommand(QObject *object, QUndoCommand *command)
{
    if (RootPropertyObserver *root = rootObserver(object)) {
        root->pushUndoCommand(command);
        return;
    }
    qDebug() << "COMMAND DELETED";
    // The command was never executed, so its change does not happen. The caller gives up ownership
    // in both cases and must not use the pointer after this call.
    delete command;
}

void PropertyObserver::beginMacro(QObject *object, const QString &text)
{
    if (RootPropertyObserver *root = rootObserver(object))
        root->beginMacro(text);
}

void PropertyObserver::endMacro(QObject *object)
{
    if (RootPropertyObserver *root = rootObserver(object))
        root->endMacro();
}

void PropertyObserver::beginGroupedChange(QObject *object, const QString &text, QObject *target,
                                          const char *flagProperty)
{
    if (RootPropertyObserver *root = rootObserver(object))
        root->beginGroupedChange(text, target, flagProperty);
}

bool PropertyObserver::deferWhileGroupedChange(QObject *object, std::function<void()> work)
{
    RootPropertyObserver *root = rootObserver(object);
    // On this path the work is neither run nor kept, so the caller has to do it itself.
    if (!root || !root->isGroupedChangeOpen())
        return false;
    root->runAfterGroupedChange(object, std::move(work));
    return true;
}

void PropertyObserver::endGroupedChange(QObject *object)
{
    if (RootPropertyObserver *root = rootObserver(object))
        root->endGroupedChange();
}

void PropertyObserver::revertGroupedChange(QObject *object)
{
    if (RootPropertyObserver *root = rootObserver(object))
        root->revertGroupedChange();
}

bool PropertyObserver::isGroupedChangeOpen(const QObject *object)
{
    const RootPropertyObserver *root = rootObserver(object);
    return root && root->isGroupedChangeOpen();
}

void PropertyObserver::observeRoot(QObject *observer, const QObject *guard)
{
    // The guard is only tested for null; nothing is connected to it.
    if (!observer || !guard)
        return;
    RootPropertyObserver *root = rootObserver(observer);
    if (!root)
        return;
    // Normalised because indexOfSlot compares signatures as text, and static so that this is done
    // only once.
    static const QByteArray slotSignature = QMetaObject::normalizedSignature(
        "onPropertyDidChange(PropertyObserver*,PropertyKeyType,QVariant,QVariant)");
    // The slot is found by name at run time, so observers need no common base class. It must be
    // declared as a slot, or the meta-object does not list it.
    const int slotIndex = observer->metaObject()->indexOfSlot(slotSignature.constData());
    if (slotIndex < 0) {
        qWarning() << "PropertyObserver::observeRoot - no slot onPropertyDidChange on"
                   << observer->metaObject()->className();
        return;
    }
    const QMetaMethod signal = QMetaMethod::fromSignal(&PropertyObserver::propertyDidChange);
    // The combined flags are an integer and need the conversion back to ConnectionType.
    // UniqueConnection makes a repeated call harmless; without it the slot would run twice for
    // each change.
    QObject::connect(root, signal, observer, observer->metaObject()->method(slotIndex),
                     Qt::ConnectionType(Qt::AutoConnection | Qt::UniqueConnection));
}

void PropertyObserver::moveToApplicationThread(QObject *object)
{
    const QCoreApplication *app = QCoreApplication::instance();
    // Qt lets an object be pushed only from the thread it lives in, never pulled from another,
    // hence the last condition. An object of a third thread stays where it is.
    if (object && app && object->thread() != app->thread() && object->thread() == QThread::currentThread())
        object->moveToThread(app->thread());
}

void PropertyObserver::pushPropertyUndoCommand(PropertyObserver *object, PropertyKeyType key,
                                               const QVariant &oldValue, const QVariant &newValue,
                                               const QString &text)
{
    // The new command belongs to pushUndoCommand from here on, which hands it to the root or
    // deletes it.
    pushUndoCommand(object, new PropertyUndoCommand(object, key, oldValue, newValue, text));
}
