// Round-robin list of placeholder photo names that empty image boxes of a sheet may borrow.
#pragma once

#include <QString>
#include <QStringList>

class DummyImageList
{
public:
    // Placeholder photos are switched off in every build, so the list starts and stays empty.
    DummyImageList();

    // The next name, wrapping to the first after the last; empty (and the position kept) when the
    // list has no names.
    QString next();

    int index() const { return mIndex; }
    QStringList names() const { return mNames; }

private:
    int mIndex = -1;
    QStringList mNames;
};
