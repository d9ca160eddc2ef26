// Two developer tools over a folder of theme-pack files: republishing raises the version of every
// pack and exports it again for publishing; the asset export extracts the stickers, backgrounds
// and titles of every pack into an asset folder. The developer program that writes the master
// theme pack runs them as subcommands and sets their folders from its arguments; the application
// never starts them.
#pragma once

#include <QString>

class ThemePackExportTools
{
public:
    // The folders (developer settings, empty until set).
    static void setRepublishFolder(const QString &folder);
    static QString republishFolder();
    static void setAssetSourceFolder(const QString &folder);
    static QString assetSourceFolder();
    static void setAssetTargetFolder(const QString &folder);
    static QString assetTargetFolder();

    // Every "*.themepack" of the republish folder that is a theme pack gets version 2.1 (all four
    // versions), is saved and exported for publishing into the same folder. The first failed
    // export ends the run. True when every file was processed.
    static bool republishThemePacks();
    // Empties the asset target folder, exports the assets of every theme pack of the source folder
    // into it and writes "titles.json" (also after the first failed export, which ends the loop).
    // A target folder that holds anything but an earlier export is left alone and nothing is
    // written. True when every file was processed and the titles were written.
    static bool exportThemePackAssets();
};
