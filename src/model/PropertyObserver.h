// Base of every observable model object: named, undoable properties reported through one signal,
// and the forwarders through which any object reaches the undo machinery of its root.
#pragma once

#include "model/PropertyKeyType.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>

class QUndoCommand;
class RootPropertyObserver;

class PropertyObserver : public QObject
{
    Q_OBJECT
public:
    PropertyObserver() = default;
    ~PropertyObserver() override = default;

    // Receives a change made in a tree that has no root; called on the topmost observer of the
    // chain. Empty here.
    virtual void unrootedPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                           const QVariant &oldValue, const QVariant &newValue);
    // Called after the object's tree was attached below a root, so that it can start listening to
    // the root. Empty here.
    virtual void connectToRoot();
    // True for an undo root (as long as the object is one, like a cast to RootPropertyObserver):
    // the walk to the root asks each observer instead of casting it.
    virtual bool isRootObserver() const { return false; }

    // The object itself when it is a root, else the root reached through parents that are all
    // observers; null when that chain ends without a root.
    static RootPropertyObserver *rootObserver(const QObject *object);
    // The object's parent when it is an observer.
    static PropertyObserver *parentObserver(const QObject *object);
    // Sets the child's toolkit parent (the parent owns the child).
    static void setObserverParent(QObject *child, QObject *parent);

    // Reports a change: to the root of `start` when there is one, else to
    // unrootedPropertyDidChange of the topmost observer above `start`.
    static void notifyPropertyDidChange(QObject *start, PropertyObserver *changed, PropertyKeyType key,
                                        const QVariant &oldValue, const QVariant &newValue);
    // Makes the root emit propertyDidChange at once (no log line, nothing remembered), also while
    // the root has no undo stack; nothing without a root or while the root's signals are suspended.
    static void emitPropertyDidChange(QObject *object, PropertyObserver *changed, PropertyKeyType key,
                                      const QVariant &oldValue, const QVariant &newValue);

    // True without a root, else the root's answer.
    static bool isUndoSuspended(const QObject *object);
    static void suspendUndo(QObject *object);
    // Returns the root, or null.
    static RootPropertyObserver *resumeUndo(QObject *object);
    static void suspendChangeRecording(QObject *object);
    static void resumeChangeRecording(QObject *object);

    // Pushes onto the root's stack; without a root the command is deleted unexecuted.
    static void pushUndoCommand(QObject *object, QUndoCommand *command);
    static void beginMacro(QObject *object, const QString &text);
    static void endMacro(QObject *object);
    static void beginGroupedChange(QObject *object, const QString &text, QObject *target,
                                   const char *flagProperty);
    static void endGroupedChange(QObject *object);
    static void revertGroupedChange(QObject *object);
    static bool isGroupedChangeOpen(const QObject *object);
    // While the object's root has a gesture open, keeps `work` for when it has closed and returns
    // true; otherwise returns false and the caller goes on. For results that arrive by themselves
    // (a photo registered in the background): the gesture would take them into its own step, and
    // each of its steps writes its remembered values back.
    static bool deferWhileGroupedChange(QObject *object, std::function<void()> work);

    // When guard is not null, connects the root's propertyDidChange to the observer's slot
    // onPropertyDidChange(PropertyObserver*, PropertyKeyType, QVariant, QVariant); connecting
    // the same observer again adds no second connection.
    static void observeRoot(QObject *observer, const QObject *guard);

    // The undoable setter of a declared property, called from the setter of class Owner:
    //   setUndoable(this, mOpacity, opacity, PropertyKey::opacity, QT_TR_NOOP("Opacity changed"));
    // Equal values change nothing. With undo suspended (or no root, or a root without stack) the
    // value is stored and reported; otherwise a PropertyUndoCommand is pushed, whose redo sets the
    // property by name and so comes back here with undo suspended; nothing is stored in this branch.
    // The undo text is translated in the context of Owner. Returns false when the values were equal.
    template <typename Owner, typename T, typename Equal = std::equal_to<>>
    static bool setUndoable(Owner *self, T &stored, const typename std::common_type<T>::type &value,
                            PropertyKeyType key, const char *undoText, Equal equal = Equal())
    {
        static_assert(QtPrivate::HasQ_OBJECT_Macro<Owner>::Value,
                      "the class declaring the setter needs Q_OBJECT for its translation context");
        return storeUndoable(
            self, stored, value, key, [undoText] { return Owner::tr(undoText); }, equal);
    }
    // The same with an undo text that is used as it stands, in every language.
    template <typename Owner, typename T, typename Equal = std::equal_to<>>
    static bool setUndoableUntranslated(Owner *self, T &stored,
                                        const typename std::common_type<T>::type &value, PropertyKeyType key,
                                        const char *undoText, Equal equal = Equal())
    {
        return storeUndoable(
            self, stored, value, key, [undoText] { return QString::fromLatin1(undoText); }, equal);
    }

    // Model objects belong to the GUI thread: moves an object that lives in the calling thread
    // to the application's thread. Nothing for an object of another thread or without application.
    static void moveToApplicationThread(QObject *object);

signals:
    void propertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, const QVariant &oldValue,
                           const QVariant &newValue);
    void willAddNewUndoCommand();

private:
    template <typename Owner, typename T, typename Text, typename Equal>
    static bool storeUndoable(Owner *self, T &stored, const T &value, PropertyKeyType key, Text text,
                              Equal equal)
    {
        static_assert(std::is_base_of_v<PropertyObserver, Owner>, "setUndoable needs an observer");
        if (equal(stored, value))
            return false;
        if (isUndoSuspended(self)) {
            const T old = stored;
            stored = value;
            notifyPropertyDidChange(self, self, key, QVariant::fromValue(old), QVariant::fromValue(stored));
            return true;
        }
        pushPropertyUndoCommand(self, key, QVariant::fromValue(stored), QVariant::fromValue(value), text());
        return true;
    }

    static void pushPropertyUndoCommand(PropertyObserver *object, PropertyKeyType key,
                                        const QVariant &oldValue, const QVariant &newValue,
                                        const QString &text);
};
