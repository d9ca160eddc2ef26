// Small observable model classes for the tests of property observation and undo.
#pragma once

#include "model/PropertyKeys.h"
#include "model/PropertyObserver.h"
#include "model/RootPropertyObserver.h"

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QUndoCommand>
#include <QVariant>

namespace velmora::test {

struct ObservedChange
{
    PropertyObserver *object = nullptr;
    PropertyKeyType key;
    QVariant oldValue;
    QVariant newValue;
};

// A model object with four undoable properties and the plain flag "isMoving".
class TestShape : public PropertyObserver
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(QString name READ name WRITE setName)
    Q_PROPERTY(bool isMoving READ isMoving WRITE setIsMoving)
public:
    explicit TestShape(QObject *parent = nullptr);

    QPointF pos() const { return mPos; }
    void setPos(const QPointF &pos);
    QSizeF size() const { return mSize; }
    void setSize(const QSizeF &size);
    double opacity() const { return mOpacity; }
    void setOpacity(double opacity);
    QString name() const { return mName; }
    void setName(const QString &name);
    bool isMoving() const { return mIsMoving; }
    void setIsMoving(bool moving) { mIsMoving = moving; }

    void unrootedPropertyDidChange(PropertyObserver *property, PropertyKeyType key, const QVariant &oldValue,
                                   const QVariant &newValue) override;

    QList<ObservedChange> unrootedChanges;

private:
    QPointF mPos;
    QSizeF mSize;
    double mOpacity = 1.0;
    QString mName;
    bool mIsMoving = false;
};

// Inherits the setters of TestShape; their undo texts keep the context of TestShape.
class TestSubShape : public TestShape
{
    Q_OBJECT
public:
    using TestShape::TestShape;
};

// A root that creates its undo stack in connectToRoot, as a project does.
class TestRoot : public RootPropertyObserver
{
    Q_OBJECT
public:
    void connectToRoot() override;
};

// Receives the root's propertyDidChange through PropertyObserver::observeRoot.
class TestListener : public PropertyObserver
{
    Q_OBJECT
public:
    explicit TestListener(QObject *parent = nullptr) { setObserverParent(this, parent); }

public slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                             const QVariant &oldValue, const QVariant &newValue);

public:
    QList<ObservedChange> changes;
    // How many received keys were the shared "pos" constant.
    int posKeys = 0;
};

// Counts its redo calls and tells when it is destroyed.
class CountingCommand : public QUndoCommand
{
public:
    CountingCommand(int *redoCount, bool *destroyed) : mRedoCount(redoCount), mDestroyed(destroyed) {}
    ~CountingCommand() override { *mDestroyed = true; }
    void redo() override { ++*mRedoCount; }
    void undo() override {}

private:
    int *mRedoCount;
    bool *mDestroyed;
};

} // namespace velmora::test
