// The "Printpreview" ribbon across the editor's top-right corner. Only the ribbon is visible and
// clickable (the widget's mask); a press on it switches the print-preview drawing mode.
#pragma once

#include <QLabel>

class PreviewIndicator : public QLabel
{
    Q_OBJECT

public:
    // Placed in the parent's top-right corner, and kept there when the parent is resized.
    explicit PreviewIndicator(QWidget *parent);

    // The ribbon picture for a square widget of side `side`, on a transparent background.
    static QPixmap ribbonPixmap(int side, const QFont &font);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void placeInCorner();
};
