#include "util/SpellChecker.h"

#include <QMutex>

namespace {

QMutex g_hookMutex;
std::function<void(int)> g_languageHook;

} // namespace

int SpellChecker::defaultLanguage()
{
    return 0;
}

void SpellChecker::setLanguage(int id)
{
    std::function<void(int)> hook;
    {
        QMutexLocker locker(&g_hookMutex);
        hook = g_languageHook;
    }
    if (hook)
        hook(id);
}

void SpellChecker::setLanguageHookForTesting(std::function<void(int id)> hook)
{
    QMutexLocker locker(&g_hookMutex);
    g_languageHook = std::move(hook);
}
