// A styled picture area for hints, logos and table cells; the style sheet gives it its picture.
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

private:
    QPixmap mPixmap;
};
