// The version gate: reads the update feed once at start-up and decides whether the running
// version may still order.
//
// The feed names a minimum version, versions below it that may still order, and versions that
// may not order at all. The gate fails open: before the feed has been read, and when it cannot
// be read (network error, error status, time-out, oversized or malformed body), every version
// may order. `ready` is emitted once, when the one request has finished either way.
// Lives on the GUI thread.
#pragma once

#include "core/Version.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

class VersionCheckLoader : public QObject
{
    Q_OBJECT

public:
    // Largest feed body that is read; a larger one counts as no data.
    static constexpr qint64 MaximumFeedBytes = 4 * 1024 * 1024;

    // The program's gate. The first call creates it (without a parent) and starts reading the
    // feed at `appcastUrl`; it lives until the process ends.
    static VersionCheckLoader *instance();

    // A gate that reads the feed at `feedUrl` at once; the program uses instance(). Only https,
    // or http to a loopback host, is requested; any other address counts as no data.
    explicit VersionCheckLoader(const QUrl &feedUrl, QObject *parent = nullptr);

    // Whether the running version (currentVersion) may order.
    bool isCurrentVersionAllowed() const;

    // Reads a feed body: for every "item" element two levels below the root, the valid entries
    // of its "forbiddenversions" and "allowedversions" are appended to the lists and its
    // "minversion" text replaces `minVersion`. A body that does not parse changes nothing and
    // gives false.
    static bool readFeed(const QByteArray &body, QList<Version> &allowedVersions,
                         QList<Version> &forbiddenVersions, Version &minVersion);
    // The decision: below the minimum only allowed and not forbidden versions may order, from
    // the minimum on all that are not forbidden. Lists are searched with version equality.
    static bool isVersionAllowed(const Version &version, const QList<Version> &allowedVersions,
                                 const QList<Version> &forbiddenVersions, const Version &minVersion);

signals:
    void ready();

private slots:
    void onRequestFinished(QNetworkReply *reply);

private:
    void requestVersions(const QUrl &feedUrl);
    void onDownloadProgress(qint64 received, qint64 total);

    QList<Version> mAllowedVersions;
    QList<Version> mForbiddenVersions;
    Version mMinVersion;
    QNetworkAccessManager *mNetworkManager = nullptr;
    QNetworkReply *mReply = nullptr;
    bool mOversized = false;
};
