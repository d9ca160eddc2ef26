// A single-sheet product such as a poster. Its orientation may be switched against the product's page size.
#pragma once

#include "model/Sheet.h"

class PosterSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(bool isOrientationSwitched READ isOrientationSwitched)

public:
    PosterSheet() = default;

    virtual bool isOrientationSwitched() const { return mIsOrientationSwitched; }

    static constexpr PropertyKeyType isOrientationSwitchedPropertyKey()
    {
        return PropertyKey::isOrientationSwitched;
    }

protected:
    bool mIsOrientationSwitched = false;
};
