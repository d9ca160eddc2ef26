// Property key hashing, debug output and its meta-type registration at start-up.
#include "model/PropertyKeyType.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHashFunctions>

size_t qHash(PropertyKeyType key, size_t seed) noexcept
{
    return ::qHash(reinterpret_cast<quintptr>(key.name()), seed);
}

QDebug operator<<(QDebug debug, PropertyKeyType key)
{
    debug << (key.isNull() ? "(null)" : key.name());
    return debug;
}

namespace {
void registerPropertyKeyType()
{
    qRegisterMetaType<PropertyKeyType>("PropertyKeyType");
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPropertyKeyType)
