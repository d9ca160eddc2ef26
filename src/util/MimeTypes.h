// The format names of the application's own clipboard payloads and drag records. These
// functions are the only place where the texts stand: a second running instance reads what the
// first one put on the system clipboard under the same names, so they never change.
#pragma once

#include <QString>

// Clipboard payloads (bytes inside the one QMimeData a copy puts on the system clipboard).
QString mimeTypeCopySheet();
QString mimeTypeCopyItem();
QString mimeTypeCopyItemScreenshot();
QString mimeTypeCopyImageData();
QString mimeTypeCopyClipData();
QString mimeTypeCopyApplicationHtml();

// Drag records: in-process QMimeData subclasses that announce themselves under one name and
// carry no bytes under it.
QString mimeTypeDragBackground();
QString mimeTypeDragImageData();
QString mimeTypeDragImageItemContent();
QString mimeTypeDragItem();
QString mimeTypeDragReferenceLine();
QString mimeTypeDragSheet();
QString mimeTypeDragSticker();
QString mimeTypeGridSort();
