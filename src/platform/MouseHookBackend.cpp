#include "platform/MouseHookBackend.h"

#include "platform/ApplicationMouseHook.h"

namespace {

MouseHookBackend *gBackendForTesting = nullptr;

} // namespace

MouseHookBackend *MouseHookBackend::current()
{
    if (gBackendForTesting)
        return gBackendForTesting;
    // Lives to the end of the process, as the hook it stands for.
    static ApplicationMouseHook *const applicationHook = new ApplicationMouseHook();
    return applicationHook;
}

void MouseHookBackend::setCurrentForTesting(MouseHookBackend *backend)
{
    gBackendForTesting = backend;
}
