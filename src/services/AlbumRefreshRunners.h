// The background runners of the album refresh service (services/AlbumRefreshManager.h). Each
// starts at once on the queue manager's private pool, does its read on the pool thread and, on
// the GUI thread, emits `notify` with a copy of its payload to the payload's receiver slot,
// unless its owner was cleaned up (the document closed) in the meantime.
#pragma once

#include "core/AsyncRunner.h"
#include "services/AlbumRefreshPayloads.h"

class Document;

// Reads one album (`refreshAlbum`).
class AlbumRefresher : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list of `owner` (which may be null).
    AlbumRefresher(Document *owner, const AlbumRefreshPayload &payload);

    bool runImmediately() const override { return true; }
    void connectSignals() override;
    Document *owner() const { return mOwner; }

signals:
    void notify(AlbumRefreshPayload payload);

public slots:
    void cleanup() override;

protected:
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    Document *mOwner = nullptr;
    bool mCleanedUp = false;
    AlbumRefreshPayload mPayload;
};

// Reads the albums of one group of the image-source list (`refreshAlbumGroupType`).
class AlbumGroupTypeRefreshRunner : public AsyncRunner
{
    Q_OBJECT

public:
    AlbumGroupTypeRefreshRunner(Document *owner, const AlbumGroupTypeRefreshPayload &payload);

    bool runImmediately() const override { return true; }
    void connectSignals() override;
    Document *owner() const { return mOwner; }

signals:
    void notify(AlbumGroupTypeRefreshPayload payload);

public slots:
    void cleanup() override;

protected:
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    Document *mOwner = nullptr;
    bool mCleanedUp = false;
    AlbumGroupTypeRefreshPayload mPayload;
};

// Reads albums and answers their filtered, sorted photos (`refreshLinkInformations`).
class LinkInformationsRefreshRunner : public AsyncRunner
{
    Q_OBJECT

public:
    LinkInformationsRefreshRunner(Document *owner, const LinkInformationsRefreshPayload &payload);

    bool runImmediately() const override { return true; }
    void connectSignals() override;
    Document *owner() const { return mOwner; }

signals:
    void notify(LinkInformationsRefreshPayload payload);

public slots:
    void cleanup() override;

protected:
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    Document *mOwner = nullptr;
    bool mCleanedUp = false;
    LinkInformationsRefreshPayload mPayload;
};
