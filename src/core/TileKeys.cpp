/*
 * Looks up one tile value without inserting its key, and settles missing, null and empty values
 * before any conversion.
 */
#include "core/TileKeys.h"

#include <QMetaType>

QString tileTextValue(const QVariantMap &tile, const QString &key, const QString &fallback)
{
    const auto it = tile.constFind(key);
    if (it == tile.constEnd() || !it->isValid() || it->isNull())
        return fallback;
    const QString text = it->toString();
    return text.isEmpty() ? fallback : text;
}

bool tileFlagValue(const QVariantMap &tile, const QString &key)
{
    const auto it = tile.constFind(key);
    if (it == tile.constEnd() || !it->isValid() || it->isNull())
        return false;
    // The texts "0" and "false" pass this test; toBool then turns them into false.
    if (it->toString().isEmpty() || !it->canConvert<bool>())
        return false;
    return it->toBool();
}
