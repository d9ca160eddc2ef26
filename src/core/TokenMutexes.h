// The locks around the stored access tokens. The settings store takes them, from any thread,
// around every read and write of the tokens; nothing else locks them.
#pragma once

#include <QRecursiveMutex>

// Guards the photo-source tokens ("facebookToken", "instagramToken", "flickrToken").
QRecursiveMutex &socialTokenMutex();
// Guards the shop access token ("prestaToken").
QRecursiveMutex &shopTokenMutex();
