// Round-robin list of placeholder photo names that empty image boxes of a sheet may borrow.
#pragma once

#include <QString>
#include <QStringList>

class DummyImageList
{
public:
    // The placeholder photos in a random order while the build switches them on; in every
    // current build the switch is off, so the list starts and stays empty.
    DummyImageList();

    // The next name, wrapping to the first after the last; empty (and the position kept) when the
    // list has no names.
    QString next();

    // Position of the name handed out last; -1 before the first.
    int index() const { return mIndex; }
    QStringList names() const { return mNames; }

    // Tests: the names a list would hold with the switch on, from the first again.
    void setNamesForTesting(const QStringList &names);

private:
    int mIndex = -1;
    QStringList mNames;
};
