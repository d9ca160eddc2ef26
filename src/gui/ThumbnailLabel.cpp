// The theme-pack thumbnail's drop target.
#include "gui/ThumbnailLabel.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>

namespace {

constexpr int kSide = 100;

} // namespace

ThumbnailLabel::ThumbnailLabel(QWidget *parent) : QLabel(parent, {})
{
    setAcceptDrops(true);
    setFixedSize(kSide, kSide);
}

bool ThumbnailLabel::isAcceptableUrl(const QUrl &url)
{
    if (!url.isValid() || !url.isLocalFile())
        return false;
    const QString path = url.toLocalFile();
    // A link counts by what it points to: a link to a device or a folder is no picture file.
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

QUrl ThumbnailLabel::acceptableUrl(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QUrl();
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty())
        return QUrl();
    const QUrl &first = urls.constFirst();
    if (first != mCheckedUrl || mCheckedUrl.isEmpty()) {
        mCheckedUrl = first;
        mCheckedAcceptable = isAcceptableUrl(first);
    }
    return mCheckedAcceptable ? first : QUrl();
}

void ThumbnailLabel::dragEnterEvent(QDragEnterEvent *event)
{
    // A new drag: the file may have changed since the last one.
    mCheckedUrl = QUrl();
    if (acceptableUrl(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ThumbnailLabel::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptableUrl(event->mimeData()).isEmpty())
        event->ignore();
    else
        event->acceptProposedAction();
}

void ThumbnailLabel::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->ignore();
}

void ThumbnailLabel::dropEvent(QDropEvent *event)
{
    // The drop reads the file again: it may have changed while the drag was held.
    mCheckedUrl = QUrl();
    const QUrl url = acceptableUrl(event->mimeData());
    mCheckedUrl = QUrl();
    if (url.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    emit onPixmapUrlDropped(url);
}
