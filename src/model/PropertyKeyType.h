// Identity of a model property or change notification: the address of one shared constant text.
#pragma once

#include <QMetaType>
#include <QtGlobal>

class QDebug;

// Keys are compared by address, never by text: two arrays holding the same characters are two
// different keys. Every key the program uses comes from PropertyKeys.h. For a declared property
// the text is the property's declared name, so that QObject::setProperty(key.name(), ...) reaches
// its setter.
class PropertyKeyType
{
public:
    constexpr PropertyKeyType() = default;
    constexpr explicit PropertyKeyType(const char *name) : mName(name) {}

    constexpr const char *name() const { return mName; }
    constexpr bool isNull() const { return mName == nullptr; }

    friend constexpr bool operator==(PropertyKeyType a, PropertyKeyType b) { return a.mName == b.mName; }
    friend constexpr bool operator!=(PropertyKeyType a, PropertyKeyType b) { return a.mName != b.mName; }

private:
    const char *mName = nullptr;
};

size_t qHash(PropertyKeyType key, size_t seed = 0) noexcept;

// Writes the key's text plain, without quotes.
QDebug operator<<(QDebug debug, PropertyKeyType key);

Q_DECLARE_METATYPE(PropertyKeyType)
