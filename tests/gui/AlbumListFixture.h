// Fixtures of the album list tests: a project with a file whose albums are temporary folders of
// generated JPEGs, the album refreshes and photo-list requests taken through the refresh service's
// seams (answered by the test), and the album list on a shown album stack.
#pragma once

#include "AlbumGridFixture.h"
#include "PhotoFileFixtures.h"
#include "PosterTree.h"

#include "gui/AlbumNavigator.h"
#include "gui/NavigationWidget.h"
#include "gui/TableView.h"
#include "services/AlbumRefreshManager.h"
#include "util/AlbumLink.h"
#include "util/ImageCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace velmora::test {

// Every album refresh the cells ask for; answered by the test.
struct RefreshLog
{
    QList<AlbumRefreshPayload> requests;

    RefreshLog()
    {
        AlbumRefreshManager::setAlbumRefreshAnswerForTesting(
            [this](const AlbumRefreshPayload &payload) { requests.append(payload); });
    }
    ~RefreshLog() { AlbumRefreshManager::setAlbumRefreshAnswerForTesting({}); }

    QStringList keys() const
    {
        QStringList list;
        for (const AlbumRefreshPayload &payload : requests)
            list.append(payload.album.key);
        return list;
    }
    // The requests of the cells that still exist (a rebuilt list makes every cell anew).
    QList<AlbumRefreshPayload> live() const
    {
        QList<AlbumRefreshPayload> list;
        for (const AlbumRefreshPayload &payload : requests) {
            if (payload.receiver())
                list.append(payload);
        }
        return list;
    }
    QStringList liveKeys() const
    {
        QStringList list;
        for (const AlbumRefreshPayload &payload : live())
            list.append(payload.album.key);
        return list;
    }
    // Answers the request with the state (and the refreshed link, else the link sent), then runs
    // the queued answer.
    static void answer(const AlbumRefreshPayload &request, int state, const AlbumLink *refreshed = nullptr)
    {
        AlbumRefreshPayload payload(request);
        payload.result = AlbumRefreshResult(state);
        payload.refreshedAlbum = refreshed ? *refreshed : request.album;
        AlbumRefreshManager::answerAlbumRefreshForTesting(payload);
        QCoreApplication::processEvents();
    }
    void answerAll(int state) const
    {
        for (const AlbumRefreshPayload &request : live())
            answer(request, state);
    }
};

// The photo lists the grids ask for; never answered unless the test does.
using LinkRequestLog = RequestLog;

// A folder holding `images` generated JPEGs (and a text file, which is no image).
inline QString makePhotoFolder(const QTemporaryDir &root, const QString &name, int images)
{
    const QString path = QDir(root.path()).filePath(name);
    QDir().mkpath(path);
    for (int i = 0; i < images; ++i)
        writeFile(QDir(path).filePath(QStringLiteral("photo%1.jpg").arg(i)),
                  jpegWithExif(greyImage(QSize(40, 30)), {}));
    writeFile(QDir(path).filePath(QStringLiteral("notes.txt")), "not a photo");
    return path;
}

// A project with a file (its image manager loads the covers).
struct AlbumProject : PosterTree
{
    AlbumProject()
    {
        QString error;
        fileCreated = project.createFile(error);
        ImageCache::instance().clear();
    }
    ~AlbumProject() { ImageCache::instance().clear(); }
    bool fileCreated = false;
};

// The album list as the first page of a shown album stack (310 x 600).
struct AlbumListFixture
{
    explicit AlbumListFixture(Document *document, bool imagePickerMode = false)
    {
        stack = std::make_unique<NavigationWidget>();
        stack->resize(310, 600);
        page = new AlbumNavigator(document, stack.get(), nullptr, imagePickerMode);
        stack->push(page, false);
        stack->show();
        shown = QTest::qWaitForWindowExposed(stack.get());
        settle();
    }
    ~AlbumListFixture()
    {
        stack.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Lets queued steps and deferred deletions run.
    static void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Waits until the stack's slide and its queued step are over.
    bool waitForStack() const
    {
        const bool done = QTest::qWaitFor([this] { return !stack->animationIsRunning(); }, 5000);
        settle();
        return done;
    }
    TableView *table() const { return page->tableView(); }
    QPoint rowPoint(int row) const { return table()->visualItemRect(table()->item(row)).center(); }
    // A click on the row as the platform delivers it, then the table's delay.
    void clickRow(int row, bool doubleClick = false) const
    {
        const QPoint point = table()->viewport()->mapTo(stack.get(), rowPoint(row));
        if (doubleClick)
            QTest::mouseDClick(stack->windowHandle(), Qt::LeftButton, {}, point);
        else
            QTest::mouseClick(stack->windowHandle(), Qt::LeftButton, {}, point);
        QTest::qWait(TableView::kClickIntervalMs + 80);
        settle();
    }

    std::unique_ptr<NavigationWidget> stack;
    AlbumNavigator *page = nullptr;
    bool shown = false;
};

inline AlbumLink albumOf(int type, const QString &key, const QString &name, int size)
{
    AlbumLink album;
    album.type = type;
    album.key = key;
    album.lastUsedName = name;
    album.lastKnownSize = size;
    if (type == AlbumLink::Local)
        album.fileWatcherPath = key;
    return album;
}

} // namespace velmora::test
