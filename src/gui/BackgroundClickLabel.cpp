// The clickable tile with background and preview pictures.
#include "gui/BackgroundClickLabel.h"

#include "util/Utilities.h"

#include <QMouseEvent>
#include <QPainter>

BackgroundClickLabel::BackgroundClickLabel(QWidget *parent) : QLabel(parent) {}

void BackgroundClickLabel::setBackgroundImage(const QString &path)
{
    mBackgroundImage = path;
    // Read once here, not on every paint.
    mBackgroundPixmap = path.isEmpty() ? QPixmap() : loadPixmap(path);
    update();
}

void BackgroundClickLabel::setPreviewPixmap(const QPixmap &pixmap)
{
    mPreviewPixmap = pixmap;
    update();
}

QRect BackgroundClickLabel::previewRect(const QSize &labelSize, const QSize &pixmapSize)
{
    // A 300 x 104 label gives bounds of 100 x 100; a 400 x 200 pixmap is then drawn 100 x 50 at x
    // = 198, y = 27.
    const QSize bounds(labelSize.width() / 3, labelSize.height() - 4);
    // A size with a zero or negative side counts as empty, so a label up to 4 px high gets no
    // preview.
    if (pixmapSize.isEmpty() || bounds.isEmpty())
        return QRect();
    const QSize drawn = pixmapSize.scaled(bounds, Qt::KeepAspectRatio);
    const int x = labelSize.width() - drawn.width() - 2;
    const int y = int(labelSize.height() * 0.5 - drawn.height() * 0.5);
    return QRect(QPoint(x, y), drawn);
}

void BackgroundClickLabel::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    emit clicked();
}

void BackgroundClickLabel::paintEvent(QPaintEvent *event)
{
    // The path decides, not the loaded pixmap: when the picture could not be loaded, the preview
    // is still painted.
    if (!mBackgroundImage.isEmpty()) {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (!mBackgroundPixmap.isNull())
            painter.drawPixmap(rect(), mBackgroundPixmap);
        if (!mPreviewPixmap.isNull()) {
            const QRect target = previewRect(size(), mPreviewPixmap.size());
            if (!target.isEmpty())
                painter.drawPixmap(target, mPreviewPixmap);
        }
    }
    // Runs last so that the text lies over both pictures, and after the painter's scope has ended,
    // since a widget takes one active painter at a time.
    QLabel::paintEvent(event);
}
