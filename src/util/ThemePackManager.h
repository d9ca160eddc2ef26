// The process-wide owner of the installed theme packs: the master theme pack (the template layouts
// of every product), the layout theme pack ("My Layouts", the user's own layouts) and every other
// pack in the built-in folder. At its first use it empties the user's theme-pack folder but for
// the layout pack, opens every pack, creates a missing layout pack, and builds the category table
// and the definition list. Packs are opened on the GUI thread; their designs are read on request.
// No theme pack is downloaded or installed by this program.
#pragma once

#include "model/ThemePack.h"

#include <QDomElement>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class Product;
class Project;
class Sheet;
class ThemePack;
class ThemePackDefinition;

// A theme-pack category: its key (a pack's "category"), its translated name and the address of
// its picture.
struct ThemePackCategory
{
    ThemePackCategory(const QString &key, const QString &name);

    QString key;
    QString name;
    QUrl imageUrl;

    // The category of a new pack and of a pack read without one.
    static const QString defaultCategoryKey;
    // ("layout", "My Layouts") and ("default", "Default ThemePack"), translated in "QObject".
    static ThemePackCategory layoutCategory();
    static ThemePackCategory defaultCategory();
};

using SheetList = QList<Sheet *>;

class ThemePackManager : public QObject
{
    Q_OBJECT

public:
    using MasterProjectLookup = std::function<Project *(const Product *product)>;
    // Removes a file or link (`isFolder` false) or a folder with its content; false when it stays.
    using RemoveFunction = std::function<bool(const QString &path, bool isFolder)>;

    // Created, cleaned and loaded on first use (GUI thread); never destroyed while the program runs.
    // It becomes the theme-pack side of the model (ThemePackServices) unless another is installed.
    static ThemePackManager *instance();
    // A manager of its own that has loaded nothing; the caller cleans and loads as the first use
    // does.
    static std::unique_ptr<ThemePackManager> createForTesting();
    // Tests: `instance` answers this manager (not owned) while it is set; null restores it.
    static void setInstanceForTesting(ThemePackManager *manager);
    ~ThemePackManager() override;

    ThemePack *masterThemePack() const { return mMasterThemePack; }
    // The layout pack ("My Layouts"), created when there is none yet (no definition is added for
    // it then); null when it cannot be created.
    ThemePack *layoutThemePack();
    // The installed packs that are neither master nor layout pack, in load order.
    QList<ThemePack *> themePacks() const { return mThemePacks; }
    QList<ThemePackDefinition *> definitions() const { return mDefinitions; }

    // The first design of the master pack for the product; null without master, product or design.
    Project *masterProjectForProduct(const Product *product) const;
    // The first design of the pack for the product; null when either is null or there is none.
    Project *themePackProjectForProduct(const Product *product, ThemePack *themePack) const;
    // The design with that document id in the installed packs (load order), then in the master;
    // the layout pack is not searched. Null for an empty id.
    Project *projectById(const QString &documentId) const;
    // The category table, in its order (the product is not consulted).
    QList<ThemePackCategory> categories(const Product *product) const;

    // The steps of the first use: the user folder emptied but for the layout pack, then every pack
    // opened and sorted by kind, a missing layout pack created, the definitions merged.
    void cleanUserThemePackFolder();
    void loadThemePacks();
    // Opens one pack and files it by kind; null (and the log line) when it cannot be used.
    ThemePack *loadThemePack(const QString &path, bool deleteOnFailure);
    // Merges the installed packs into the definitions (the master's first) and announces it.
    void updateDefinitions(const QDomElement &list);
    static bool masterDefinitionFirst(const ThemePackDefinition *a, const ThemePackDefinition *b);

    // ---- the user's layouts (each change saved to the layout pack's file before it is announced)

    // Saves one side (`type`) of the sheet as a new layout of the layout pack, in the pack's
    // design for the product's theme-pack base product (made on first use), under a new layout
    // name. The new layout sheet, or null (and a debug line) when nothing was saved.
    Sheet *addLayoutSheet(ThemePack::ThemePackElementType type, Sheet *sheet);
    // Gives a layout sheet of the layout pack a new, non-empty layout name; nothing happens for
    // other sheets, an unchanged name or when the save fails.
    void renameLayoutSheet(Sheet *sheet, const QString &name);
    // Deletes layout sheets that all belong to the one layout design of their product; nothing
    // happens otherwise or when the save fails. The sheets are deleted after the announcement.
    void removeLayoutSheets(const SheetList &sheets);

    // Where a layout pack that cannot be opened at start-up is moved: the folder
    // "themepacks-quarantine" of the application data folder, of which the newest
    // kQuarantineKept files are kept.
    static QString quarantineDirectory();
    static constexpr int kQuarantineKept = 10;

    // Answers masterProjectForProduct instead of the master theme pack; an empty function
    // restores it.
    static void setMasterProjectLookupForTesting(MasterProjectLookup lookup);
    // Replaces the removal of the user folder's entries; an empty function restores it.
    static void setRemoveFunctionForTesting(RemoveFunction remove);

signals:
    void downloadFinished();
    void themePackDefinitionsChanged();
    void willUpdateThemePack(ThemePack *tp);
    void layoutSheetAdded(Sheet *sheetAdded);
    void layoutSheetRenamed(Sheet *sheetRenamed);
    void layoutSheetsRemoved(const SheetList &sheets);

private:
    ThemePackManager();

    // Moves a layout pack that did not open into the quarantine folder; the new path, or empty
    // when it stays where it is.
    static QString moveToQuarantine(const QString &path);
    static void pruneQuarantine(const QString &folder);
    // The layout pack, created (with a definition) when missing.
    ThemePack *createdLayoutThemePack();

    QList<ThemePack *> mThemePacks;
    QList<ThemePackDefinition *> mDefinitions;
    ThemePack *mMasterThemePack = nullptr;
    ThemePack *mLayoutThemePack = nullptr;
    // No remote list is requested: the category table is never filtered.
    bool mRemoteListFailed = true;
};
