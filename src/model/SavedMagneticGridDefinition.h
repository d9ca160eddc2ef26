// One magnetic grid that the user saved under a name: the name, the stored attribute data and
// the values read from it. Records are equal when their values are; name and data do not count.
#pragma once

#include "model/MagneticGridDefinition.h"

#include <QByteArray>
#include <QString>

struct SavedMagneticGridDefinition
{
    QString name;
    QByteArray data;
    MagneticGridDefinition definition;

    bool operator==(const SavedMagneticGridDefinition &other) const { return definition == other.definition; }
    bool operator!=(const SavedMagneticGridDefinition &other) const { return !(*this == other); }
};
