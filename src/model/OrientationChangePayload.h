// The payload of an orientation change: the receiver and its slots for the finished change and for
// progress, the running runner, the project and the product option of the new orientation. It
// travels by value in signals.
#pragma once

#include "core/AsyncPayload.h"
#include "model/AttributeValue.h"
#include "model/ProductAttributeKey.h"

#include <QMetaType>

class OrientationChangeRunner;
class Project;

class OrientationChangePayload : public AsyncPayload
{
public:
    OrientationChangePayload() = default;
    // `member` is the finished slot and `progressSlot` the progress slot of the receiver, in the
    // string form of SLOT(), with static storage; either may be null.
    OrientationChangePayload(QObject *receiver, const char *member, const char *progressSlot);

    // The change succeeded.
    bool isValid() const override;

    bool success = false;
    bool cancelled = false;
    const char *progressSlot = nullptr;
    // The runner while the change runs; null in the payload that the finished signal delivers.
    OrientationChangeRunner *runner = nullptr;
    // Set by Project::startOrientationChange.
    Project *project = nullptr;
    // The product's value of the new orientation option (shared data, copied by reference).
    AttributeValue attributeValue;
    ProductAttributeKey attributeKey = ProductAttribute::orientation;
};

Q_DECLARE_METATYPE(OrientationChangePayload)
