// The background colour of each page part of a sheet (or of the project design style).
#pragma once

#include "util/DataTypes.h"

#include <QColor>
#include <QMap>

using BackgroundColorMap = QMap<DataTypes::BackgroundPosition, QColor>;
