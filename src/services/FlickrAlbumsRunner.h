// The background listing of the Flickr photo sets: the work asks the connector on a pool
// thread (the runner waits in the queue manager's first queue) and the completion hands a copy
// of the payload, with the result code and the albums, to the payload's receiver.
#pragma once

#include "core/AsyncRunner.h"
#include "services/FlickrAlbumsPayload.h"

class Document;

class FlickrAlbumsRunner : public AsyncRunner
{
    Q_OBJECT

public:
    // Joins the runner list of `owner` (which may be null).
    FlickrAlbumsRunner(Document *owner, const FlickrAlbumsPayload &payload);

    void connectSignals() override;
    Document *owner() const { return mOwner; }

signals:
    void notify(FlickrAlbumsPayload payload);

public slots:
    void cleanup() override;

protected:
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    Document *mOwner = nullptr;
    FlickrAlbumsPayload mPayload;
};
