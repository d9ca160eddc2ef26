// Payload of the background work of the Instagram connector: the base part with the result code.
#pragma once

#include "core/AsyncPayload.h"

#include <QMetaType>

class InstagramPayload : public AsyncPayload
{
public:
    using AsyncPayload::AsyncPayload;

    // The connector reported success.
    bool isValid() const override { return result == 0; }

    // Result code of the connector call; 0 is success.
    int result = 0;
};

Q_DECLARE_METATYPE(InstagramPayload)
