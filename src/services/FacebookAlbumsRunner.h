// The background listing of the Facebook albums: the work asks the connector on a pool
// thread (the runner waits in the queue manager's first queue) and the completion hands a copy
// of the payload, with the result code and the albums, to the payload's receiver.
#pragma once

#include "core/AsyncRunner.h"
#include "services/FacebookAlbumsPayload.h"

class Document;

class FacebookAlbumsRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list of `owner` (which may be null).
    FacebookAlbumsRunner(Document *owner, const FacebookAlbumsPayload &payload);

    void connectSignals() override;
    Document *owner() const { return mOwner; }

signals:
    void notify(FacebookAlbumsPayload payload);

public slots:
    void cleanup() override;

protected:
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    Document *mOwner = nullptr;
    FacebookAlbumsPayload mPayload;
};
