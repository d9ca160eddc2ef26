// The one way the application opens an address outside itself: in the desktop's default
// browser (or mail program). Only https addresses, http addresses of this computer and mailto
// addresses are opened; anything else (file, javascript, custom schemes, plain http to another
// host) is refused with a warning that names the address without its query.
#pragma once

#include <QUrl>

namespace ExternalUrl {

// Whether `open` would hand the address on.
bool isOpenable(const QUrl &url);

// Hands an openable address to the desktop's URL handler (tests record it with
// QDesktopServices::setUrlHandler); false for a refused address or when the desktop fails.
bool open(const QUrl &url);

} // namespace ExternalUrl
