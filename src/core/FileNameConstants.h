// File names and suffixes that single classes use inside the application's folders.
#pragma once

#include <QString>

// The item clipboard's document, in clipboardDirectory().
inline const QString applicationClipboardFileName = QStringLiteral("applicationclipboard.bin");

// Saving a project under a new name: the copy while it is written, and the replaced file
// until the copy is in place.
inline const QString partialCopySuffix = QStringLiteral(".vm-part");
inline const QString previousVersionSuffix = QStringLiteral(".vm-previous");
