// Theme-pack definition: the flags, identifier and title of an installed pack.
#include "util/ThemePackDefinition.h"

#include "core/DbFile.h"
#include "model/ThemePack.h"
#include "util/ThemePackManager.h"

#include <QFileInfo>

ThemePackDefinition::ThemePackDefinition(ThemePack *themePack)
{
    setThemePack(themePack);
}

ThemePackDefinition::~ThemePackDefinition() = default;

void ThemePackDefinition::setThemePack(ThemePack *themePack)
{
    mThemePack = themePack;
    // Only the flags derived from the pack are reset, so Downloading and the others survive a
    // change of pack. Flags and size are cleared before the null test, which makes detaching leave
    // no trace of the old pack.
    mFlags &= ~(Installed | Master | Layout);
    mInstalledFileSize = 0;
    if (!themePack)
        return;
    mFlags |= Installed;
    if (themePack->isMasterThemePack())
        mFlags |= Master;
    if (themePack->isLayoutThemePack())
        mFlags |= Layout;
    if (const DbFile *file = themePack->dbFile()) {
        const QString path = file->isReadOnly() ? file->openedPath() : file->fileName();
        // QFileInfo reports 0 for a path that does not exist.
        mInstalledFileSize = QFileInfo(path).size();
    }
}

void ThemePackDefinition::updateFlags()
{
    if (mFlags & Downloading)
        return;
    mFlags &= ~(NeedsDownload | UpdateAvailable | ApplicationTooOld);
}

ThemePack *ThemePackDefinition::themePack() const
{
    // The pack is held by a guarded pointer, so this turns null when the pack is destroyed, even
    // with Installed still set; callers must test the result.
    return (mFlags & Installed) ? mThemePack.data() : nullptr;
}

QString ThemePackDefinition::identifier() const
{
    if (mFlags & Remote)
        return mId;
    const ThemePack *pack = themePack();
    return pack ? pack->documentId() : QString();
}

QString ThemePackDefinition::title() const
{
    const ThemePack *pack = themePack();
    if (!pack)
        return QString();
    // Master is tested first and wins when both flags are set.
    if (mFlags & Master)
        return ThemePackCategory::defaultCategory().name;
    if (mFlags & Layout)
        return ThemePackCategory::layoutCategory().name;
    return pack->localizedTitle();
}
