// The editor's own mouse cursors.
#include "util/EditorCursors.h"

#include "util/Utilities.h"

#include <QPixmap>

namespace {

// Slots of the kept cursors; CursorCount comes last since it sizes the array and ends the reset
// loop.
enum CursorIndex
{
    Rotate,
    OverviewMoveImage,
    OverviewMovePage,
    CursorCount
};

// The kept cursors, made (as arrows) on first use.
QCursor &keptCursor(CursorIndex index)
{
    static QCursor cursors[CursorCount];
    return cursors[index];
}

int g_loadCount = 0;
QString g_pictureOverride;

QCursor sharedCursor(CursorIndex index, const QString &picture, int hotX, int hotY)
{
    QCursor &kept = keptCursor(index);
    // The arrow shape marks a slot as not loaded: a cursor made from a pixmap has the bitmap
    // shape, while a failed load leaves the arrow and is tried again on the next call, raising the
    // count once more.
    if (kept.shape() == Qt::ArrowCursor) {
        ++g_loadCount;
        const QPixmap pixmap = loadPixmap(g_pictureOverride.isEmpty() ? picture : g_pictureOverride);
        if (!pixmap.isNull())
            kept = QCursor(pixmap, hotX, hotY);
    }
    return kept;
}

} // namespace

QCursor rotateCursor()
{
    return sharedCursor(Rotate, QStringLiteral(":/images/cursor_rotate_windows.png"), -1, -1);
}

QCursor overviewMoveImageCursor()
{
    return sharedCursor(OverviewMoveImage, QStringLiteral(":/images/cursor_overview_move_image.png"), 1, 2);
}

QCursor overviewMovePageCursor()
{
    return sharedCursor(OverviewMovePage, QStringLiteral(":/images/cursor_overview_move_page.png"), 1, 2);
}

int editorCursorLoadCountForTesting()
{
    return g_loadCount;
}

void setEditorCursorPictureForTesting(const QString &path)
{
    g_pictureOverride = path;
}

void resetEditorCursorsForTesting()
{
    // Neither the load count nor the replacement path is touched, so a test must compare counts
    // and clear the path itself.
    for (int index = 0; index < CursorCount; ++index)
        keptCursor(CursorIndex(index)) = QCursor();
}
