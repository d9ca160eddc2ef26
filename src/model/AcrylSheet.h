// An acrylic glass print. Its orientation may be switched against the product's page size.
#pragma once

#include "model/Sheet.h"

class AcrylSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(bool isOrientationSwitched READ isOrientationSwitched)

public:
    AcrylSheet() = default;

    virtual bool isOrientationSwitched() const { return mIsOrientationSwitched; }

    static constexpr PropertyKeyType isOrientationSwitchedPropertyKey()
    {
        return PropertyKey::isOrientationSwitched;
    }

protected:
    bool mIsOrientationSwitched = false;
};
