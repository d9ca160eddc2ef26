// The locks around the stored access tokens. The settings store takes the first two, from any
// thread, around every read and write of the tokens; the picker client takes the third.
#pragma once

#include <QRecursiveMutex>

// Guards the photo-source tokens ("facebookToken", "instagramToken", "flickrToken").
QRecursiveMutex &socialTokenMutex();
// Guards the shop access token ("prestaToken").
QRecursiveMutex &shopTokenMutex();
// Guards the photo picker's sign-in ("googleAuthToken", "googleAuthRefreshToken",
// "googleAuthTokenExpiresAt"); the picker client takes it, the settings store does not.
QRecursiveMutex &googleTokenMutex();
