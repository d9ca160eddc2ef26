// Theme-pack manager: the first use (cleaning, loading, sorting by kind), the look-ups, the
// category table, the definition list and the model's theme-pack side.
#include "util/ThemePackManager.h"

#include "core/ApplicationConstants.h"
#include "core/ApplicationFolders.h"
#include "core/DbFile.h"
#include "core/Version.h"
#include "model/Document.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/ThemePack.h"
#include "model/ThemePackServices.h"
#include "util/ThemePackDefinition.h"
#include "util/ThemePackSheetApplier.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Builds the set of installed packs once, on the first call of instance(), and serves look-ups and
// layout edits from it afterwards. Start-up runs in a fixed order: the model's services are hooked
// up, the user folder is cleaned, the packs are opened and filed by kind, and the definitions are
// merged last, because they are made from the packs. A layout edit changes the pack in memory,
// saves it and only then emits its signal; if the save fails, the edit is undone. Two process-wide
// function slots let tests replace the master look-up and the removal of files.
const Version kFirstUsableVersion("0.0.74");

// The category table, in its order; names translated in the context "ThemePackManager".
const struct
{
    // The key is also the base name of the category's picture, so its case and spaces count. The
    // name is only marked for translation here; categories() translates it at each call.
    const char *key;
    const char *name;
} kCategories[] = {
    {"holiday", QT_TRANSLATE_NOOP("ThemePackManager", "Holiday")},
    {"sport", QT_TRANSLATE_NOOP("ThemePackManager", "Sport")},
    {"Family", QT_TRANSLATE_NOOP("ThemePackManager", "Family")},
    {"festivals and parties", QT_TRANSLATE_NOOP("ThemePackManager", "Festivals and Parties")},
    {"photography", QT_TRANSLATE_NOOP("ThemePackManager", "Photography")},
    {"seasons", QT_TRANSLATE_NOOP("ThemePackManager", "Seasons")},
    {"countries", QT_TRANSLATE_NOOP("ThemePackManager", "Countries")},
    {"others", QT_TRANSLATE_NOOP("ThemePackManager", "Others")},
    {"moments", QT_TRANSLATE_NOOP("ThemePackManager", "Moments")},
};

// The slot starts as an empty std::function, which tests as false; callers take that as "not
// replaced".
ThemePackManager::MasterProjectLookup &testLookup()
{
    static ThemePackManager::MasterProjectLookup lookup;
    return lookup;
}

ThemePackManager::RemoveFunction &testRemove()
{
    static ThemePackManager::RemoveFunction remove;
    return remove;
}

// A link goes as a link: nothing it points to is touched.
bool removeEntry(const QString &path, bool isFolder)
{
    if (const ThemePackManager::RemoveFunction &remove = testRemove())
        return remove(path, isFolder);
    const QFileInfo info(path);
    if (info.isSymLink() || !isFolder)
        return QFile::remove(path);
    return QDir(path).removeRecursively();
}

// Whether the file begins as every database file does.
bool isDatabaseFile(const QString &path)
{
    // The length is given because the text has 15 characters and the header 16 bytes: without it
    // the array would end before the zero byte. A shorter or empty file yields fewer bytes and
    // does not match.
    static const QByteArray header("SQLite format 3", 16); // with its closing zero byte
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(header.size()) == header;
}

// The model's theme-pack side: the manager's look-up and the real sheet applier.
class ManagerServices : public ThemePackServices
{
public:
    explicit ManagerServices(const ThemePackManager *manager) : mManager(manager) {}

    Project *projectById(const QString &documentId) const override
    {
        return mManager->projectById(documentId);
    }

    std::unique_ptr<SheetApplier> createSheetApplier(Project *templateProject,
                                                     Project *project) const override
    {
        return std::unique_ptr<SheetApplier>(ThemePackSheetApplier::create(templateProject, project));
    }

private:
    // Borrowed; the manager has to outlive this object.
    const ThemePackManager *mManager;
};

} // namespace

// Names a row of the category table, unlike the key "default" of defaultCategory(), which is in no
// row.
const QString ThemePackCategory::defaultCategoryKey = QStringLiteral("holiday");

// The picture path follows from the key: "sport" gives ":/themepack_category_images/sport.png".
ThemePackCategory::ThemePackCategory(const QString &key, const QString &name)
    : key(key), name(name),
      imageUrl(QUrl::fromLocalFile(QStringLiteral(":/themepack_category_images/%1.png").arg(key)))
{
}

ThemePackCategory ThemePackCategory::layoutCategory()
{
    return ThemePackCategory(QStringLiteral("layout"), QCoreApplication::translate("QObject", "My Layouts"));
}

ThemePackCategory ThemePackCategory::defaultCategory()
{
    return ThemePackCategory(QStringLiteral("default"),
                             QCoreApplication::translate("QObject", "Default ThemePack"));
}

ThemePackManager::ThemePackManager() = default;

// The definitions go first, since they refer to packs. The pack pointers are then sorted and made
// unique, so that a pack held in two places is deleted once; deleting a remaining null does
// nothing.
ThemePackManager::~ThemePackManager()
{
    qDeleteAll(mDefinitions);
    QList<ThemePack *> packs = mThemePacks;
    packs << mMasterThemePack << mLayoutThemePack;
    std::sort(packs.begin(), packs.end());
    packs.erase(std::unique(packs.begin(), packs.end()), packs.end());
    qDeleteAll(packs);
}

namespace {
ThemePackManager *gInstanceForTesting = nullptr;
}

void ThemePackManager::setInstanceForTesting(ThemePackManager *manager)
{
    gInstanceForTesting = manager;
}

ThemePackManager *ThemePackManager::instance()
{
    // Asked before the static below, so that a test with its own manager does not set off the
    // cleaning and loading of the real folders.
    if (gInstanceForTesting)
        return gInstanceForTesting;
    // The lambda runs once, at the first call. Nothing it calls may call instance() again:
    // entering the initialisation of a static a second time from within it is undefined behaviour.
    static ThemePackManager *manager = [] {
        auto *created = new ThemePackManager;
        // Static because setCurrent() is given its address, which has to stay valid after the
        // lambda returns. Services that are already installed are kept.
        static ManagerServices services(created);
        if (!ThemePackServices::current())
            ThemePackServices::setCurrent(&services);
        created->cleanUserThemePackFolder();
        created->loadThemePacks();
        return created;
    }();
    return manager;
}

std::unique_ptr<ThemePackManager> ThemePackManager::createForTesting()
{
    // std::make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<ThemePackManager>(new ThemePackManager);
}

// ---- loading

void ThemePackManager::cleanUserThemePackFolder()
{
    // themePacksDirectory() creates the folder; the cleaning looks at what is there first.
    const QString folder = QDir::cleanPath(appDataDirectory() + QStringLiteral("/themepacks"));
    if (!QFileInfo(folder).isDir())
        return;
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Unsorted);
    // The layout pack's journal stays with it: after a save that was cut off, the pack's next
    // open rolls the half-written change back from it.
    const QStringList kept{layoutThemePackFileName(), layoutThemePackFileName() + QStringLiteral("-journal")};
    for (const QFileInfo &file : files) {
        if (kept.contains(file.fileName()))
            continue;
        // A file that cannot be removed is logged and passed over, so it does not keep the program
        // from starting.
        if (!removeEntry(file.absoluteFilePath(), false))
            qDebug().noquote() << "Failed to remove file:" << file.fileName();
    }
    const QFileInfoList folders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo &sub : folders) {
        if (!removeEntry(sub.absoluteFilePath(), true))
            qDebug().noquote() << "Failed to remove folder:" << sub.fileName();
    }
}

void ThemePackManager::loadThemePacks()
{
    mThemePacks.clear();
    qInfo().noquote() << "loadThemePacks";
    const QString builtIn = QDir(builtInThemePacksDirectory()).absolutePath();
    qInfo().noquote() << "themePackDir " + builtIn;
    const QStringList pattern{QStringLiteral("*.") + themePackSuffix()};
    const QFileInfoList builtInFiles =
        QDir(builtIn).entryInfoList(pattern, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QString user = QDir(themePacksDirectory()).absolutePath();
    qInfo().noquote() << "themePackUserDir " + user;
    // Only the layout pack's exact file name is asked for, so another pack that survived the
    // cleaning is not loaded.
    const QFileInfoList userFiles = QDir(user).entryInfoList(
        {layoutThemePackFileName()}, QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted);

    // The flag becomes the deleteOnFailure argument of loadThemePack(): true sends a user file
    // that fails to the quarantine, false leaves a built-in file where it is.
    QList<std::pair<QFileInfo, bool>> entries;
    for (const QFileInfo &info : builtInFiles)
        entries.append({info, false});
    for (const QFileInfo &info : userFiles)
        entries.append({info, true});
    for (const auto &[info, fromUser] : std::as_const(entries)) {
        // Folders, links to nothing, pipes and devices are no packs (a pipe would block the opening).
        if (!info.isFile())
            continue;
        loadThemePack(info.absoluteFilePath(), fromUser);
    }

    // Reached with null when there was no layout file or when it could not be used, since
    // loadThemePack() sets the member only on success.
    if (!mLayoutThemePack) {
        qInfo().noquote() << "Creating layout themepack";
        createdLayoutThemePack();
    }
    // Comes last so that a layout pack created just above is merged as well.
    updateDefinitions(QDomElement());
}

ThemePack *ThemePackManager::createdLayoutThemePack()
{
    if (!mLayoutThemePack) {
        mLayoutThemePack = ThemePack::createLayoutThemePack();
        mDefinitions.append(new ThemePackDefinition(mLayoutThemePack));
    }
    return mLayoutThemePack;
}

// ---- quarantine of a layout pack that does not open

QString ThemePackManager::quarantineDirectory()
{
    // A sibling of "themepacks", not a subfolder: cleanUserThemePackFolder() removes the
    // subfolders of that one at the next start.
    return QDir::cleanPath(appDataDirectory() + QStringLiteral("/themepacks-quarantine"));
}

QString ThemePackManager::moveToQuarantine(const QString &path)
{
    const QString folder = quarantineDirectory();
    if (!QDir().mkpath(folder)) {
        qWarning().noquote() << "ThemePackManager - can not create the quarantine folder" << folder;
        return QString();
    }
    // UTC does not jump back when summer time ends, so later files keep later stamps.
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString base = QFileInfo(path).completeBaseName() + QLatin1Char('-') + stamp;
    const QString suffix = QLatin1Char('.') + themePackSuffix();
    QString target = folder + QLatin1Char('/') + base + suffix;
    // A second file within the same second gets "-1" after its stamp, a third "-2". exists() is
    // false for a link to nothing, so links are tested separately and their names count as taken.
    for (int counter = 1; QFileInfo::exists(target) || QFileInfo(target).isSymLink(); ++counter)
        target = folder + QLatin1Char('/') + base + QLatin1Char('-') + QString::number(counter) + suffix;
    // A rename keeps the bytes; across file systems it copies and removes the original only
    // after a complete copy.
    if (!QFile::rename(path, target)) {
        qWarning().noquote() << "ThemePackManager - can not move" << path << "to" << target;
        return QString();
    }
    // Pruned after the move, so that the new file counts among those kept.
    pruneQuarantine(folder);
    return target;
}

void ThemePackManager::pruneQuarantine(const QString &folder)
{
    // Names sort by their time stamp and then by the counter of a clash.
    static const QRegularExpression pattern(
        QStringLiteral("^LayoutThemePack-(\\d{8}-\\d{6})(?:-(\\d+))?\\.themepack$"));
    struct Quarantined
    {
        QString stamp;
        int counter;
        QString path;
    };
    QList<Quarantined> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo &info : entries) {
        // Files whose names do not fit the pattern are not collected, and so not removed, whatever
        // their number.
        const QRegularExpressionMatch match = pattern.match(info.fileName());
        // Without a counter the second capture is empty and toInt() gives 0, so the plain name
        // ranks as older than "-1" of the same second.
        if (match.hasMatch())
            files.append({match.captured(1), match.captured(2).toInt(), info.absoluteFilePath()});
    }
    std::sort(files.begin(), files.end(), [](const Quarantined &a, const Quarantined &b) {
        // Newest first. The stamps have a fixed width, so comparing them as text gives the order
        // in time; the counters are compared as numbers, because as text "10" would come before
        // "9".
        return a.stamp != b.stamp ? a.stamp > b.stamp : a.counter > b.counter;
    });
    // With 12 files, indexes 10 and 11, the two oldest, are removed.
    for (qsizetype i = kQuarantineKept; i < files.size(); ++i) {
        if (!QFile::remove(files.at(i).path))
            qDebug().noquote() << "Failed to remove file:" << files.at(i).path;
    }
}

ThemePack *ThemePackManager::loadThemePack(const QString &path, bool deleteOnFailure)
{
    qInfo().noquote() << "Loading Themepack " + path;
    QString error;
    // The file layer would make an empty file into a new project file: a file that is no
    // database is not opened at all, so that a pack that fails stays as it was.
    Document *document = isDatabaseFile(path) ? Document::createFromFile(path, error) : nullptr;
    // The cast gives null for a null document as well as for one of another kind, so both take the
    // same path below.
    auto *pack = dynamic_cast<ThemePack *>(document);
    if (!pack) {
        delete document;
        if (document || error.isEmpty())
            error = QCoreApplication::translate("QObject", "The document has not a valid format.");
    }
    // The bound itself is usable: version 0.0.73 is turned away, 0.0.74 is loaded.
    if (pack && isVersionLower(pack->version(), kFirstUsableVersion)) {
        error = QStringLiteral("themePack is too old: version:%1").arg(pack->version().toString());
        // Deleted before the file is moved below, so that no open pack refers to a file that has
        // gone elsewhere.
        delete pack;
        pack = nullptr;
    }
    if (!pack) {
        if (!deleteOnFailure) {
            qInfo().noquote() << QStringLiteral("cant load themePack: %1").arg(path) << error;
            return nullptr;
        }
        // The user's layouts are never deleted: the file goes to the quarantine, and a new pack
        // is made only when its place is free.
        const QString moved = moveToQuarantine(path);
        if (moved.isEmpty())
            qInfo().noquote() << QStringLiteral("cant load themePack: %1").arg(path) << error
                              << "-----> could not move it to quarantine, it stays in place";
        else
            qInfo().noquote() << QStringLiteral("cant load themePack: %1").arg(path) << error
                              << "-----> moved to quarantine:" << moved;
        return nullptr;
    }
    // The kind is asked of the pack itself, not taken from its folder or file name. Filing it here
    // hands the pack to the manager, whose destructor deletes it.
    if (pack->isMasterThemePack())
        mMasterThemePack = pack;
    else if (pack->isLayoutThemePack())
        mLayoutThemePack = pack;
    else
        mThemePacks.append(pack);
    return pack;
}

// ---- the user's layouts

ThemePack *ThemePackManager::layoutThemePack()
{
    // The next updateDefinitions() adds the definition for a pack created here, because it goes
    // through the layout pack too.
    if (!mLayoutThemePack)
        mLayoutThemePack = ThemePack::createLayoutThemePack();
    return mLayoutThemePack;
}

Sheet *ThemePackManager::addLayoutSheet(ThemePack::ThemePackElementType type, Sheet *sheet)
{
    // Gives every early exit the same log line; the null it returns converts to the method's Sheet
    // pointer.
    const auto failed = [] {
        qDebug().noquote() << "ThemePackManager::addLayoutSheet - error while appending layout sheet";
        return nullptr;
    };
    if (!sheet)
        return failed();
    ThemePack *pack = createdLayoutThemePack();
    if (!pack)
        return failed();
    const Project *source = sheet->project();
    Product *product = source ? source->product() : nullptr;
    if (!product)
        return failed();

    // value(0) on an empty list gives null, which here means that the pack has no design for the
    // product yet.
    Project *design = pack->projectsForProduct(product).value(0);
    bool designAdded = false;
    if (!design) {
        QString error;
        Product *base = ProductManager::instance()->themePackBaseProduct(product);
        // The empty project stays owned by this block and is freed at its end; the code after it
        // uses only the project that addProject() returned.
        std::unique_ptr<Project> empty(base ? Project::createEmpty(base, true, error) : nullptr);
        design = empty ? pack->addProject(empty.get()) : nullptr;
        if (!design)
            return failed();
        // Remembered so that a later failure takes out a design made by this call, but not one
        // that already held other layouts.
        designAdded = true;
    }
    std::unique_ptr<Sheet> created(ThemePackSheetApplier::createTypedSheet(type, design->product()));
    if (!created)
        return failed();
    // Ownership passes to the design with appendSheets(). If the design does not list the sheet
    // afterwards, it was not taken and is deleted here.
    Sheet *layout = created.release();
    design->appendSheets({layout});
    if (!design->sheets().contains(layout)) {
        delete layout;
        return failed();
    }
    // A half-made layout is taken out again, and so is a failed save's: the pack in memory stays
    // as its file.
    if (!ThemePackSheetApplier::applyTemplateSheet(type, sheet, layout) || !pack->assignLayoutName(layout) ||
        !pack->save()) {
        // The conditions above stop at the first failure, so the pack is saved only once the sheet
        // has its content and its name. The sheet leaves the design before it is deleted, so that
        // the design keeps no dangling pointer.
        design->removeSheets({layout});
        delete layout;
        if (designAdded)
            delete pack->removeProject(design);
        return failed();
    }
    emit layoutSheetAdded(layout);
    return layout;
}

void ThemePackManager::renameLayoutSheet(Sheet *sheet, const QString &name)
{
    const Project *design = sheet ? sheet->project() : nullptr;
    // Comparing the owning pack keeps sheets of ordinary projects and of other packs from being
    // renamed here.
    if (!design || !mLayoutThemePack || design->owningThemePack() != mLayoutThemePack || name.isEmpty())
        return;
    // Leaves before the signal, so that listeners are not told of a change that did not happen.
    if (name == sheet->layoutName())
        return;
    // The sheet keeps its old name when the pack cannot be saved.
    if (sheet->setLayoutName(name))
        emit layoutSheetRenamed(sheet);
}

void ThemePackManager::removeLayoutSheets(const SheetList &sheets)
{
    if (sheets.isEmpty() || !mLayoutThemePack)
        return;
    Project *design = sheets.first() ? sheets.first()->project() : nullptr;
    if (!design)
        return;
    const QList<Project *> designs = mLayoutThemePack->projectsForProduct(design->product());
    // The pack must have exactly one design for the product, and it must be the one the first
    // sheet belongs to.
    if (designs.size() != 1 || designs.first() != design)
        return;
    SheetIndexList removed;
    // Every sheet is checked and its index noted before anything is removed. One null or foreign
    // sheet therefore ends the call with the design unchanged, and the indexes are those of the
    // full design.
    for (Sheet *sheet : sheets) {
        if (!sheet || sheet->project() != design)
            return;
        const int index = int(design->sheets().indexOf(sheet));
        // A sheet named twice is noted once: A, A, B gives two entries. Otherwise the undo below
        // would insert A twice.
        if (std::none_of(removed.cbegin(), removed.cend(),
                         [sheet](const QPair<int, Sheet *> &entry) { return entry.second == sheet; }))
            removed.append({index, sheet});
    }
    // The sheets are only taken out, not deleted, because a failed save has to put the same
    // objects back.
    design->removeIndexedSheets(removed);
    if (!mLayoutThemePack->save()) {
        // Back at their places, lowest index first, so that every index is the one they had.
        std::sort(
            removed.begin(), removed.end(),
            [](const QPair<int, Sheet *> &a, const QPair<int, Sheet *> &b) { return a.first < b.first; });
        design->insertIndexedSheets(removed);
        qWarning().noquote() << "ThemePackManager::removeLayoutSheets - the layout pack could not be saved; "
                                "the layouts are kept";
        return;
    }
    emit layoutSheetsRemoved(sheets);
    // deleteLater() waits for the event loop, so the sheets still exist while directly connected
    // slots handle the signal.
    for (const QPair<int, Sheet *> &entry : std::as_const(removed))
        entry.second->deleteLater();
}

// ---- look-ups

Project *ThemePackManager::masterProjectForProduct(const Product *product) const
{
    // The replaced look-up is asked before the null checks, so it also receives a null product.
    if (const MasterProjectLookup &lookup = testLookup())
        return lookup(product);
    if (!product || !mMasterThemePack)
        return nullptr;
    return mMasterThemePack->projectsForProduct(product).value(0);
}

Project *ThemePackManager::themePackProjectForProduct(const Product *product, ThemePack *themePack) const
{
    if (!product || !themePack)
        return nullptr;
    return themePack->projectsForProduct(product).value(0);
}

Project *ThemePackManager::projectById(const QString &documentId) const
{
    if (documentId.isEmpty())
        return nullptr;
    for (ThemePack *pack : mThemePacks) {
        // The first pack in load order that knows the id wins; the master is asked only when none
        // of them does.
        if (Project *project = pack->projectById(documentId))
            return project;
    }
    return mMasterThemePack ? mMasterThemePack->projectById(documentId) : nullptr;
}

QList<ThemePackCategory> ThemePackManager::categories(const Product *) const
{
    // Filtering by the definitions would need a remote list, which is never requested.
    QList<ThemePackCategory> table;
    for (const auto &row : kCategories)
        table.append(ThemePackCategory(QString::fromLatin1(row.key),
                                       QCoreApplication::translate("ThemePackManager", row.name)));
    return table;
}

// ---- definitions

void ThemePackManager::updateDefinitions(const QDomElement &)
{
    // A copy, so that adding the master and the layout pack for the merge does not put them into
    // mThemePacks.
    QList<ThemePack *> installed = mThemePacks;
    if (mMasterThemePack)
        installed.append(mMasterThemePack);
    if (mLayoutThemePack)
        installed.append(mLayoutThemePack);
    for (ThemePack *pack : std::as_const(installed)) {
        const QString id = pack->documentId();
        // Matched by document id, so a second run over the same packs reuses their definitions.
        // The objects stay the same, and pointers obtained through definitions() remain valid.
        const auto found =
            std::find_if(mDefinitions.cbegin(), mDefinitions.cend(),
                         [&id](const ThemePackDefinition *d) { return d->identifier() == id; });
        if (found != mDefinitions.cend())
            (*found)->setThemePack(pack);
        else
            mDefinitions.append(new ThemePackDefinition(pack));
    }
    // The flags have to be up to date before the sort, which reads the Master flag.
    for (ThemePackDefinition *definition : std::as_const(mDefinitions))
        definition->updateFlags();
    // Stable, so that only the master moves: pack A, master, pack B becomes master, pack A, pack
    // B.
    std::stable_sort(mDefinitions.begin(), mDefinitions.end(), &ThemePackManager::masterDefinitionFirst);
    emit themePackDefinitionsChanged();
}

bool ThemePackManager::masterDefinitionFirst(const ThemePackDefinition *a, const ThemePackDefinition *b)
{
    // Nulls sort to the end. Two nulls, or two definitions with the same Master flag, give false
    // both ways round, as the sort needs for equal elements.
    if (!a)
        return false;
    if (!b)
        return true;
    return a->hasFlag(ThemePackDefinition::Master) && !b->hasFlag(ThemePackDefinition::Master);
}

void ThemePackManager::setMasterProjectLookupForTesting(MasterProjectLookup lookup)
{
    // The slot belongs to the process, not to one manager, so a replacement also holds for
    // managers created later, until it is set again.
    testLookup() = std::move(lookup);
}

void ThemePackManager::setRemoveFunctionForTesting(RemoveFunction remove)
{
    // removeEntry() reads the slot at each call, so the replacement has to be set before
    // cleanUserThemePackFolder() runs.
    testRemove() = std::move(remove);
}
