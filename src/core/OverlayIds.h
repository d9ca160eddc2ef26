// Ids of the overlays that the main window shows; an overlay on screen hands its id out.
#pragma once

#include <QString>

inline const QString hintSystemPreferences = QStringLiteral("system-preferences");
inline const QString hintSignatureCover = QStringLiteral("signature-cover");
inline const QString hintChangeFormatOption = QStringLiteral("change-format-option");
inline const QString hintUpdateAvailable = QStringLiteral("update-available");
inline const QString hintImagePicker = QStringLiteral("image-picker");
inline const QString hintGoogleAnalytics = QStringLiteral("google-analytics");
inline const QString hintWasRestored = QStringLiteral("was-restored-hint");
