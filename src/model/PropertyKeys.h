// The shared property and notification keys. Each name exists exactly once: the key points at an
// inline array, which has one address in the whole program.
#pragma once

#include "model/PropertyKeyType.h"

#define VELMORA_PROPERTY_KEY(keyName)                                                                        \
    inline constexpr char keyName##Text[] = #keyName;                                                        \
    inline constexpr PropertyKeyType keyName{keyName##Text};

namespace PropertyKey {

VELMORA_PROPERTY_KEY(name)
VELMORA_PROPERTY_KEY(opacity)
VELMORA_PROPERTY_KEY(pos)
VELMORA_PROPERTY_KEY(size)

} // namespace PropertyKey
