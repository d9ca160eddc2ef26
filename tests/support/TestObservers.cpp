// Small observable model classes for the tests of property observation and undo.
#include "TestObservers.h"

namespace velmora::test {

TestShape::TestShape(QObject *parent)
{
    // The parent is set through setObserverParent; the base constructor runs without one.
    setObserverParent(this, parent);
}

void TestShape::setPos(const QPointF &pos)
{
    // Passes the member, the new value, its key and the undo text together. QT_TR_NOOP only marks
    // the text for translation and yields it untranslated.
    setUndoable(this, mPos, pos, PropertyKey::pos, QT_TR_NOOP("Shape position changed"));
}

void TestShape::setSize(const QSizeF &size)
{
    setUndoable(this, mSize, size, PropertyKey::size, QT_TR_NOOP("Shape size changed"));
}

void TestShape::setOpacity(double opacity)
{
    setUndoable(this, mOpacity, opacity, PropertyKey::opacity, QT_TR_NOOP("Shape opacity changed"));
}

void TestShape::setName(const QString &name)
{
    setUndoable(this, mName, name, PropertyKey::name, QT_TR_NOOP("Shape name changed"));
}

void TestShape::unrootedPropertyDidChange(PropertyObserver *property, PropertyKeyType key,
                                          const QVariant &oldValue, const QVariant &newValue)
{
    // The entry keeps a raw object pointer, which may be followed only while that object lives.
    unrootedChanges.append({property, key, oldValue, newValue});
}

void TestRoot::connectToRoot()
{
    // The stack is created before any child is connected. The loop visits direct children only and
    // skips those that are not PropertyObserver objects.
    createUndoStack();
    for (QObject *child : children()) {
        if (auto *observer = qobject_cast<PropertyObserver *>(child))
            observer->connectToRoot();
    }
}

void TestListener::onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                       const QVariant &oldValue, const QVariant &newValue)
{
    changes.append({property, propertyKey, oldValue, newValue});
    // Every change is recorded above, but posKeys grows only for keys equal to PropertyKey::pos.
    if (propertyKey == PropertyKey::pos)
        ++posKeys;
}

} // namespace velmora::test
