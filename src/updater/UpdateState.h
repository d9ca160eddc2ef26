// The state of one update check, and the name that the log and the overlay use for it.
#pragma once

#include <QString>

enum UpdateState : int
{
    NotDefined = 0,         // created, not started
    Checking = 1,           // the feed is being fetched
    Downloading = 2,        // looking for the download, or downloading it
    MD5Check = 3,           // verifying the download
    Extracting = 4,         // the unarchiver is running
    ExtractingFinished = 5, // ready to install
    Installing = 6,         // the installer is being started
    InstallerFinished = 7,  // the setup program was started, or the program restarts for it
    UpdateFailed = 8,       // ended with an error message
    NoUpdateAvailable = 9,  // the feed offers nothing newer
};

// "NotDefined", "Checking", ... as above; "Unknown" for any other value.
QString updateStateName(UpdateState state);
