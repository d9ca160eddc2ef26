/*
 * Creates each token lock at its first use, so static initialisers can already take it.
 */
#include "core/TokenMutexes.h"

QRecursiveMutex &socialTokenMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

QRecursiveMutex &shopTokenMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}

QRecursiveMutex &googleTokenMutex()
{
    static QRecursiveMutex mutex;
    return mutex;
}
