// The photo book that the editor benchmarks build: a cover of 436 × 303 mm and spreads of
// 426 × 303 mm in a project of the given product, and image boxes showing photos.
#pragma once

#include "core/DbFile.h"
#include "model/DoublePageSheet.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/ImageManager.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

namespace bench {

struct BookSheets
{
    Sheet *cover = nullptr;
    QList<DoublePageSheet *> spreads;
};

// Replaces the project's first sheets (taken out without undo, they belong to the caller and are
// deleted) by the cover and `spreads` spreads. Undo stays off for the caller's boxes until
// `finishBook`.
inline BookSheets startBook(Project &project, Product *product, int spreads)
{
    project.setProduct(product);
    project.connectToRoot();
    project.suspendUndo();
    const QList<Sheet *> initial = project.sheets();
    project.removeSheets(initial);
    qDeleteAll(initial);
    BookSheets book;
    book.cover = new Sheet;
    book.cover->initialize(Sheet::Cover, QSizeF(436, 303), QRectF(3, 3, 430, 297));
    project.addSheet(book.cover);
    for (int s = 0; s < spreads; ++s) {
        auto *sheet = new DoublePageSheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(426, 303), QRectF(3, 3, 420, 297));
        project.addSheet(sheet);
        book.spreads.append(sheet);
    }
    return book;
}

// The cover becomes the current sheet and undo is on again.
inline void finishBook(Project &project, const BookSheets &book)
{
    project.setCurrentSheet(book.cover);
    project.resumeUndo();
}

// An image box filling `rect` of the sheet's content layer and showing `photo`, registered with
// the project; the photo's hash, empty (and no box) when the photo cannot be registered.
inline QString addPhotoBox(Project &project, Sheet *sheet, const QRectF &rect, const QByteArray &photo)
{
    const QString hash = project.imageManager()->registerImageData(photo, DbFile::PhotoImage, QString());
    if (hash.isEmpty())
        return hash;
    auto *box = new ImageItem;
    box->initialize(rect.topLeft(), rect.size());
    sheet->contentLayer()->addItem(box);
    box->setImageHash(hash);
    box->setImageSize(rect.size());
    return hash;
}

} // namespace bench
