// One row of the theme-pack list that ThemePackManager keeps: an installed theme pack with the
// flags derived from it, its identifier and its title. Rows of a remote theme-pack list are not
// read by this program; the flags only they would set stay clear.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class ThemePack;

class ThemePackDefinition : public QObject
{
    Q_OBJECT

public:
    enum Flag
    {
        Installed = 0x01,
        Remote = 0x02,
        Master = 0x04,
        Layout = 0x08,
        NeedsDownload = 0x10,
        UpdateAvailable = 0x20,
        ApplicationTooOld = 0x40,
        Downloading = 0x80,
    };
    Q_ENUM(Flag)

    // Without parent; the manager's list owns the row. Attaches the pack (may be null).
    explicit ThemePackDefinition(ThemePack *themePack);
    ~ThemePackDefinition() override;

    // Attaches the installed pack (not owned), or detaches it with null: Installed, Master and
    // Layout follow the pack, the installed size is its file's size on disk.
    void setThemePack(ThemePack *themePack);
    // Clears the flags that only a remote list entry sets; nothing changes while downloading.
    void updateFlags();

    int flags() const { return mFlags; }
    bool hasFlag(Flag flag) const { return (mFlags & flag) != 0; }
    // The attached pack while Installed is set, else null.
    ThemePack *themePack() const;
    // The attached pack's document id; empty without a pack.
    QString identifier() const;
    // "Default ThemePack" for the master, "My Layouts" for the layout pack, else the pack's title
    // in the interface language; empty without a pack.
    QString title() const;
    qint64 installedFileSize() const { return mInstalledFileSize; }

    // Sets the flags as they stand (a download running, for one).
    void setFlagsForTesting(int flags) { mFlags = flags; }

signals:
    // Told by downloads, which this program does not run.
    void definitionChanged();

private:
    int mFlags = 0;
    QPointer<ThemePack> mThemePack;
    QString mId;
    qint64 mInstalledFileSize = 0;
};
