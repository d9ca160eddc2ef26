// One piece of the editor's rulers: the corner (kind 0), the horizontal ruler along the top of
// the view (kind 1) or the vertical one along its left edge (kind 2). The rulers show millimetres
// of the current sheet, measured from its crop box; a press on one starts a new guide, and an
// existing guide dropped on one is removed from the project.
#pragma once

#include "gui/Ruler.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPainter;

// The scale of a ruler at a number of pixels per millimetre: c is the millimetres in 35 px,
// `step` the millimetres between two major ticks with the lead digit of that step, `width` the
// pixels between two major ticks and `parts` the subdivisions of a step.
struct RulerScale
{
    double c = 0;
    double step = 0;
    int lead = 0;
    double width = 0;
    int parts = 0;
};

// One tick: its position in pixels from the start of the crop box, its length as a part of the
// ruler's thickness, and for major ticks (factor 1) the millimetre value it is labelled with.
struct RulerTick
{
    double position = 0;
    double factor = 0;
    qint64 label = -1;
};

class RulerWidget : public QWidget
{
    Q_OBJECT

public:
    enum Kind
    {
        Corner = 0,
        Horizontal = 1,
        Vertical = 2,
    };

    // Hidden, tracking the mouse and accepting drops; 15 px high (corner, horizontal) and 15 px
    // wide (corner, vertical).
    RulerWidget(Ruler *ruler, int kind, QWidget *parent = nullptr);

    int kind() const { return mKind; }
    // Pixels per millimetre at the last paint; 0 before one, and after a paint that had no page.
    double scale() const { return mScale; }

    // The current sheet's crop box in this widget's coordinates (normalised); null without a
    // scene, view or current sheet graphics. `cropBox` receives the crop box in millimetres
    // (null in the same cases).
    QRectF pageRect(QRectF *cropBox = nullptr) const;

    // The ruler's scale at `scale` pixels per millimetre; all zero for a scale that is not a
    // finite number greater than 0.
    static RulerScale scaleFor(double scale);
    // The ticks of a ruler of `length` millimetres at `scale` pixels per millimetre whose
    // positions fall between `from` and `to` pixels (a major tick a label's width before `from`
    // still counts, as its label reaches in), in order. The last major tick is the largest
    // multiple of the step not beyond the length; its minor ticks run on for the whole step.
    // Empty for a scale `scaleFor` rejects or a length that is not a finite number; at most
    // `MaximumMajorTicks` steps.
    static QList<RulerTick> ticks(double length, double scale, double from, double to);
    // The label of a major tick: the millimetres as an integer, one digit per line on the
    // vertical ruler.
    static QString labelText(qint64 millimetres, int kind);
    // Paints a ruler of the kind into `bounds`: the background, and for the two rulers the ticks
    // and labels of the crop box `cropBox` (millimetres) shown at `mapped` (pixels). Without a
    // mapped rectangle, or with a scale that is not a finite number greater than 0, only the
    // background. Returns the scale used (0 when none was).
    static double paintRuler(QPainter &painter, int kind, const QRectF &bounds, const QRectF &mapped,
                             const QRectF &cropBox);

    static constexpr int Thickness = 15;
    // Beyond this many steps in the painted range the ticks would lie closer than a pixel apart
    // anyway; the paint stops there, so that any crop box and zoom ends with bounded work.
    static constexpr int MaximumMajorTicks = 5000;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // True while the scene's view or the application animates: nothing is painted then.
    bool isAnimating() const;

    QPointer<Ruler> mRuler;
    int mKind;
    double mScale = 0;
};
