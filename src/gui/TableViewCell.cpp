// The table row widget and its thumbnail loading.
#include "gui/TableViewCell.h"

#include "core/ApplicationConstants.h"
#include "gui/TableView.h"
#include "model/Document.h"
#include "util/DisplayRatio.h"
#include "util/ImageManager.h"

#include <QAbstractScrollArea>
#include <QDebug>

#include <cmath>

namespace {

constexpr int kCellHeight = 60;

} // namespace

// The viewport is the parent because cells are placed in its coordinates; without a table the cell
// starts with no parent.
TableViewCell::TableViewCell(QAbstractScrollArea *table)
    : StyleAbleWidget(table ? table->viewport() : nullptr)
{
}

TableViewCell::~TableViewCell() = default;

QSize TableViewCell::sizeHint() const
{
    return QSize(sideBarWidth(), kCellHeight);
}

void TableViewCell::setTableContext(QListWidgetItem *item, TableView *table, int row)
{
    mItem = item;
    mTable = table;
    mRow = row;
}

void TableViewCell::cellDidBecomeVisible() {}

void TableViewCell::onPixmapLoaded(LinkPixmapLoadPayload) {}

// Uses the row number given by setTableContext(), which stays valid after other rows are removed;
// a cell without a table does nothing.
void TableViewCell::onDelete()
{
    if (mTable)
        mTable->removeRow(mRow);
}

QPixmap TableViewCell::loadPixmap(Document *document, const QUrl &url, const QSize &size, int mode)
{
    ImageManager *manager = document ? document->imageManager() : nullptr;
    if (!manager || url.isEmpty() || url.isRelative() || size.isEmpty()) {
        qDebug().nospace() << "TableViewCell::loadPixmap()invalid settings " << url << " " << size;
        return QPixmap();
    }
    // A mode outside the range of Qt's three aspect modes, such as 5, falls back to keeping the
    // ratio.
    const Qt::AspectRatioMode aspectMode =
        mode >= Qt::IgnoreAspectRatio && mode <= Qt::KeepAspectRatioByExpanding ? Qt::AspectRatioMode(mode)
                                                                                : Qt::KeepAspectRatio;
    const double ratio = currentDevicePixelRatio();
    // SLOT() is matched as text at run time, so the slot's name and argument type must stay in
    // step with this string.
    LinkPixmapLoadPayload payload(this, SLOT(onPixmapLoaded(LinkPixmapLoadPayload)));
    payload.url = url;
    // Converts to device pixels: 50 by 50 at ratio 1.5 becomes 75 by 75.
    payload.size = QSize(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
    payload.aspectMode = aspectMode;
    payload.allowThumbnail = true;

    bool substitute = false;
    const QPixmap found = manager->linkPixmap(url, payload.size, aspectMode, &substitute);
    // The caller gets whatever is at hand, possibly a null pixmap or a substitute; in both cases a
    // load is also requested, with onPixmapLoaded() named as its receiver.
    if (found.isNull() || substitute)
        manager->loadLinkPixmapAsync(payload, false);
    return found;
}
