// The background listing of the Instagram albums: the work asks the connector on a pool
// thread (the runner waits in the queue manager's first queue) and the completion hands a copy
// of the payload, with the result code and the albums, to the payload's receiver.
#pragma once

#include "core/AsyncRunner.h"
#include "services/InstagramAlbumsPayload.h"

class Document;

class InstagramAlbumsRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list of `owner` (which may be null).
    InstagramAlbumsRunner(Document *owner, const InstagramAlbumsPayload &payload);

    void connectSignals() override;
    Document *owner() const { return mOwner; }

signals:
    void notify(InstagramAlbumsPayload payload);

public slots:
    void cleanup() override;

protected:
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    Document *mOwner = nullptr;
    InstagramAlbumsPayload mPayload;
};
