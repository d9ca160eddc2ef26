// A frameless pop-up window around one content widget, shown above the main window. It is placed
// with its bottom edge centred on a point of the screen, optionally kept inside the screen area of
// a bounding widget, and placed again whenever its size changes. It can pass the mouse input of a
// drag on to a target widget, and asks its delegate before it does so and before it closes.
//
// Every pop-over is listed in the process-wide `popoverRegistry` from its construction to its
// destruction, so that the main window can close them all together.
#pragma once

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

class PopoverDelegate;
class QMouseEvent;

class PopOverNew : public QWidget
{
    Q_OBJECT

public:
    // Without a parent the pop-over belongs to the central widget of the controller's main window
    // (no parent at all while there is none). A null content gives an empty pop-over.
    PopOverNew(QWidget *content, bool deleteOnClose, bool trackMouse, QWidget *parent = nullptr);
    ~PopOverNew() override;

    QWidget *content() const { return mContent; }

    // The widget whose screen area (inset by 5 px) the pop-over keeps inside; null for none. A
    // bounding widget that is destroyed counts as none.
    void setBoundingWidget(QWidget *widget);
    QWidget *boundingWidget() const { return mBoundingWidget; }
    // The widget that receives the forwarded mouse input; a destroyed one counts as none.
    void setMouseEventTarget(QWidget *widget);
    QWidget *mouseEventTarget() const { return mMouseEventTarget; }
    // A delegate that is a QObject is forgotten when it is destroyed; null removes it.
    void setDelegate(PopoverDelegate *delegate);
    PopoverDelegate *delegate() const { return mDelegate; }

    // Places the pop-over with its bottom edge centred on `globalPoint` (screen coordinates) and
    // remembers the point for later size changes. Callers place and then show the pop-over.
    void moveToPoint(const QPoint &globalPoint);
    QPoint anchorPoint() const { return mAnchor; }
    bool isDragging() const { return mDragging; }

    // Closes every registered pop-over; one that an earlier close deleted is skipped.
    static void closeAllPopovers();
    // Closes the first pop-over among `widget` and its parent widgets; nothing when there is none.
    static void closeEnclosingPopover(QWidget *widget);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private slots:
    void onDelegateDestroyed(QObject *object);

private:
    void place();
    // Sends a copy of `event` to the target, mapped from its global position; false without one.
    bool forward(QMouseEvent *event);

    QWidget *mContent = nullptr;
    QPointer<QWidget> mBoundingWidget;
    QPointer<QWidget> mMouseEventTarget;
    PopoverDelegate *mDelegate = nullptr;
    // The delegate as a QObject, when it is one (compared with the destroyed object).
    QObject *mDelegateObject = nullptr;
    QPoint mAnchor;
    bool mTrackMouse = false;
    bool mDragging = false;
};

// Every existing pop-over, in the order of construction. Created on first use and never freed;
// GUI thread only.
QList<PopOverNew *> &popoverRegistry();
