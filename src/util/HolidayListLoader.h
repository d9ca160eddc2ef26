// The public-holiday lists that calendars print, downloaded once per run from the update server
// ("holidays.xml"), with the last good download kept as a local copy ("holidaylist.xml" in the
// data folder's "holidays" folder) that stands in when the download fails.
//
// The first call of `instance` creates the loader and starts the download; `loadingFinished` is
// emitted once, when the lists are final, whether they came from the server, from the local copy
// or from nowhere. A download beyond `MaximumListBytes`, an error status, an empty body, XML that
// `Storable::parseDocument` refuses or a file without any list that has holidays counts as a
// failed download. The local copy is replaced atomically, so a failed write keeps the previous one.
//
// The file: the lists are the child elements of the root's first "result" element, each named by
// its key; a list holds "name" (display names by language code), "dates" (holidays, each with a
// "value" in the pattern "yyyyMMdd" and its names by language code) and "regions" (nested lists
// of the same form). Top-level lists without holidays of their own are dropped. A calendar's key
// is the chain of list keys from a top-level list down to a region, joined by ";".
// The file is read on a thread of its own; the loader lives on the GUI thread (a first call from
// another thread moves it there), and the look-ups may be asked from any thread.
#pragma once

#include "util/HolidayDate.h"
#include "util/HolidayList.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

class HolidayListLoader : public QObject
{
    Q_OBJECT

public:
    // Largest list file that is read, from the server or from the local copy.
    static constexpr qint64 MaximumListBytes = 4 * 1024 * 1024;

    // The loader, created on the first call without a parent; creating it starts the download.
    static HolidayListLoader *instance();

    // The top-level lists: empty until `loadingFinished`, and when nothing could be read.
    QList<HolidayList> lists() const;
    bool hasLists() const;

    // The holidays of the chain the key names ("A;B": A's holidays, then those of its region B).
    // The descent ends at the first key that names no list or a list without holidays of its
    // own; keys are compared exactly. Empty for an empty key.
    QList<HolidayDate> holidays(const QString &key) const;

    // Reads a list file: appends its top-level lists that have holidays of their own. False (and
    // nothing appended) when the bytes do not parse.
    static bool readLists(const QByteArray &bytes, QList<HolidayList> &lists);

    // Test seams. A look-up answers `holidays` instead of the lists (an empty function resets).
    // A writer replaces the writing of the local copy into the open save file; returning false
    // discards what it wrote (an empty function resets). Destroying the loader lets the next
    // `instance` download again.
    using Lookup = std::function<QList<HolidayDate>(const QString &key)>;
    static void setLookupForTesting(Lookup lookup);
    using LocalCopyWriter = std::function<bool(QSaveFile &file, const QByteArray &data)>;
    static void setLocalCopyWriterForTesting(LocalCopyWriter writer);
    static void destroyInstanceForTesting();
    // Lists that `lists` and `hasLists` answer instead of the loaded ones (none resets).
    static void setListsForTesting(std::optional<QList<HolidayList>> lists);

signals:
    void loadingFinished();

private slots:
    void onRequestFinished(QNetworkReply *reply);

private:
    HolidayListLoader();
    ~HolidayListLoader() override;

    void startRequest();
    // Reads the downloaded bytes (none after a failed download) on a thread of its own: when they
    // hold lists, they replace the local copy; otherwise the local copy is read. Then the lists
    // are taken over and `loadingFinished` is emitted.
    void finishLoading(const QByteArray &downloaded);
    // Replaces the local copy with the downloaded bytes; reads the local copy. Any thread.
    static void saveLocalCopy(const QByteArray &bytes);
    static void loadLocalCopy(QList<HolidayList> &lists);

    mutable QMutex mListsMutex;
    QList<HolidayList> mLists;
    QNetworkAccessManager *mManager = nullptr;
    QNetworkReply *mReply = nullptr;
};
