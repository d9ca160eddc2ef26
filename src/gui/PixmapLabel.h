// A picture of a fixed preferred size, drawn scaled into it (aspect kept, centred), with a 1-px
// frame in the hover colour while the pointer is over it. Without a size of its own the label's
// size hint is the preferred size, and the label follows it whenever it is polished, so that a
// minimum size from the style sheet becomes its fixed size.
#pragma once

#include <QColor>
#include <QImage>
#include <QLabel>
#include <QPixmap>

class PixmapLabel : public QLabel
{
    Q_OBJECT

public:
    // The picture is read from `path`; `size` is the preferred size (the label's own size hint
    // when it is not valid or empty), to which the label is fixed.
    PixmapLabel(const QString &path, const QSize &size, QWidget *parent = nullptr);

    // Replaces the picture (one read elsewhere, e.g. on a worker); a null image shows none.
    void setPicture(const QImage &image);
    bool hasPicture() const { return !mPixmap.isNull(); }

    // The frame colour while hovered; an invalid colour (the default) draws no frame.
    void setHoverColor(const QColor &color);
    QColor hoverColor() const { return mHoverColor; }
    bool isHovered() const { return mHovered; }

    // The given size when it is valid and not empty; else the label's size hint, at least its
    // minimum size.
    QSize preferredSize() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    QPixmap mPixmap;
    QSize mSize;
    QColor mHoverColor;
    bool mHovered = false;
};
