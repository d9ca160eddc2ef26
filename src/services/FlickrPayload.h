// Payload of the background work of the Flickr connector: the base part with the result code.
#pragma once

#include "core/AsyncPayload.h"

#include <QMetaType>

class FlickrPayload : public AsyncPayload
{
public:
    using AsyncPayload::AsyncPayload;

    // Result code of the connector call; 0 is success.
    int result = 0;
};

Q_DECLARE_METATYPE(FlickrPayload)
