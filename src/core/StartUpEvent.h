// The event type that the application controller posts to itself to run the start-up stages.
#pragma once

#include <QEvent>

// Taken from the toolkit's registry of free event types once, before it is first used, and
// the same for the whole process.
inline const QEvent::Type startUpEventType = static_cast<QEvent::Type>(QEvent::registerEventType());
