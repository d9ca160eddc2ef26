// Download, reading and local copy of the holiday lists.
#include "util/HolidayListLoader.h"

#include "core/ApplicationConstants.h"
#include "core/SingleBackgroundThread.h"
#include "core/Storable.h"
#include "util/NetworkDownload.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QThread>
#include <QTimer>

namespace {

// Both are touched only with g_loaderMutex held. Apart from destroyInstanceForTesting nothing
// deletes the loader, so it lasts until the process ends.
HolidayListLoader *g_loader = nullptr;
QMutex g_loaderMutex;

// No mutex guards the function, so a test sets it before other threads ask for holidays.
HolidayListLoader::Lookup &testLookup()
{
    static HolidayListLoader::Lookup lookup;
    return lookup;
}

// Lists set by a test; guarded by their own mutex.
QMutex g_testListsMutex;
// The caller holds g_testListsMutex for as long as it uses the returned reference.
std::optional<QList<HolidayList>> &testLists()
{
    static std::optional<QList<HolidayList>> lists;
    return lists;
}

// saveLocalCopy calls the writer on the background thread without a lock, so it has to be set
// before a download is read.
HolidayListLoader::LocalCopyWriter &localCopyWriter()
{
    static HolidayListLoader::LocalCopyWriter writer;
    return writer;
}

// The element's text; a single text child is taken as it is, without building a new string.
QString elementText(const QDomElement &element)
{
    const QDomNode child = element.firstChild();
    // An empty element has a null child, which is no text, and falls through to text() like mixed
    // content does.
    if (child.isText() && child.nextSibling().isNull())
        return child.nodeValue();
    return element.text();
}

// A date written "yyyyMMdd": exactly eight digits naming a valid day; anything else is null.
QDate dateFromText(const QString &text)
{
    if (text.size() != 8)
        return QDate();
    int value[8];
    for (int i = 0; i < 8; ++i) {
        const char16_t c = text.at(i).unicode();
        // Only ASCII digits pass; the subtraction below would give wrong values for the digits of
        // other scripts.
        if (c < u'0' || c > u'9')
            return QDate();
        value[i] = c - u'0';
    }
    // "20240501" gives 2024, 5 and 1. "20230229" also passes the digit check, but names no valid
    // day and becomes null below.
    const int year = value[0] * 1000 + value[1] * 100 + value[2] * 10 + value[3];
    const int month = value[4] * 10 + value[5];
    const int day = value[6] * 10 + value[7];
    return QDate::isValid(year, month, day) ? QDate(year, month, day) : QDate();
}

// Any child other than "value" is taken as a language code with its name. When a tag repeats, the
// last one wins. A holiday without a readable "value" is still returned, with a null date.
HolidayDate readHoliday(const QDomElement &element)
{
    QDate date;
    QHash<QString, QString> names;
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        const QString tag = child.tagName();
        if (tag == QLatin1String("value"))
            date = dateFromText(elementText(child));
        else
            names.insert(tag, elementText(child));
    }
    return HolidayDate(date, names);
}

// The nesting of regions is bounded by the parser's depth limit.
HolidayList readList(const QDomElement &element)
{
    QHash<QString, QString> names;
    QList<HolidayDate> dates;
    QList<HolidayList> regions;
    // Parts may come in any order and repeat, in which case their entries add up; unknown parts
    // are skipped. Regions are kept even without dates of their own, unlike top-level lists, which
    // readLists filters.
    for (QDomElement part = element.firstChildElement(); !part.isNull(); part = part.nextSiblingElement()) {
        const QString tag = part.tagName();
        if (tag == QLatin1String("dates")) {
            for (QDomElement d = part.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
                dates.append(readHoliday(d));
        } else if (tag == QLatin1String("name")) {
            for (QDomElement n = part.firstChildElement(); !n.isNull(); n = n.nextSiblingElement())
                names.insert(n.tagName(), elementText(n));
        } else if (tag == QLatin1String("regions")) {
            for (QDomElement r = part.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
                regions.append(readList(r));
        }
    }
    return HolidayList(element.tagName(), names, dates, regions);
}

} // namespace

HolidayListLoader *HolidayListLoader::instance()
{
    // Held across creation and start, so that two threads asking at once get the same loader and
    // one download.
    QMutexLocker locker(&g_loaderMutex);
    if (!g_loader) {
        g_loader = new HolidayListLoader();
        // Calendars read from a worker may ask first: the loader and its requests belong to the
        // GUI thread all the same.
        QThread *applicationThread =
            QCoreApplication::instance() ? QCoreApplication::instance()->thread() : nullptr;
        if (applicationThread && QThread::currentThread() != applicationThread) {
            // The network manager moves along because it is a child of the loader. The move has to
            // be made from the thread the loader lives in, which is still this one. The queued
            // start then runs once the GUI thread's event loop reaches it.
            g_loader->moveToThread(applicationThread);
            QMetaObject::invokeMethod(g_loader, &HolidayListLoader::startRequest, Qt::QueuedConnection);
        } else {
            g_loader->startRequest();
        }
    }
    return g_loader;
}

HolidayListLoader::HolidayListLoader() : QObject(nullptr), mManager(new QNetworkAccessManager(this))
{
    // onRequestFinished disposes of the replies itself, after it has read their body and error
    // text.
    mManager->setAutoDeleteReplies(false);
    mManager->setObjectName(QStringLiteral("HolidayListLoader"));
    connect(mManager, SIGNAL(finished(QNetworkReply *)), this, SLOT(onRequestFinished(QNetworkReply *)));
}

HolidayListLoader::~HolidayListLoader() = default;

void HolidayListLoader::startRequest()
{
    const QUrl url = holidayListUrl();
    // The reply is remembered so that onRequestFinished can tell the expected answer from any
    // other.
    mReply = NetworkDownload::boundedGet(*mManager, url, MaximumListBytes);
    if (mReply)
        return;
    qWarning().noquote()
        << "HolidayListLoader::startRequest - not requested, the address is neither https nor "
           "http to this computer:"
        << NetworkDownload::loggedAddress(url);
    // The lists still become final, from the event loop, so that the creator can connect first.
    QTimer::singleShot(0, this, [this] { finishLoading(QByteArray()); });
}

void HolidayListLoader::onRequestFinished(QNetworkReply *reply)
{
    // A reply that is not the awaited one is only disposed of; it must not finish the loading a
    // second time.
    if (!reply || reply != mReply) {
        if (reply)
            reply->deleteLater();
        return;
    }
    // Stays empty after an error, an oversized body or an empty one; finishLoading takes empty
    // bytes as a failed download.
    QByteArray data;
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "no Holiday List Update found";
    } else {
        bool oversized = false;
        data = NetworkDownload::readBody(reply, MaximumListBytes, &oversized);
        if (oversized)
            qDebug() << "HolidayListLoader::onRequestFinished - the holiday list is larger than"
                     << MaximumListBytes << "bytes and is not read";
        else if (data.isEmpty())
            qDebug().noquote() << QStringLiteral(
                                      "error on receiving remote holiday list \"%1\": networkError(%2)")
                                      .arg(QStringLiteral("data is null"), reply->errorString());
    }
    // Cleared first, so a repeated signal for this reply no longer matches. The deletion is
    // deferred because the reply is still in use by the signal that called this slot.
    mReply = nullptr;
    reply->deleteLater();
    finishLoading(data);
}

void HolidayListLoader::finishLoading(const QByteArray &downloaded)
{
    // Reading a large file takes longer than the GUI thread may wait: the lists are read on a
    // thread of their own and taken over here, the loader being the guard.
    auto read = std::make_shared<QList<HolidayList>>();
    SingleBackgroundThread::runInBackground(
        QThread::NormalPriority,
        [downloaded, read] {
            // The order matters: the local copy is overwritten only after the bytes have parsed
            // and given at least one list. A well-formed file without lists therefore leaves the
            // previous copy in place and falls back to it.
            if (!downloaded.isEmpty() && readLists(downloaded, *read) && !read->isEmpty()) {
                saveLocalCopy(downloaded);
                return;
            }
            // readLists appends, so the local copy has to start from an empty list.
            read->clear();
            loadLocalCopy(*read);
        },
        [this, read] {
            {
                // The lock ends before the signal is emitted: a directly connected slot that calls
                // lists() takes the same mutex and would otherwise deadlock.
                QMutexLocker locker(&mListsMutex);
                mLists = std::move(*read);
            }
            emit loadingFinished();
        },
        nullptr, this);
}

bool HolidayListLoader::readLists(const QByteArray &bytes, QList<HolidayList> &lists)
{
    QDomDocument document;
    if (!Storable::parseDocument(bytes, &document))
        return false;
    // The root is the document's first node: a declaration or comment before it leaves no lists.
    const QDomElement result = document.firstChild().firstChildElement(QStringLiteral("result"));
    // Without a "result" element the loop does not run and the function still returns true. True
    // means only that the bytes parsed, so callers check for an empty list themselves.
    for (QDomElement element = result.firstChildElement(); !element.isNull();
         element = element.nextSiblingElement()) {
        HolidayList list = readList(element);
        if (!list.dates().isEmpty())
            lists.append(std::move(list));
    }
    return true;
}

QList<HolidayList> HolidayListLoader::lists() const
{
    {
        // Released at the end of this block, so the two mutexes are never held together. The
        // return value is a copy that stays valid when the loaded lists are replaced.
        QMutexLocker testLocker(&g_testListsMutex);
        if (testLists())
            return *testLists();
    }
    QMutexLocker locker(&mListsMutex);
    return mLists;
}

bool HolidayListLoader::hasLists() const
{
    // Goes through lists() so that lists set by a test count here too.
    return !lists().isEmpty();
}

void HolidayListLoader::saveLocalCopy(const QByteArray &bytes)
{
    // Written beside the copy and moved over it only once complete: a failed write keeps the
    // previous copy for the next failed download.
    const QString path = holidayListPath();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << "HolidayListLoader::saveLocalCopy - can not write" << path << ":"
                           << file.errorString();
        return;
    }
    // The downloaded bytes are stored unchanged, and a short write counts as a failure.
    const bool written =
        localCopyWriter() ? localCopyWriter()(file, bytes) : file.write(bytes) == bytes.size();
    if (!written) {
        // Discards the temporary file; the existing copy has not been touched at this point.
        file.cancelWriting();
        qDebug().noquote() << "HolidayListLoader::saveLocalCopy - can not write" << path << ":"
                           << file.errorString();
        return;
    }
    if (!file.commit())
        qDebug().noquote() << "HolidayListLoader::saveLocalCopy - can not replace" << path << ":"
                           << file.errorString();
}

void HolidayListLoader::loadLocalCopy(QList<HolidayList> &lists)
{
    QFile file(holidayListPath());
    // No copy is the normal state before the first good download; the lists simply stay empty.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return;
    // The limit is 4194304 bytes, and a file of exactly that size is still read.
    if (file.size() > MaximumListBytes) {
        qDebug() << "HolidayListLoader::loadLocalCopy - the local holiday list is larger than"
                 << MaximumListBytes << "bytes and is not read";
        return;
    }
    // The result can be ignored: bytes that do not parse append nothing, which ends the same as
    // having no copy.
    readLists(file.read(MaximumListBytes), lists);
}

QList<HolidayDate> HolidayListLoader::holidays(const QString &key) const
{
    if (testLookup())
        return testLookup()(key);
    QList<HolidayDate> result;
    // The walk works on its own copy, so a download finishing meanwhile can not change it halfway.
    QList<HolidayList> candidates = lists();
    QString rest = key;
    // For "A;B" the first round takes name "A" and rest "B", the second takes "B" and leaves
    // nothing. A trailing separator changes nothing: "A;" ends after "A".
    while (!rest.isEmpty()) {
        const qsizetype separator = rest.indexOf(QLatin1Char(';'));
        const QString name = separator < 0 ? rest : rest.left(separator);
        rest = separator < 0 ? QString() : rest.mid(separator + 1);
        // Among lists with the same key the first in file order is taken.
        const auto found = std::find_if(candidates.cbegin(), candidates.cend(),
                                        [&name](const HolidayList &list) { return list.key() == name; });
        // What was collected so far is kept: "A;X" with an unknown region X still gives the
        // holidays of A.
        if (found == candidates.cend() || found->dates().isEmpty())
            break;
        // Has to come before the next assignment, which replaces the list that found points into.
        result.append(found->dates());
        candidates = found->regions();
    }
    return result;
}

void HolidayListLoader::setLookupForTesting(Lookup lookup)
{
    testLookup() = std::move(lookup);
}

void HolidayListLoader::setLocalCopyWriterForTesting(LocalCopyWriter writer)
{
    localCopyWriter() = std::move(writer);
}

void HolidayListLoader::setListsForTesting(std::optional<QList<HolidayList>> lists)
{
    QMutexLocker locker(&g_testListsMutex);
    testLists() = std::move(lists);
}

void HolidayListLoader::destroyInstanceForTesting()
{
    // Pointers that instance handed out earlier are invalid afterwards.
    QMutexLocker locker(&g_loaderMutex);
    delete g_loader;
    g_loader = nullptr;
}
