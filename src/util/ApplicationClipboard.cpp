// The application clipboard.
#include "util/ApplicationClipboard.h"

#include <QCoreApplication>

ApplicationClipboard::ApplicationClipboard() = default;

ApplicationClipboard *ApplicationClipboard::instance()
{
    // Whichever thread asks first, the object belongs to the application's thread.
    static ApplicationClipboard *clipboard = [] {
        auto *created = new ApplicationClipboard;
        if (QCoreApplication *application = QCoreApplication::instance())
            created->moveToThread(application->thread());
        return created;
    }();
    return clipboard;
}
