// The design list: the catalogue of ready-made designs that the design chooser offers, read once
// per run from the theme server's "designs.json" and kept in memory only. GUI thread only.
#pragma once

#include "util/DesignInfo.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class DesignManager : public QObject
{
    Q_OBJECT

public:
    // The largest list taken; a larger body counts as a failed download.
    static constexpr qint64 MaximumListBytes = 2 * 1024 * 1024;

    // The manager, created on the first call (which starts the one download); it lives until the
    // process ends.
    static DesignManager *instance();
    // A manager of its own that starts a download of its own, owned by the caller.
    static DesignManager *createForTesting();
    // Tests: `instance` answers this manager (not owned) until it is set back to null.
    static void setInstanceForTesting(DesignManager *manager);

    // The designs in file order; empty until a list has been read.
    QList<DesignInfo> designs() const { return mDesigns; }

signals:
    // A read list replaced the old one (also an empty one); not after a failure.
    void designsChanged();

private:
    DesignManager();

    void loadDesigns();
    void parseDesigns(const QByteArray &body, const QString &error);

    QList<DesignInfo> mDesigns;
};
