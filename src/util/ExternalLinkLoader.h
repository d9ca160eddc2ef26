// The table of web addresses that the maker keeps by key and language, so that addresses can
// change and single links can be switched off without a new program version.
//
// The table lives in memory only. Its download belongs to the start-up's link stage; until a
// table has been read every look-up answers with a missing link. Readers that must not start
// anything (the per-language web pages of core/ApplicationConstants.h) ask `hasInstance` first
// and fall back to their built-in addresses; the loader registers their look-up itself while it
// exists. GUI thread only.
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

class ExternalLinkLoader : public QObject
{
    Q_OBJECT

public:
    // The loader, created on the first call without a parent; it lives until the process ends.
    static ExternalLinkLoader *instance();
    // Whether the loader exists; never creates it.
    static bool hasInstance();

    // A copy of the entry of that key when the table holds it and marks it available,
    // otherwise an empty entry. Reads the table as it is and starts nothing.
    ExternalLink link(const QString &key) const;

    // Test seams: gives the loader (created when missing) this table, later entries replacing
    // earlier ones of the same key and language codes taken in lower case; and removes the
    // loader again.
    static void setLinksForTesting(const QList<ExternalLink> &links);
    static void destroyInstanceForTesting();

private:
    ExternalLinkLoader();
    ~ExternalLinkLoader() override;

    QHash<QString, ExternalLink> mLinks;
};
