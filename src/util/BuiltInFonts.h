// The application's own fonts, registered with the toolkit at start-up.
#pragma once

#include <QString>

// Registers every "*.ttf" and "*.otf" file of the built-in folder ":/fonts" with the
// application font database; a file the database refuses is logged and skipped. Called once by
// the start-up, on the main thread, after the translators are installed.
void initializeFonts();

// The registration of `initializeFonts` over the font files of `folder`, for tests.
void registerFontFolder(const QString &folder);
