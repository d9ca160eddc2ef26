/*
 * Runs the blocking reads of the album manager on pool threads and hands each answer back as a
 * signal. The three runners follow one pattern: the constructor copies the request into mPayload,
 * connectSignals ties notify to the receiver named there, threadRunPrivate fills the output fields
 * of that copy, and afterRun emits it. Cleanup does not stop a read under way; it sets a flag that
 * makes afterRun drop the answer.
 */
#include "services/AlbumRefreshRunners.h"

#include "model/Document.h"
#include "services/AlbumRefreshManager.h"

#include <QDebug>

namespace {

// The registered name is the type's spelling in the notify signal: Qt looks the argument type up
// by it to copy the payload into a queued delivery.
[[maybe_unused]] const int kAlbumRefreshPayloadMetaTypeId =
    qRegisterMetaType<AlbumRefreshPayload>("AlbumRefreshPayload");
[[maybe_unused]] const int kAlbumGroupTypeRefreshPayloadMetaTypeId =
    qRegisterMetaType<AlbumGroupTypeRefreshPayload>("AlbumGroupTypeRefreshPayload");
[[maybe_unused]] const int kLinkInformationsRefreshPayloadMetaTypeId =
    qRegisterMetaType<LinkInformationsRefreshPayload>("LinkInformationsRefreshPayload");

AsyncRunnerList *runnerListOf(Document *owner)
{
    return owner ? owner->runnerList() : nullptr;
}

// Connects the runner's `notify` to the payload's receiver slot when both are set.
void connectToReceiver(QObject *runner, const char *signal, const AsyncPayload &payload)
{
    QObject *receiver = payload.receiver();
    // The signal and slot are strings matched at run time, so a slot with another argument type
    // compiles but stays unconnected, with a mere warning from Qt.
    if (receiver && payload.member())
        QObject::connect(runner, signal, receiver, payload.member());
}

QString albumText(const AlbumLink &album)
{
    return QStringLiteral("Album with key ") + album.key + QStringLiteral(" type ") +
           QString::number(album.type);
}

} // namespace

// ---- AlbumRefresher

AlbumRefresher::AlbumRefresher(Document *owner, const AlbumRefreshPayload &payload)
    : AsyncRunner(runnerListOf(owner), payload), mOwner(owner), mPayload(payload)
{
}

void AlbumRefresher::connectSignals()
{
    connectToReceiver(this, SIGNAL(notify(AlbumRefreshPayload)), mPayload);
}

void AlbumRefresher::threadRunPrivate()
{
    qInfo().noquote() << QStringLiteral("Start refreshing ") + albumText(mPayload.album);
    // With the empty page token this runner never appends a further page: unforced, a stored album
    // is answered as it is; forced, it is read again from its first page.
    mPayload.result = AlbumRefreshManager::instance()->refreshAlbum(mPayload.album, mPayload.force, QString(),
                                                                    &mPayload.refreshedAlbum);
}

void AlbumRefresher::afterRun()
{
    qInfo().noquote() << QStringLiteral("Finished refreshing ") + albumText(mPayload.album);
    if (!mCleanedUp)
        emit notify(AlbumRefreshPayload(mPayload));
}

void AlbumRefresher::cleanup()
{
    mOwner = nullptr;
    mCleanedUp = true;
}

// ---- AlbumGroupTypeRefreshRunner

AlbumGroupTypeRefreshRunner::AlbumGroupTypeRefreshRunner(Document *owner,
                                                         const AlbumGroupTypeRefreshPayload &payload)
    : AsyncRunner(runnerListOf(owner), payload), mOwner(owner), mPayload(payload)
{
}

void AlbumGroupTypeRefreshRunner::connectSignals()
{
    connectToReceiver(this, SIGNAL(notify(AlbumGroupTypeRefreshPayload)), mPayload);
}

void AlbumGroupTypeRefreshRunner::threadRunPrivate()
{
    // Stored as 1 or 0 because the payload's isValid compares with 1.
    mPayload.result = AlbumRefreshManager::instance()->refreshAlbumGroupType(mPayload.groupType,
                                                                             mPayload.force, &mPayload.albums)
                          ? 1
                          : 0;
}

void AlbumGroupTypeRefreshRunner::afterRun()
{
    if (!mCleanedUp)
        emit notify(AlbumGroupTypeRefreshPayload(mPayload));
}

void AlbumGroupTypeRefreshRunner::cleanup()
{
    mOwner = nullptr;
    mCleanedUp = true;
}

// ---- LinkInformationsRefreshRunner

LinkInformationsRefreshRunner::LinkInformationsRefreshRunner(Document *owner,
                                                             const LinkInformationsRefreshPayload &payload)
    : AsyncRunner(runnerListOf(owner), payload), mOwner(owner), mPayload(payload)
{
}

void LinkInformationsRefreshRunner::connectSignals()
{
    connectToReceiver(this, SIGNAL(notify(LinkInformationsRefreshPayload)), mPayload);
}

void LinkInformationsRefreshRunner::threadRunPrivate()
{
    // After a failure links stays empty and pageToken still names the page that was asked for.
    mPayload.failed = !AlbumRefreshManager::instance()->refreshLinkInformations(
        mPayload.albums, mPayload.filter, mPayload.sorting, mPayload.usedKeys, mPayload.favoriteKeys,
        mPayload.force, &mPayload.pageToken, &mPayload.links);
}

void LinkInformationsRefreshRunner::afterRun()
{
    // Failed reads are emitted too, so the receiver must test isValid before it uses the links.
    if (!mCleanedUp)
        emit notify(LinkInformationsRefreshPayload(mPayload));
}

void LinkInformationsRefreshRunner::cleanup()
{
    mOwner = nullptr;
    mCleanedUp = true;
}
