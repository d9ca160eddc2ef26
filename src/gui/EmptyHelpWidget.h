// A styled picture area for hints, logos and table cells that reports clicks. The style sheet
// gives it its background and, through "qproperty-pixmap", usually its picture, which it draws
// scaled into its contents rectangle (aspect kept, centred).
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPixmap>

class EmptyHelpWidget : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(QPixmap pixmap READ pixmap WRITE setPixmap)

public:
    explicit EmptyHelpWidget(QWidget *parent = nullptr) : StyleAbleWidget(parent, {}) {}

    QPixmap pixmap() const { return mPixmap; }
    // Stores the picture only; the caller repaints.
    void setPixmap(const QPixmap &pixmap) { mPixmap = pixmap; }

signals:
    // A left-button release on the widget.
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

    // The style's frame contents rectangle of the widget (inside the sheet's border and padding).
    QRect pictureArea() const;
    // The picture's logical size scaled into `area` by `mode`, centred on it.
    QRectF pictureTarget(const QRect &area, Qt::AspectRatioMode mode) const;

private:
    QPixmap mPixmap;
};
