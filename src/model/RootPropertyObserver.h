// Top of an observable object tree and owner of its undo history: the undo stack, macros, grouped
// changes (one interactive gesture recorded as one step) and the undo, recording and signal
// suspensions.
#pragma once

#include "model/PropertyObserver.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>

class QUndoStack;

class RootPropertyObserver : public PropertyObserver
{
    Q_OBJECT
public:
    RootPropertyObserver() = default;
    ~RootPropertyObserver() override;

    bool isRootObserver() const override { return true; }

    // Creates the undo stack in the GUI thread and makes the root its parent; from then on the
    // root records changes. Called by the connectToRoot of the concrete root.
    void createUndoStack();
    QUndoStack *undoStack() const { return mUndoStack; }

    // True when there is no stack or undo is suspended.
    bool isUndoSuspended() const;
    // The suspensions are counters that only change while a stack exists; a resume without a
    // matching suspend is refused with a warning.
    void suspendUndo();
    void resumeUndo();
    void suspendChangeRecording();
    void resumeChangeRecording();
    void suspendChangeSignals();
    void resumeChangeSignals();

    // The central change hook: logs, remembers the first old value for an open grouped change and
    // emits propertyDidChange. Ignores everything while there is no stack.
    void handlePropertyChange(PropertyObserver *changed, PropertyKeyType key, const QVariant &oldValue,
                              const QVariant &newValue);

    // Pushes the command (which runs its redo at once); without a stack it is deleted unexecuted.
    void pushUndoCommand(QUndoCommand *command);
    void beginMacro(const QString &text);
    void endMacro();

    // Opens a gesture: undo is suspended until it ends, and the first old value of every changed
    // property is remembered. The flag property of the target (a bool property such as "isMoving")
    // reads true while the gesture is open. The text must not be empty.
    void beginGroupedChange(const QString &text, QObject *target, const char *flagProperty);
    // Closes the gesture and records its net effect as one macro named by its text: one property
    // command per property whose value differs between start and end.
    void endGroupedChange();
    // Writes the remembered old values back; the gesture stays open.
    void revertGroupedChange();
    bool isGroupedChangeOpen() const;
    // Runs `work` from the event loop once the open gesture has closed, unless `context` is gone.
    void runAfterGroupedChange(QObject *context, std::function<void()> work);

    // Counts every change reported to the root, also while its signals are suspended: a reader
    // that works in steps compares it to see whether the tree changed in between.
    quint64 changeCount() const { return mChangeCount; }
    // Counts a change that reaches the root by another way than a property (lists of sheets).
    void countChange() { ++mChangeCount; }

    // True while the root emits propertyDidChange in its own thread and that is the calling
    // thread: its listeners can then be called directly (RootListening).
    bool isEmittingInCallingThread() const
    {
        return mEmittingThread.load(std::memory_order_relaxed) == QThread::currentThreadId();
    }

signals:
    void undoRedoChanged();

private:
    friend class PropertyObserver;

    // Emits propertyDidChange, noting the emitting thread while it is the root's own.
    void emitChange(PropertyObserver *changed, PropertyKeyType key, const QVariant &oldValue,
                    const QVariant &newValue);

    struct RememberedObject
    {
        QPointer<QObject> object;
        QList<QPair<PropertyKeyType, QVariant>> oldValues;
    };
    struct NetChange
    {
        QPointer<QObject> object;
        PropertyKeyType key;
        QVariant value;
    };

    void remember(PropertyObserver *changed, PropertyKeyType key, const QVariant &oldValue);
    void resetGroupedChange();
    static bool lowerCounter(int &counter, const char *origin);

    QUndoStack *mUndoStack = nullptr;
    int mUndoSuspension = 0;
    QString mGroupedChangeText;
    QList<RememberedObject> mGroupedChangeOldValues;
    QHash<const QObject *, qsizetype> mGroupedChangeIndex;
    bool mReverting = false;
    bool mMacroOpen = false;
    int mMacroDepth = 0;
    QPointer<QObject> mGroupedChangeTarget;
    QByteArray mGroupedChangeFlagProperty;
    QList<QPair<QPointer<QObject>, std::function<void()>>> mAfterGroupedChange;
    int mRecordingSuspension = 0;
    int mSignalSuspension = 0;
    quint64 mChangeCount = 0;
    bool mOwnsDetachedStack = false;
    std::atomic<Qt::HANDLE> mEmittingThread{nullptr};
};
