// The application clipboard.
#include "util/ApplicationClipboard.h"

ApplicationClipboard::ApplicationClipboard() = default;

ApplicationClipboard *ApplicationClipboard::instance()
{
    static ApplicationClipboard *clipboard = new ApplicationClipboard;
    return clipboard;
}
