// Display names of the spell-check languages, by language id (0 none, 1 Swiss German,
// 2 German, 3 English, 4 Italian, 5 French). They are translated in the context "QObject" when
// the spell checker builds its language list.
#pragma once

#include <QtGlobal>

inline constexpr const char *spellCheckLanguageNames[] = {
    QT_TRANSLATE_NOOP("QObject", "None"),    QT_TRANSLATE_NOOP("QObject", "Swiss German"),
    QT_TRANSLATE_NOOP("QObject", "German"),  QT_TRANSLATE_NOOP("QObject", "English"),
    QT_TRANSLATE_NOOP("QObject", "Italian"), QT_TRANSLATE_NOOP("QObject", "French"),
};
