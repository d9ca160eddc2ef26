// The rulers around the editor's drawing view: a 15 x 15 corner piece, the horizontal ruler above
// the view and the vertical one left of it. The owner (the project editor) decides when they are
// visible; the rulers follow the view's zoom, scroll and animations.
#pragma once

#include <QObject>
#include <QPointer>

class DrawingProjectWidget;
class QGridLayout;
class QWidget;
class RulerWidget;

class Ruler : public QObject
{
    Q_OBJECT

public:
    // The three widgets are made without parent; the widget that gets the layout of
    // `layoutWithView` owns them from then on.
    explicit Ruler(DrawingProjectWidget *owner);
    ~Ruler() override;

    // The editor through which the rulers reach the scene and the project.
    DrawingProjectWidget *owner() const;

    RulerWidget *corner() const { return mCorner; }
    RulerWidget *horizontalRuler() const { return mHorizontal; }
    RulerWidget *verticalRuler() const { return mVertical; }

    // A grid without margins or spacing: corner (0, 1), horizontal ruler (0, 2), vertical ruler
    // (1, 1) and the view (1, 2); column 0 stays free for the owner. The view's zoom, scroll and
    // animation signals are connected to the slots below.
    QGridLayout *layoutWithView(QWidget *view);

    // Shows or hides all three widgets; nothing when the corner already has that visibility.
    void setVisible(bool visible);
    // The corner's own visibility.
    bool isVisible() const;

public slots:
    // Both rulers are marked for repainting.
    void onZoomChanged();
    void onVisibleAreaChanged();
    // The end of an animation repaints both rulers once.
    void onAnimationChanged(bool running);

private:
    void updateRulers();

    QPointer<RulerWidget> mCorner;
    QPointer<RulerWidget> mHorizontal;
    QPointer<RulerWidget> mVertical;
};
