// A ruler piece: the scale from the current sheet's crop box, its paint, the press that pulls out
// a new guide and the drop that removes an existing one.
#include "gui/RulerWidget.h"

#include "core/DrawingConstants.h"
#include "graphics/DrawingView.h"
#include "graphics/GraphicsScene.h"
#include "graphics/SheetGraphics.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/Ruler.h"
#include "model/Project.h"
#include "model/ReferenceLine.h"
#include "util/ApplicationClipboard.h"
#include "util/DragManager.h"
#include "util/DragMimeData.h"

#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMouseEvent>
#include <QHash>
#include <QPainter>
#include <QStaticText>
#include <QTextOption>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace {

// How far (pixels) a label may reach past its tick into the painted range.
constexpr double kLabelReach = 64;

bool isUsableScale(double scale)
{
    return std::isfinite(scale) && scale > 0;
}

// The length factor of minor tick i of a step of `parts` parts with the step's lead digit.
double minorFactor(int parts, int lead, int i)
{
    constexpr double third = 1.0 / 3.0;
    if (parts == 4 && i == 2)
        return third;
    if (parts == 10 && lead == 5 && i % 2 == 0)
        return third;
    if (parts == 10 && (lead == 1 || lead == 2) && i == 5)
        return third;
    return 0.2;
}

// The line of a tick at `p` with length factor f across the ruler's thickness.
QLineF tickLine(int kind, const QRectF &bounds, double p, double factor)
{
    if (kind == RulerWidget::Horizontal)
        return QLineF(p, bounds.bottom(), p, bounds.bottom() - bounds.height() * factor);
    return QLineF(bounds.right(), p, bounds.right() - bounds.width() * factor, p);
}

// The project whose lines the ruler removes: its owner's.
Project *ownerProject(Ruler *ruler)
{
    DrawingProjectWidget *owner = ruler ? ruler->owner() : nullptr;
    return owner ? owner->project() : nullptr;
}

// The existing line a drag carries, when it is one of the project's; else null.
ReferenceLine *droppableLine(const QMimeData *data, Project *project)
{
    const auto *record = qobject_cast<const ReferenceLineMimeData *>(data);
    ReferenceLine *line = record ? record->line() : nullptr;
    if (!line || !project)
        return nullptr;
    const QMap<int, QList<ReferenceLine *>> lines = project->allReferenceLines();
    for (const QList<ReferenceLine *> &kind : lines) {
        if (kind.contains(line))
            return line;
    }
    return nullptr;
}

// The laid-out label texts of one ruler kind: the size of a text's bounding rectangle (measured
// from an empty rectangle with the labels' text option) and the text prepared for drawing in it.
// Labels repeat from paint to paint, so each is laid out once; the cache is bounded.
class LabelCache
{
public:
    struct Label
    {
        QSizeF size;
        QStaticText text;
    };

    const Label &label(QPainter &painter, const QString &text, const QTextOption &option)
    {
        auto found = mLabels.constFind(text);
        if (found != mLabels.constEnd())
            return found.value();
        if (mLabels.size() >= kMaximumLabels)
            mLabels.clear();
        Label label;
        label.size = painter.boundingRect(QRectF(), text, option).size();
        label.text.setText(text);
        label.text.setTextFormat(Qt::PlainText);
        label.text.setTextOption(option);
        label.text.setTextWidth(label.size.width());
        label.text.prepare(QTransform(), painter.font());
        return mLabels.insert(text, label).value();
    }

private:
    static constexpr int kMaximumLabels = 8192;
    QHash<QString, Label> mLabels;
};

LabelCache &labelCache(int kind)
{
    static LabelCache horizontal;
    static LabelCache vertical;
    return kind == RulerWidget::Vertical ? vertical : horizontal;
}

} // namespace

RulerWidget::RulerWidget(Ruler *ruler, int kind, QWidget *parent) : QWidget(parent), mRuler(ruler), mKind(kind)
{
    setVisible(false);
    setMouseTracking(true);
    setAcceptDrops(true);
    if (kind == Corner || kind == Horizontal)
        setFixedHeight(Thickness);
    if (kind == Corner || kind == Vertical)
        setFixedWidth(Thickness);
}

QRectF RulerWidget::pageRect(QRectF *cropBox) const
{
    if (cropBox)
        *cropBox = QRectF();
    DrawingProjectWidget *owner = mRuler ? mRuler->owner() : nullptr;
    GraphicsScene *scene = owner ? owner->graphicsScene() : nullptr;
    DrawingView *view = scene ? scene->view() : nullptr;
    SheetGraphics *graphics = scene ? scene->currentSheetGraphics() : nullptr;
    Sheet *sheet = scene ? scene->currentSheet() : nullptr;
    if (!view || !graphics || !sheet)
        return QRectF();
    const QRectF box = sheet->cropBox();
    // Sheet graphics -> scene -> viewport -> global -> this widget, in real numbers throughout.
    const QTransform toViewport = view->viewportTransform();
    QWidget *viewport = view->viewport();
    auto map = [&](const QPointF &point) {
        const QPointF inViewport = toViewport.map(graphics->mapToScene(point));
        return mapFromGlobal(viewport->mapToGlobal(inViewport));
    };
    if (cropBox)
        *cropBox = box;
    return QRectF(map(box.topLeft()), map(box.bottomRight())).normalized();
}

RulerScale RulerWidget::scaleFor(double scale)
{
    if (!isUsableScale(scale))
        return RulerScale();
    struct Row
    {
        double upTo;
        double step;
        int lead;
    };
    static constexpr Row rows[] = {{1, 1, 1},    {2, 2, 2},    {5, 5, 5},    {10, 10, 1},   {20, 20, 2},
                                   {50, 50, 5},  {100, 100, 1}, {200, 200, 2}, {500, 500, 5}};
    RulerScale result;
    result.c = 35 / scale;
    // Beyond the table the step falls back to one millimetre.
    result.step = 1;
    result.lead = 1;
    for (const Row &row : rows) {
        if (result.c <= row.upTo) {
            result.step = row.step;
            result.lead = row.lead;
            break;
        }
    }
    result.width = result.step * scale;
    result.parts = result.width < 40 ? 4 : (result.width < 50 ? 5 : 10);
    return result;
}

QList<RulerTick> RulerWidget::ticks(double length, double scale, double from, double to)
{
    const RulerScale s = scaleFor(scale);
    if (s.parts == 0 || !std::isfinite(length) || length < 0 || !std::isfinite(from) || !std::isfinite(to) ||
        to < from)
        return {};
    // The last major tick is the largest multiple of the step not beyond the length (a length a
    // hair below a multiple, from rounding, still reaches it).
    const double lastIndex = std::floor(length / s.step + 1e-9);
    const double firstVisible = std::floor((from - kLabelReach) / s.width);
    const double lastVisible = std::floor(to / s.width);
    const double first = std::clamp(firstVisible, 0.0, lastIndex + 1);
    double last = std::min(lastIndex, lastVisible);
    last = std::min(last, first + MaximumMajorTicks - 1);
    QList<RulerTick> result;
    if (last < first)
        return result;
    const qint64 firstMajor = qint64(first);
    const qint64 lastMajor = qint64(last);
    result.reserve(int(lastMajor - firstMajor + 1) * s.parts);
    for (qint64 k = firstMajor; k <= lastMajor; ++k) {
        const double t = double(k) * s.step;
        result.append({t * scale, 1.0, qint64(std::llround(t))});
        for (int i = 1; i < s.parts; ++i) {
            const double p = (t + s.step / s.parts * i) * scale;
            if (p < from || p > to)
                continue;
            result.append({p, minorFactor(s.parts, s.lead, i), -1});
        }
    }
    return result;
}

QString RulerWidget::labelText(qint64 millimetres, int kind)
{
    const QString digits = QString::number(millimetres);
    if (kind != Vertical)
        return digits;
    QStringList lines;
    lines.reserve(digits.size());
    for (const QChar digit : digits)
        lines.append(QString(digit));
    return lines.join(QLatin1Char('\n'));
}

double RulerWidget::paintRuler(QPainter &painter, int kind, const QRectF &bounds, const QRectF &mapped,
                               const QRectF &cropBox)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(bounds, rulerBackgroundColor);
    if ((kind != Horizontal && kind != Vertical) || mapped.isNull())
        return 0;
    const bool horizontal = kind == Horizontal;
    const double length = horizontal ? cropBox.width() : cropBox.height();
    const double scale = (horizontal ? mapped.width() : mapped.height()) / length;
    const double offset = horizontal ? mapped.left() : mapped.top();
    if (!isUsableScale(scale) || !std::isfinite(offset))
        return 0;

    QPen tickPen(rulerTickColor, 0, Qt::SolidLine);
    tickPen.setCosmetic(true);
    QPen labelPen(rulerLabelColor, 0);
    labelPen.setCosmetic(true);
    painter.setPen(tickPen);
    painter.setFont(rulerFont());
    painter.save();
    // The ticks are laid out from the crop box's start; the widget's range in those coordinates.
    QRectF local = bounds;
    if (horizontal) {
        painter.translate(offset, 0);
        local.translate(-offset, 0);
    } else {
        painter.translate(0, offset);
        local.translate(0, -offset);
    }
    const double from = horizontal ? local.left() : local.top();
    const double to = horizontal ? local.right() : local.bottom();
    const QList<RulerTick> all = ticks(length, scale, from, to);

    QTextOption option(Qt::AlignHCenter | Qt::AlignVCenter);
    option.setWrapMode(QTextOption::WordWrap);
    // Lines are drawn in batches; a label is drawn after the lines before it, and before the
    // ones after it, as if each tick were drawn on its own.
    QVarLengthArray<QLineF, 64> pending;
    auto flush = [&] {
        if (!pending.isEmpty())
            painter.drawLines(pending.constData(), int(pending.size()));
        pending.clear();
    };
    for (const RulerTick &tick : all) {
        pending.append(tickLine(kind, local, tick.position, tick.factor));
        if (tick.factor != 1.0)
            continue;
        flush();
        const LabelCache::Label &label = labelCache(kind).label(painter, labelText(tick.label, kind), option);
        painter.setPen(labelPen);
        // The text's bounding rectangle moved to its place beside the tick.
        const QPointF topLeft = horizontal ? QPointF(tick.position + 2, local.top() - 1)
                                           : QPointF(local.left() + 1, tick.position + 1);
        painter.drawStaticText(topLeft, label.text);
        painter.setPen(tickPen);
    }
    flush();
    painter.restore();
    return scale;
}

bool RulerWidget::isAnimating() const
{
    DrawingProjectWidget *owner = mRuler ? mRuler->owner() : nullptr;
    GraphicsScene *scene = owner ? owner->graphicsScene() : nullptr;
    return (scene && scene->isAnimating()) || ApplicationClipboard::instance()->isAnimating();
}

void RulerWidget::paintEvent(QPaintEvent *)
{
    if (isAnimating())
        return;
    QPainter painter(this);
    QRectF cropBox;
    const QRectF mapped = mKind == Corner ? QRectF() : pageRect(&cropBox);
    mScale = paintRuler(painter, mKind, QRectF(rect()), mapped, cropBox);
}

void RulerWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && (mKind == Horizontal || mKind == Vertical)) {
        event->accept();
        DragManager::instance()->startNewReferenceLineDrag(mKind == Horizontal, this);
        return;
    }
    QWidget::mousePressEvent(event);
}

void RulerWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (droppableLine(event->mimeData(), ownerProject(mRuler))) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void RulerWidget::dragMoveEvent(QDragMoveEvent *event)
{
    if (droppableLine(event->mimeData(), ownerProject(mRuler))) {
        event->setDropAction(Qt::LinkAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void RulerWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void RulerWidget::dropEvent(QDropEvent *event)
{
    Project *project = ownerProject(mRuler);
    ReferenceLine *line = droppableLine(event->mimeData(), project);
    if (!line) {
        event->ignore();
        return;
    }
    project->removeReferenceLine(line);
    // The project gave the line back; the drag that carried it may still name it until it ends.
    line->deleteLater();
    event->setDropAction(Qt::LinkAction);
    event->accept();
}
