/*
 * Answers from POSIX user ids: real for the session, effective for rights.
 */
#include "platform/UserSession.h"

#include <unistd.h>

std::optional<quint64> currentSessionNumber()
{
    return static_cast<quint64>(::getuid());
}

bool runsAsSuperUser()
{
    return ::geteuid() == 0;
}
