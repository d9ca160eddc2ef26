// The (position, object) pairs that a list undo step holds: ordered by ascending position when
// they are given, held through guarded pointers (an object deleted elsewhere drops out), and
// deleted with the step while the step holds them out of their list.
#pragma once

#include "util/DataTypes.h"

#include <QList>
#include <QPair>
#include <QPointer>

#include <algorithm>

template <typename T> class IndexedObjectList
{
public:
    using Pairs = QList<QPair<int, T *>>;

    // Stably ordered by position when `sorted` is set (a move's inverse keeps its own order).
    void assign(Pairs pairs, bool sorted)
    {
        if (sorted)
            std::stable_sort(
                pairs.begin(), pairs.end(),
                [](const QPair<int, T *> &a, const QPair<int, T *> &b) { return a.first < b.first; });
        mPairs.clear();
        for (const QPair<int, T *> &entry : std::as_const(pairs))
            mPairs.append(qMakePair(entry.first, QPointer<T>(entry.second)));
    }

    // The pairs whose objects still exist.
    Pairs pairs() const
    {
        Pairs list;
        for (const QPair<int, QPointer<T>> &entry : mPairs)
            if (entry.second)
                list.append(qMakePair(entry.first, entry.second.data()));
        return list;
    }

    // Deletes the objects that belong to nothing; one listed twice is deleted once (the first
    // deletion clears the second pointer).
    void deleteUnowned()
    {
        for (const QPair<int, QPointer<T>> &entry : std::as_const(mPairs)) {
            T *object = entry.second.data();
            if (object && !object->parent())
                delete object;
        }
    }

private:
    QList<QPair<int, QPointer<T>>> mPairs;
};

// What undoes a list change: a removal for an insertion and the other way round; a move is undone
// by the move of its inverse pairs.
inline DataTypes::ContainerModifyCommand undoingAction(DataTypes::ContainerModifyCommand action)
{
    switch (action) {
    case DataTypes::AddCommand:
        return DataTypes::RemoveCommand;
    case DataTypes::RemoveCommand:
        return DataTypes::AddCommand;
    case DataTypes::MoveCommand:
        break;
    }
    return DataTypes::MoveCommand;
}
