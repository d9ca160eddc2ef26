// The editor fixture's project in an editor page that is the controller's active editor, shown in
// single-sheet mode, for running the edit command handler's slots with the Edit menu's own actions
// as senders. Analytics events are recorded as "category/action/label".
#pragma once

#include "EditorFixture.h"

#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "model/ImageItem.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ImageManager.h"

#include <QAction>
#include <QStringList>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace velmora::test {

class EditCommandPage
{
public:
    explicit EditCommandPage(const EditorSetup &setup = EditorSetup()) : editor(setup)
    {
        page = std::make_unique<DrawingProjectWidget>(&editor.project);
        page->resize(900, 700);
        page->show();
        exposed = QTest::qWaitForWindowExposed(page.get());
        scene()->setDisplayMode(GraphicsScene::SingleSheetMode, true);
        page->drawingView()->relayout(true);
        DocumentManager::instance()->setActiveProjectWidgetForTesting(page.get());
    }
    ~EditCommandPage()
    {
        DocumentManager::instance()->setActiveProjectWidgetForTesting(nullptr);
        page.reset();
    }

    static ActionHandler *handler() { return DocumentManager::instance()->actionHandler(); }
    GraphicsScene *scene() const { return page->graphicsScene(); }
    Project &project() { return editor.project; }
    QUndoStack *stack() { return editor.project.undoStack(); }

    // The entry runs its command as a click in the menu would (the refresh may have disabled it).
    static void trigger(ActionHandler::ActionId id)
    {
        QAction *entry = handler()->action(id);
        QVERIFY2(entry, "no such entry");
        entry->setEnabled(true);
        entry->trigger();
    }
    void select(const QList<Item *> &items) { scene()->selectItems(items); }
    // The page's scene in display mode 0 (overview), 1 (single sheet) or 2 (effects), laid out.
    void setDisplayMode(int mode)
    {
        scene()->setDisplayMode(GraphicsScene::DisplayMode(mode), true);
        page->drawingView()->relayout(true);
    }
    // The item's graphics in the page's scene; null without.
    ItemGraphics *graphicsOf(const Item *item) const
    {
        return item ? dynamic_cast<ItemGraphics *>(item->cachedGraphics(scene())) : nullptr;
    }

    // A photo of that pixel size, known to the image manager without a file.
    // Outside the undo history.
    void givePhoto(ImageItem *box, const QString &hash, const QSize &pixels = QSize(4000, 3000))
    {
        ImageManager::cacheImageSize(hash, pixels);
        editor.project.suspendUndo();
        box->setImageHash(hash);
        box->setImageSize(QSizeF(pixels.width() / 10.0, pixels.height() / 10.0));
        editor.project.resumeUndo();
    }

    EditorFixture editor;
    std::unique_ptr<DrawingProjectWidget> page;
    bool exposed = false;
};

// Records every analytics event as "category/action/label" while it lives.
class EventRecorder
{
public:
    EventRecorder()
    {
        GoogleAnalyticsManager::setEventSinkForTesting(
            [this](AnalyticsCategory category, const QString &action, const QString &label, int) {
                events.append(QStringLiteral("%1/%2/%3").arg(int(category)).arg(action, label));
            });
    }
    ~EventRecorder() { GoogleAnalyticsManager::setEventSinkForTesting({}); }
    static QString event(AnalyticsCategory category, const QString &action, const QString &label = QString())
    {
        return QStringLiteral("%1/%2/%3").arg(int(category)).arg(action, label);
    }

    QStringList events;
};

} // namespace velmora::test
