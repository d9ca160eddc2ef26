// The photo book that the editor benchmarks build: a cover of 436 × 303 mm and spreads of
// 426 × 303 mm in a project of the given product.
#pragma once

#include "model/DoublePageSheet.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QList>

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

} // namespace bench
