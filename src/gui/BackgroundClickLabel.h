// A label that reports every press as a click and paints below its text a picture stretched over
// its whole area and, over that, a preview picture in its right third. The image effect summary
// uses it as its tile.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QString>

class BackgroundClickLabel : public QLabel
{
    Q_OBJECT

public:
    explicit BackgroundClickLabel(QWidget *parent = nullptr);

    // The resource path of the picture that fills the label; empty for none (then neither the
    // picture nor the preview is painted, only the text).
    void setBackgroundImage(const QString &path);
    QString backgroundImage() const { return mBackgroundImage; }
    // Drawn into the right third of the label over the background; null for none.
    void setPreviewPixmap(const QPixmap &pixmap);
    QPixmap previewPixmap() const { return mPreviewPixmap; }

    // Where a preview of `pixmapSize` is drawn in a label of `labelSize`: a third of the width
    // (truncated) by the height less 4, the pixmap's size fitted into it keeping its aspect
    // ratio, 2 px from the right edge and vertically centred (truncated).
    static QRect previewRect(const QSize &labelSize, const QSize &pixmapSize);

signals:
    void clicked();

protected:
    // Accepted and reported as `clicked`; the label's own handling is left out.
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString mBackgroundImage;
    QPixmap mBackgroundPixmap;
    QPixmap mPreviewPixmap;
};
