// The small spinning busy sign drawn inside a scene, centred on its parent item: image boxes
// show it while their photo loads, the progress layer while a long operation runs. Any thread may
// ask it to show or hide; the work is always done on the GUI thread, in the order asked.
#pragma once

#include "graphics/GraphicsScene.h"

#include <QGraphicsRectItem>
#include <QObject>

class QPropertyAnimation;
class QSvgRenderer;

class ProgressIndicator : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(double rotation READ rotation WRITE setRotation)

public:
    // Hidden and still; 24 x 24 device pixels (32 x 32 in the single-sheet view).
    ProgressIndicator(QGraphicsItem *parentItem, QObject *parent);
    ~ProgressIndicator() override;

    // Posted to the GUI thread from any thread (the GUI thread included): they take effect on a
    // later turn of the event loop, in the order asked; a call for an indicator deleted meanwhile
    // does nothing.
    void showIndicator();
    void hideIndicator();
    // Posts an event to the application object; once it is handled, the indicator is displayed
    // when it still exists.
    static void showLater(ProgressIndicator *indicator);
    // Centres the sign on the parent item's rectangle.
    void centerInParent();

    bool isShown() const { return mShown; }
    bool isTurning() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

public slots:
    // Stops the turning and takes the size of the mode (a shown sign stays, still).
    void onDisplayModeChanged(GraphicsScene::DisplayMode mode);
    // Hides at once on the GUI thread (posted from others).
    void directHide();

private slots:
    void onDisplayIndicator(bool show);

private:
    void directShow();
    void displayIndicatorViaRunloop(bool show);
    void stopAnimation();

    QSvgRenderer *mRenderer = nullptr;
    bool mShown = false;
    QPropertyAnimation *mAnimation = nullptr;
};
