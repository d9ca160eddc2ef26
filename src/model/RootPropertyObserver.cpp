// Undo root: undo stack, macros, grouped changes and the suspensions.
#include "model/RootPropertyObserver.h"

#include "util/LogText.h"
#include "util/PropertyUndoCommand.h"

#include <QCoreApplication>
#include <QDebug>
#include <QThread>
#include <QUndoStack>

#include <utility>

// Receives property changes at the root, counts them, passes them on as one signal and keeps the
// stack that makes them undoable. Changes enter through handlePropertyChange and are merely
// counted until createUndoStack has run. Between beginGroupedChange and endGroupedChange the first
// old value of each recorded property is remembered; the end restores those values, then sets the
// final ones again inside one macro. Separate counters suspend undo, recording and signals, and
// each suspend needs its own resume.
RootPropertyObserver::~RootPropertyObserver()
{
    // A stack created while the root lived outside the GUI thread could not become its child.
    if (mOwnsDetachedStack && mUndoStack) {
        if (mUndoStack->thread() == QThread::currentThread())
            delete mUndoStack;
        else
            mUndoStack->deleteLater();
    }
}

void RootPropertyObserver::createUndoStack()
{
    if (mUndoStack) {
        qWarning() << "RootPropertyObserver::createUndoStack - the undo stack exists already";
        return;
    }
    auto *stack = new QUndoStack;
    // Without an application object there is no GUI thread to ask for, so the root's own thread is
    // used.
    QThread *guiThread = QCoreApplication::instance() ? QCoreApplication::instance()->thread() : thread();
    // Must come before setParent: an object that has a parent can't be moved to another thread.
    stack->moveToThread(guiThread);
    if (thread() == guiThread) {
        stack->setParent(this);
    } else {
        // The toolkit allows no parent in another thread; the root deletes the stack itself.
        mOwnsDetachedStack = true;
    }
    mUndoStack = stack;
    // When root and stack live in different threads, the automatic connection delivers this
    // through the root's event loop.
    connect(stack, &QUndoStack::indexChanged, this, &RootPropertyObserver::undoRedoChanged);
}

bool RootPropertyObserver::isUndoSuspended() const
{
    // A root without a stack counts as suspended.
    return !mUndoStack || mUndoSuspension > 0;
}

// Stops at zero, so a surplus resume only warns and can't cancel a suspend that comes later. The
// origin is the caller's name for that warning.
bool RootPropertyObserver::lowerCounter(int &counter, const char *origin)
{
    if (counter <= 0) {
        qWarning().nospace() << "RootPropertyObserver::" << origin << " - resume without a matching suspend";
        return false;
    }
    --counter;
    return true;
}

// Counted only while a stack exists, like the other two suspensions. A suspend before
// createUndoStack leaves no trace, so keep both halves of a pair on the same side of that call.
void RootPropertyObserver::suspendUndo()
{
    if (mUndoStack)
        ++mUndoSuspension;
}

void RootPropertyObserver::resumeUndo()
{
    if (mUndoStack)
        lowerCounter(mUndoSuspension, "resumeUndo");
}

void RootPropertyObserver::suspendChangeRecording()
{
    if (mUndoStack)
        ++mRecordingSuspension;
}

void RootPropertyObserver::resumeChangeRecording()
{
    if (mUndoStack)
        lowerCounter(mRecordingSuspension, "resumeChangeRecording");
}

void RootPropertyObserver::suspendChangeSignals()
{
    if (mUndoStack)
        ++mSignalSuspension;
}

void RootPropertyObserver::resumeChangeSignals()
{
    if (mUndoStack)
        lowerCounter(mSignalSuspension, "resumeChangeSignals");
}

void RootPropertyObserver::handlePropertyChange(PropertyObserver *changed, PropertyKeyType key,
                                                const QVariant &oldValue, const QVariant &newValue)
{
    // Counts every report, including those made without a stack, while signals are suspended or
    // during a revert.
    ++mChangeCount;
    if (!mUndoStack)
        return;
    if (!isUndoSuspended() || mMacroOpen) {
        LogText::infoPropertyChange("property did change ", key, oldValue, newValue);
    }
    // Recording doesn't depend on the undo suspension, which an open group itself raises. Values
    // written by revertGroupedChange are kept out through mReverting.
    if (isGroupedChangeOpen() && !mReverting && mRecordingSuspension == 0)
        remember(changed, key, oldValue);
    // A change made while signals are suspended is not announced later, when they resume.
    if (mSignalSuspension == 0)
        emitChange(changed, key, oldValue, newValue);
}

void RootPropertyObserver::emitChange(PropertyObserver *changed, PropertyKeyType key,
                                      const QVariant &oldValue, const QVariant &newValue)
{
    // Only emissions from the root's own thread are noted in mEmittingThread; one from elsewhere
    // leaves the note untouched.
    if (QThread::currentThread() != thread()) {
        emit propertyDidChange(changed, key, oldValue, newValue);
        return;
    }
    // Nested emissions (a slot changing another property) restore what the outer one noted.
    const Qt::HANDLE outer = mEmittingThread.exchange(QThread::currentThreadId(), std::memory_order_relaxed);
    emit propertyDidChange(changed, key, oldValue, newValue);
    mEmittingThread.store(outer, std::memory_order_relaxed);
}

// Keeps objects in the order of their first change, which is also the order of revert and replay.
// The index map stores list positions, so entries may be replaced in place but not removed while
// the map is in use.
void RootPropertyObserver::remember(PropertyObserver *changed, PropertyKeyType key, const QVariant &oldValue)
{
    if (!changed)
        return;
    auto found = mGroupedChangeIndex.constFind(changed);
    qsizetype index;
    if (found == mGroupedChangeIndex.cend()) {
        index = mGroupedChangeOldValues.size();
        mGroupedChangeOldValues.append(RememberedObject{changed, {}});
        mGroupedChangeIndex.insert(changed, index);
    } else {
        index = found.value();
        // A remembered object that was deleted leaves its address free for a new one.
        if (mGroupedChangeOldValues[index].object.data() != changed)
            mGroupedChangeOldValues[index] = RememberedObject{changed, {}};
    }
    auto &oldValues = mGroupedChangeOldValues[index].oldValues;
    // The first old value wins: for 10 to 12 to 15 the entry stays 10, the value before the group.
    for (const auto &entry : std::as_const(oldValues)) {
        if (entry.first == key)
            return;
    }
    oldValues.append({key, oldValue});
}

// Takes ownership: without a stack the command is deleted unexecuted, and with one, push runs its
// redo at once. The caller must not use the pointer afterwards.
void RootPropertyObserver::pushUndoCommand(QUndoCommand *command)
{
    if (!command)
        return;
    if (!mUndoStack) {
        delete command;
        return;
    }
    // Sent while the command is not yet on the stack; beginMacro and beginGroupedChange announce
    // themselves in the same way.
    emit willAddNewUndoCommand();
    mUndoStack->push(command);
}

void RootPropertyObserver::beginMacro(const QString &text)
{
    qInfo() << "beginning macro " << text;
    if (!mUndoStack)
        return;
    mMacroOpen = true;
    ++mMacroDepth;
    emit willAddNewUndoCommand();
    mUndoStack->beginMacro(text);
}

void RootPropertyObserver::endMacro()
{
    qInfo() << "end macro ";
    if (!mUndoStack)
        return;
    if (mMacroDepth <= 0) {
        qWarning() << "RootPropertyObserver::endMacro - no macro is open";
        return;
    }
    --mMacroDepth;
    mMacroOpen = false;
    mUndoStack->endMacro();
}

void RootPropertyObserver::beginGroupedChange(const QString &text, QObject *target, const char *flagProperty)
{
    if (!mUndoStack)
        return;
    // An empty text is how isGroupedChangeOpen recognises that no group is open, so it can't name
    // one.
    if (text.isEmpty()) {
        qWarning() << "RootPropertyObserver::beginGroupedChange - a grouped change needs an undo text";
        return;
    }
    emit willAddNewUndoCommand();
    // Groups don't nest: the open one is finished as a step of its own. This has to precede the
    // lines below, which overwrite its remembered values, text and target.
    if (isGroupedChangeOpen())
        endGroupedChange();
    // Raised for the whole group, so that intermediate values produce no commands;
    // endGroupedChange lowers it again.
    ++mUndoSuspension;
    mGroupedChangeOldValues.clear();
    mGroupedChangeIndex.clear();
    mGroupedChangeText = text;
    mGroupedChangeTarget = target;
    mGroupedChangeFlagProperty = flagProperty ? QByteArray(flagProperty) : QByteArray();
    if (target && !mGroupedChangeFlagProperty.isEmpty())
        PropertyUndoCommand::writeProperty(target, PropertyKeyType(mGroupedChangeFlagProperty.constData()),
                                           true, "RootPropertyObserver::beginGroupedChange");
}

// Turns the group into one undo step. If a width went 10, 12, 15, the net value 15 is noted, the
// width goes back to 10, and setting 15 again with undo active records 10 to 15. Final values must
// be read before the revert, which overwrites them.
void RootPropertyObserver::endGroupedChange()
{
    if (!isGroupedChangeOpen())
        return;

    // The net change of every remembered property that still exists.
    QList<NetChange> changes;
    for (const RememberedObject &remembered : std::as_const(mGroupedChangeOldValues)) {
        QObject *object = remembered.object.data();
        if (!object)
            continue;
        for (const auto &[key, oldValue] : remembered.oldValues) {
            if (!PropertyUndoCommand::isDeclaredProperty(object, key)) {
                qWarning().nospace() << "RootPropertyObserver::endGroupedChange - "
                                     << object->metaObject()->className() << " declares no property " << key;
                continue;
            }
            const QVariant current = object->property(key.name());
            // A property that ended where it began is left out; if none remains, no macro is
            // opened and no empty step appears.
            if (current != oldValue)
                changes.append(NetChange{remembered.object, key, current});
        }
    }

    // Back to the start while undo is still suspended, so that nothing is recorded yet.
    revertGroupedChange();
    // Has to happen before the replay, whose setters would otherwise record nothing.
    lowerCounter(mUndoSuspension, "endGroupedChange");
    if (QObject *target = mGroupedChangeTarget.data(); target && !mGroupedChangeFlagProperty.isEmpty())
        PropertyUndoCommand::writeProperty(target, PropertyKeyType(mGroupedChangeFlagProperty.constData()),
                                           false, "RootPropertyObserver::endGroupedChange");

    // Replay the net changes with undo active: each setter pushes one command into the macro.
    const QString text = mGroupedChangeText;
    bool macroOpened = false;
    for (const NetChange &change : std::as_const(changes)) {
        QObject *object = change.object.data();
        if (!object)
            continue;
        // Opened at the first object still alive, since the revert or an earlier setter may have
        // deleted the others.
        if (!macroOpened) {
            beginMacro(text);
            macroOpened = true;
        }
        PropertyUndoCommand::writeProperty(object, change.key, change.value,
                                           "RootPropertyObserver::endGroupedChange");
    }
    if (macroOpened)
        endMacro();

    // Comes last because the group counts as open until the text is cleared; work handed to
    // runAfterGroupedChange during the replay is therefore still held back and released here.
    resetGroupedChange();
}

// Restores the old values but leaves the group open, with its remembered values and undo
// suspension in place.
void RootPropertyObserver::revertGroupedChange()
{
    if (!isGroupedChangeOpen())
        return;
    // Keeps side effects of the restoring setters from being remembered as changes of the group.
    mReverting = true;
    // A copy: the setters' listeners may reach the root again while this runs.
    const QList<RememberedObject> rememberedObjects = mGroupedChangeOldValues;
    for (const RememberedObject &remembered : rememberedObjects) {
        for (const auto &[key, oldValue] : remembered.oldValues) {
            // Looked up again for every value: a setter may delete objects as a side effect.
            QObject *object = remembered.object.data();
            // The object is gone, so its remaining values are skipped and the next object follows.
            if (!object)
                break;
            if (!PropertyUndoCommand::isDeclaredProperty(object, key))
                continue;
            // Equal values are not written, which also covers those an earlier setter has already
            // restored.
            if (object->property(key.name()) != oldValue)
                PropertyUndoCommand::writeProperty(object, key, oldValue,
                                                   "RootPropertyObserver::revertGroupedChange");
        }
    }
    mReverting = false;
}

bool RootPropertyObserver::isGroupedChangeOpen() const
{
    return mUndoStack && !mGroupedChangeText.isEmpty();
}

void RootPropertyObserver::resetGroupedChange()
{
    mGroupedChangeOldValues.clear();
    mGroupedChangeIndex.clear();
    mGroupedChangeTarget.clear();
    mGroupedChangeFlagProperty.clear();
    mGroupedChangeText.clear();
    // Takes the list out first, leaving the member empty for the next group. The work is queued,
    // not called here, so it runs from the event loop of its context's thread.
    const auto waiting = std::exchange(mAfterGroupedChange, {});
    for (const auto &[context, work] : waiting) {
        if (QObject *receiver = context.data())
            QMetaObject::invokeMethod(receiver, work, Qt::QueuedConnection);
    }
}

// The work never runs inside this call, even with no group open. It is dropped if the context is
// null or destroyed before its turn.
void RootPropertyObserver::runAfterGroupedChange(QObject *context, std::function<void()> work)
{
    if (!isGroupedChangeOpen()) {
        if (context)
            QMetaObject::invokeMethod(context, std::move(work), Qt::QueuedConnection);
        return;
    }
    mAfterGroupedChange.append({QPointer<QObject>(context), std::move(work)});
}
