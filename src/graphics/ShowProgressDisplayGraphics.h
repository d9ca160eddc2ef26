// The progress layer of the editor scene: while a long operation runs it darkens the visible
// area and shows a 400 × 130 panel with the spinning sign or a progress bar and a text. It lies
// over everything (z 99, given by the view at every layout) and takes the presses, so that no
// item beneath reacts meanwhile.
#pragma once

#include "graphics/DisplayGraphics.h"

#include <QObject>
#include <QString>

class ProgressIndicator;

class ShowProgressDisplayGraphics : public QObject, public DisplayGraphics
{
    Q_OBJECT

public:
    explicit ShowProgressDisplayGraphics(GraphicsScene *scene);

    static constexpr double kBoxWidth = 400;
    static constexpr double kBoxHeight = 130;

    // The arguments are not read: the layer covers the view's visible area plus 10 on every
    // side, less the vertical scroll bar, with the panel in its centre.
    void layout(const QSize &viewport, double zoom) override;

    QString text() const { return mText; }
    // Stores the text (no repaint of its own).
    void setText(const QString &text) { mText = text; }
    double progress() const { return mProgress; }
    // Stores the fraction (0 … 1); the first positive value hides the spinning sign. Repaints.
    void setProgress(double progress);
    // Back to no progress with the spinning sign.
    void restart();

    QGraphicsRectItem *box() const { return mBox; }
    ProgressIndicator *indicator() const { return mIndicator; }
    // The bar's track and its filled part in layer coordinates (empty without progress).
    QRectF trackRect() const;
    QRectF barRect() const;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    void onVisibleAreaChanged();

signals:
    void animationFinished();

protected:
    // Presses, moves, releases and double clicks on the panel's children stop here.
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;

private:
    ProgressIndicator *mIndicator = nullptr;
    QGraphicsRectItem *mBox = nullptr;
    QString mText = QStringLiteral("Lorem ipsum");
    double mProgress = 0;
};
