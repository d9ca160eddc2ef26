// Builds the pixmap of one cache key for a requesting object. It waits in the normal queue;
// the queue manager recognises it by its type to cancel superseded and hidden thumbnail loads.
// The image pipeline fills in the load itself.
#pragma once

#include "core/AsyncRunner.h"
#include "util/HashPixmapLoadPayload.h"

class HashPixmapLoadRunner : public AsyncRunner
{
    Q_OBJECT

public:
    HashPixmapLoadRunner(AsyncRunnerList *list, const HashPixmapLoadPayload &payload);

    const HashPixmapLoadPayload &pixmapPayload() const { return mPayload; }

    // The result signal goes to the payload's receiver and member.
    void connectSignals() override;

signals:
    void notify(HashPixmapLoadPayload payload);

public slots:
    void cleanup() override;

protected:
    // Emits the payload, marked cancelled when the load was.
    void afterRun() override;

private slots:
    void threadRunPrivate() override;

private:
    HashPixmapLoadPayload mPayload;
};
