// The controller's menus and the entries that its refreshes and commands touch; shared by the
// controller's own sources only.
#pragma once

#include "gui/DocumentManager.h"
#include "gui/Menu.h"

#include <QString>

class QAction;
class QActionGroup;

// The menus and every entry that a refresh or a command touches.
struct DocumentManager::MenuEntries
{
    Menu *file = nullptr;
    Menu *project = nullptr;
    Menu *view = nullptr;
    Menu *settings = nullptr;
    Menu *about = nullptr;
    Menu *help = nullptr;

    // File
    QAction *newProject = nullptr;
    QAction *openProject = nullptr;
    QAction *newThemePack = nullptr;
    QAction *openThemePack = nullptr;
    QAction *addThemePackProject = nullptr;
    QAction *removeThemePackProject = nullptr;
    QAction *createThemePackFromProjects = nullptr;
    QAction *changeDocumentIds = nullptr;
    QAction *save = nullptr;
    QAction *saveAs = nullptr;
    QAction *exportThemePack = nullptr;
    QAction *exportThemePackToFolder = nullptr;
    QAction *close = nullptr;
    QAction *closeAll = nullptr;
    // The default texts of the two theme-pack project entries, translated on the first refresh.
    QString addThemePackProjectText;
    QString removeThemePackProjectText;

    // Project
    QAction *importImages = nullptr;
    QAction *doubleTemplate = nullptr;
    QAction *leftTemplate = nullptr;
    QAction *rightTemplate = nullptr;
    QAction *changePreset = nullptr;
    QAction *expertMode = nullptr;
    QAction *optimizeProject = nullptr;

    // View
    QAction *images = nullptr;
    QAction *details = nullptr;
    QAction *backgrounds = nullptr;

    // Settings
    QAction *disconnectGoogle = nullptr;
    Menu *spellCheck = nullptr;
    QActionGroup *spellCheckGroup = nullptr;
    Menu *language = nullptr;
    QActionGroup *languageGroup = nullptr;
    Menu *appearance = nullptr;
    QActionGroup *appearanceGroup = nullptr;
    Menu *performance = nullptr;
    QActionGroup *performanceGroup = nullptr;
    QAction *analyticsConsent = nullptr;
    QAction *ruler = nullptr;
    QAction *referenceLineFixed = nullptr;
    QAction *textEditZoom = nullptr;
    QAction *itemClipboard = nullptr;

    // Help
    Menu *startWith = nullptr;
    QActionGroup *startWithGroup = nullptr;
};
