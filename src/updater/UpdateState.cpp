// Names of the update states.
#include "updater/UpdateState.h"

QString updateStateName(UpdateState state)
{
    switch (state) {
    case NotDefined:
        return QStringLiteral("NotDefined");
    case Checking:
        return QStringLiteral("Checking");
    case Downloading:
        return QStringLiteral("Downloading");
    case MD5Check:
        return QStringLiteral("MD5Check");
    case Extracting:
        return QStringLiteral("Extracting");
    case ExtractingFinished:
        return QStringLiteral("ExtractingFinished");
    case Installing:
        return QStringLiteral("Installing");
    case InstallerFinished:
        return QStringLiteral("InstallerFinished");
    case UpdateFailed:
        return QStringLiteral("UpdateFailed");
    case NoUpdateAvailable:
        return QStringLiteral("NoUpdateAvailable");
    }
    return QStringLiteral("Unknown");
}
