// Undo step of one declared property change of one model object.
#pragma once

#include "model/PropertyKeyType.h"

#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QVariant>

class PropertyUndoCommand : public QUndoCommand
{
public:
    // The object is not owned; when it is gone, undo and redo do nothing and log a warning.
    PropertyUndoCommand(QObject *object, PropertyKeyType key, const QVariant &oldValue,
                        const QVariant &newValue, const QString &text, QUndoCommand *parent = nullptr);

    // Sets the property by name with undo suspended, so the property's own setter stores and
    // reports the value.
    void redo() override;
    void undo() override;

    QObject *object() const { return mObject.data(); }
    PropertyKeyType key() const { return mKey; }
    QVariant oldValue() const { return mOldValue; }
    QVariant newValue() const { return mNewValue; }

    // True while the undo of a step that writes this property of this object, or a redo after
    // its first one, is writing it. A reaction that derives one property from another can leave
    // the derived value to its own recorded step then.
    static bool isReplaying(const QObject *object, PropertyKeyType key);

    // True when the object's class declares a property named by the key.
    static bool isDeclaredProperty(const QObject *object, PropertyKeyType key);
    // Writes the declared property named by the key through the generic property interface;
    // refuses (with a warning naming `origin`) a key that the object's class does not declare,
    // which would otherwise add a dynamic property and reach no setter.
    static bool writeProperty(QObject *object, PropertyKeyType key, const QVariant &value,
                              const char *origin);

private:
    void apply(const char *origin, const char *verb, const QVariant &from, const QVariant &to);

    QPointer<QObject> mObject;
    PropertyKeyType mKey;
    QVariant mOldValue;
    QVariant mNewValue;
    bool mApplied = false;
};
