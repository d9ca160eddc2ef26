// Fixtures of the album photo grid tests: the photo-list requests taken through the refresh
// service's seam, photo records (with JPEG files behind them when a folder is given), albums,
// answers, and a project in an editor with a navigation stack on which the grid pages are pushed.
#pragma once

#include "EditorFixture.h"
#include "PhotoFileFixtures.h"

#include "gui/AlbumContentGridNavigator.h"
#include "gui/AlbumContentGridTitleBar.h"
#include "gui/NavigationWidget.h"
#include "model/ImageItem.h"
#include "services/AlbumRefreshManager.h"
#include "services/AlbumRefreshRunners.h"
#include "util/AlbumLink.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>

#include <memory>

namespace velmora::test {

// Every photo-list request the grids make, with the time it was made.
struct RequestLog
{
    QList<LinkInformationsRefreshPayload> requests;
    QList<qint64> times;
    QElapsedTimer clock;
    // Also hand each request to a real runner (a local folder read by the service).
    bool forward = false;

    RequestLog()
    {
        clock.start();
        AlbumRefreshManager::setLinkInformationsAnswerForTesting([this](const LinkInformationsRefreshPayload &p) {
            requests.append(p);
            times.append(clock.elapsed());
            if (forward)
                (new LinkInformationsRefreshRunner(nullptr, p))->start();
        });
    }
    ~RequestLog() { AlbumRefreshManager::setLinkInformationsAnswerForTesting({}); }
    LinkInformationsRefreshPayload last() const { return requests.value(requests.size() - 1); }
};

// A photo record with a file behind it (written when `folder` is given).
inline LinkInformation photo(int i, const QString &folder = QString())
{
    LinkInformation link;
    const QString name = QStringLiteral("photo %1.jpg").arg(i, 3, 10, QLatin1Char('0'));
    const QString path = folder.isEmpty() ? QStringLiteral("/nonexistent/") + name : QDir(folder).filePath(name);
    if (!folder.isEmpty())
        writeFile(path, jpegWithExif(greyImage(QSize(40 + i, 30)), {}));
    link.url = QUrl::fromLocalFile(path);
    link.thumbnailUrl = link.url;
    link.sourceId = path;
    link.name = name;
    link.creationDate = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)).addSecs(i);
    link.size = QSize(40 + i, 30);
    return link;
}

inline QList<LinkInformation> photos(int count, const QString &folder = QString())
{
    QList<LinkInformation> links;
    for (int i = 0; i < count; ++i)
        links << photo(i, folder);
    return links;
}

inline AlbumLink albumOfType(int type, const QString &folder = QString())
{
    AlbumLink album;
    album.type = type;
    album.key = folder.isEmpty() ? QStringLiteral("album-%1").arg(type) : folder;
    album.lastUsedName = QStringLiteral("Album");
    if (type == AlbumLink::Local)
        album.fileWatcherPath = folder;
    return album;
}

// The answer to a request: its copy with the links and the next-page token.
inline LinkInformationsRefreshPayload answerOf(const LinkInformationsRefreshPayload &request,
                                        const QList<LinkInformation> &links, const QString &token = QString())
{
    LinkInformationsRefreshPayload answer(request);
    answer.links = links;
    answer.pageToken = token;
    return answer;
}

// A project in an editor, a navigation stack with a root page and the grid pages on it.
struct GridFixture
{
    explicit GridFixture(const EditorSetup &setup = EditorSetup()) : editor(setup)
    {
        root = new NavigationPage(nullptr);
        stack = std::make_unique<NavigationWidget>(root, nullptr);
        stack->resize(310, 600);
    }
    ~GridFixture()
    {
        stack.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Makes the page, pushes it without animation and shows the stack; unless `settle` is
    // false, waits until the refresh that follows the appearance has been asked for.
    AlbumContentGridNavigator *open(const AlbumLink &album, NavigationPage *context = nullptr,
                                    bool imagePickerMode = false, Document *document = nullptr, bool settle = true,
                                    const QString &title = QStringLiteral("Album"))
    {
        page = new AlbumContentGridNavigator(document ? document : &editor.project, album, title, stack.get(),
                                             context ? context : root, imagePickerMode);
        stack->push(page, false);
        stack->show();
        if (settle)
            QTest::qWait(AlbumContentGridNavigator::kFirstRefreshDelayMs + 100);
        return page;
    }
    // Hands an answer to the page and runs the two queued rebuild steps.
    void answer(const LinkInformationsRefreshPayload &payload)
    {
        AlbumRefreshManager::answerLinkInformationsForTesting(payload);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    // A shown page holding the links (through a request and its answer).
    AlbumContentGridNavigator *openWith(const QList<LinkInformation> &links, RequestLog &log,
                                        int type = AlbumLink::Local)
    {
        open(albumOfType(type));
        page->onBtnRefreshClicked();
        answer(answerOf(log.last(), links));
        return page;
    }
    AlbumContentGridTitleBar *bar() const { return page->titleBar(); }
    Project &project() { return editor.project; }
    ImageItem *boxUsing(const QString &name, const QString &id, int sheetIndex)
    {
        auto *box = editor.addBox<ImageItem>(name, QRectF(10, 10, 30, 30), sheetIndex);
        project().suspendUndo();
        box->setImageUniqueId(id);
        project().resumeUndo();
        project().invalidateUniqueImageIds();
        return box;
    }

    EditorFixture editor;
    NavigationPage *root = nullptr;
    std::unique_ptr<NavigationWidget> stack;
    QPointer<AlbumContentGridNavigator> page;
};


} // namespace velmora::test
