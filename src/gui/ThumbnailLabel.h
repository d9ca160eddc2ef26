// Drop target for the thumbnail picture of a theme pack: a 100 x 100 label that takes a dragged
// picture file. Only the first URL of a drag counts, and only a regular local file that the image
// reader recognises as a picture by its content is taken: remote addresses (which would be
// fetched while the user waits), folders, devices and files that merely carry an image name are
// refused at drag enter, move and drop alike.
#pragma once

#include <QLabel>
#include <QUrl>

class QMimeData;

class ThumbnailLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ThumbnailLabel(QWidget *parent = nullptr);

    // Whether a drop of the URL would be taken.
    static bool isAcceptableUrl(const QUrl &url);

signals:
    // A picture file was dropped; its URL.
    void onPixmapUrlDropped(QUrl pixmapUrl);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The first URL of the data when it is acceptable; an empty URL otherwise. The answer for the
    // URL of the current drag is kept, so that moves do not read the file again.
    QUrl acceptableUrl(const QMimeData *data);

    QUrl mCheckedUrl;
    bool mCheckedAcceptable = false;
};
