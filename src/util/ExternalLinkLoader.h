// The table of web addresses that the maker keeps by key and language, so that addresses can
// change and single links can be switched off without a new program version.
//
// The first call of `instance` creates the loader and starts the one download of
// "externallinks.xml" from the update server; `ready` is emitted once, when that request has
// finished, whether or not a table was read. The table lives in memory only; until it has been
// read every look-up answers with a missing link. A failed download (error status, time-out, a
// body beyond `MaximumTableBytes`, XML that `Storable::parseDocument` refuses) leaves the table
// empty. Readers that must not start anything (the per-language web pages of
// core/ApplicationConstants.h) ask `hasInstance` first and fall back to their built-in
// addresses; the loader registers their look-up itself while it exists.
//
// The file: the document's first node is the root (nothing may stand before it); each child
// element of the root is one entry with the attributes "key" and "available" (available only
// when it reads as the integer 1), and each child element of an entry is its address in the
// language that its tag names (in any case). Later entries of a key and later addresses of a
// language win. GUI thread only.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// One entry of the link table. An empty entry (empty key, no addresses) stands for a missing
// link; callers test whether the key is empty.
struct ExternalLink
{
    QString key;
    QHash<QString, QUrl> urls; // lower-case language code -> address in that language
    bool available = false;
};

class QNetworkAccessManager;
class QNetworkReply;

class ExternalLinkLoader : public QObject
{
    Q_OBJECT

public:
    // Largest table that is read.
    static constexpr qint64 MaximumTableBytes = 4 * 1024 * 1024;

    // The loader, created on the first call without a parent; it lives until the process ends.
    static ExternalLinkLoader *instance();
    // Whether the loader exists; never creates it.
    static bool hasInstance();

    // A copy of the entry of that key when the table holds it and marks it available,
    // otherwise an empty entry. Reads the table as it is and starts nothing.
    ExternalLink link(const QString &key) const;
    // The address of the available entry in the user's language (the "userLanguage" setting, in
    // lower case), or an empty URL; no other language stands in.
    QUrl url(const QString &key) const;

    // Adds the entries of a downloaded table (see above) to `links`, later entries replacing
    // earlier ones of the same key; nothing for bytes that do not parse.
    static void readTable(const QByteArray &bytes, QHash<QString, ExternalLink> &links);

    // Test seams: gives the loader (created when missing) this table, later entries replacing
    // earlier ones of the same key and language codes taken in lower case; and removes the
    // loader again.
    static void setLinksForTesting(const QList<ExternalLink> &links);
    static void destroyInstanceForTesting();

signals:
    void ready();

private slots:
    void onRequestFinished(QNetworkReply *reply);

private:
    ExternalLinkLoader();
    ~ExternalLinkLoader() override;

    void startRequest();

    QHash<QString, ExternalLink> mLinks;
    QNetworkAccessManager *mManager = nullptr;
    QNetworkReply *mReply = nullptr;
};
