// The editor's own mouse cursors, built from pictures of the resource tree ("@2x" variants on
// high-density screens). Each is loaded once, on first use, and shared by every caller; a
// picture that cannot be loaded leaves the arrow cursor, and the next call tries again.
// GUI thread, once the application object exists.
#pragma once

#include <QCursor>
#include <QString>

// The rotation handle of a selection; hot spot in the picture's centre.
QCursor rotateCursor();
// An image box whose photo may be dragged out, in the page overview; hot spot (1, 2).
QCursor overviewMoveImageCursor();
// A page tile in the page overview; hot spot (1, 2).
QCursor overviewMovePageCursor();

// Test seams: how many times a cursor picture was loaded; a picture path that replaces every
// cursor's own (empty: their own again); the kept cursors back to the arrow.
int editorCursorLoadCountForTesting();
void setEditorCursorPictureForTesting(const QString &path);
void resetEditorCursorsForTesting();
