// The number of the user session the process belongs to.
#pragma once

#include <QtGlobal>

#include <optional>

// Processes of one session get the same number, processes of other sessions another one. Here a
// session is the user: the number is the real user id. Empty where the platform has no such
// number.
std::optional<quint64> currentSessionNumber();

// Whether the process runs with the rights of the system's super user (root).
bool runsAsSuperUser();
