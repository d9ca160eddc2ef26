// One text style that the user saved under a name: the name and the style's attributes as
// stored data (a streamed map of attribute name to text).
#pragma once

#include <QByteArray>
#include <QString>

struct SavedTextStyle
{
    QString name;
    QByteArray data;
};
