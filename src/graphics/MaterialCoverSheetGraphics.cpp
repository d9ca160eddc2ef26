// Material cover graphics: the production marks of the order PDF.
#include "graphics/MaterialCoverSheetGraphics.h"

#include "graphics/GraphicsScene.h"
#include "model/AttributeValue.h"
#include "model/EmbossingTextItem.h"
#include "model/ItemCollectors.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QFontMetrics>
#include <QPainter>

#include <cmath>

// Paints a cover's production marks, and only for scenes in the order PDF context. paintBackground
// lets the base class draw first, whites that out, then adds outline, centre marks, header band
// and labels in that order, so later marks lie on top. productionHeader reads the attribute ids
// from the project at each call. Text size comes from the painter's scale; when no usable size
// results, the texts are left out while lines and frames are still drawn.
QString MaterialCoverSheetGraphics::productionHeader() const
{
    const Project *project = sheet() ? sheet()->project() : nullptr;
    // Without a project each id is empty, so the header keeps its three captions with nothing
    // behind them.
    auto id = [project](ProductAttributeKey key) {
        return project ? project->attribute(key).id() : QString();
    };
    const QString gap(19, QLatin1Char(' '));
    return QStringLiteral("Material: ") + id(ProductAttribute::coverMaterial) + gap +
           QStringLiteral("Vorsatzpapier: ") + id(ProductAttribute::endleaf) + gap +
           QStringLiteral("Praegefarbe: ") + id(ProductAttribute::embossingColor);
}

void MaterialCoverSheetGraphics::paintBackground(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                                 QWidget *widget)
{
    CoverSheetGraphics::paintBackground(painter, option, widget);
    GraphicsScene *own = graphicsScene();
    if (!painter || !sheet() || !own || own->context() != GraphicsScene::OrderPdfContext)
        return;
    const QRectF full = sheet()->rect();
    const QRectF crop = sheet()->cropBox();
    painter->save();
    painter->fillRect(boundingRect(), Qt::white);
    // With odd-even filling the inner rectangle counts as a hole: only the band between sheet edge
    // and crop box is filled.
    QPainterPath ring;
    ring.setFillRule(Qt::OddEvenFill);
    ring.addRect(full);
    ring.addRect(crop);
    painter->fillPath(ring, Qt::white);

    // Width 0 makes a cosmetic pen, one pixel wide at any scale.
    const QPen black(QColor(Qt::black), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter->setPen(black);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(crop);
    const int centre = int(crop.center().x());
    painter->drawLine(QLineF(centre, int(crop.top()), centre, int(crop.top() + 5)));
    painter->drawLine(QLineF(centre, int(crop.bottom()), centre, int(crop.bottom() - 5)));

    // The point size works against the scale: 0.5 gives 32 points, 2 gives 8. Above 16 the
    // division truncates to 0, and `points` then suppresses header and labels.
    const double horizontalScale = painter->transform().m11();
    const int points = horizontalScale > 0 && std::isfinite(horizontalScale) ? int(16 / horizontalScale) : 0;
    QFont font(QStringLiteral("Arial"));
    if (points > 0)
        font.setPointSize(points);
    painter->setFont(font);
    painter->fillRect(QRectF(0, 0, full.width(), crop.top()), QColor(QStringLiteral("#FFF9C7")));
    if (points > 0)
        painter->drawText(QRectF(int(crop.left()), 2, int(full.width()), 16).toRect(),
                          int(Qt::AlignLeft | Qt::TextSingleLine | Qt::TextDontClip), productionHeader());

    // A label with the font beside each embossed text, at the first free place of four.
    const QList<EmbossingTextItem *> embossed = collectEmbossingTextItems(sheet(), QString());
    // Runs parallel to `embossed`: a text without graphics in this scene adds a null rectangle, so
    // that the indexes still match. The loop below skips it.
    QList<QRectF> occupied;
    for (EmbossingTextItem *item : embossed) {
        const QGraphicsItem *graphics = item->graphics(own);
        occupied.append(graphics ? graphics->sceneBoundingRect() : QRectF());
    }
    const QFontMetrics metrics(font);
    for (int i = 0; i < embossed.size(); ++i) {
        const QRectF box = occupied.at(i);
        if (box.isNull())
            continue;
        painter->drawRect(box);
        const QString label = embossed.at(i)->embossingFont().id();
        if (label.isEmpty() || points <= 0)
            continue;
        const QRectF bounds = metrics.boundingRect(label);
        const double height = bounds.height();
        const QPointF candidates[] = {box.topRight(), QPointF(box.right(), box.bottom() + height),
                                      QPointF(box.left(), box.bottom() + height),
                                      QPointF(box.left(), box.top() - height)};
        // The fallback when none of the four places is free.
        QPointF chosen = box.topRight();
        for (const QPointF &candidate : candidates) {
            const QRectF placed(candidate, bounds.size());
            bool free = crop.contains(placed);
            // The text's own box is among these. A place that only touches its edge still counts
            // as free, since `intersects` needs a shared area.
            for (const QRectF &other : occupied) {
                if (free && placed.intersects(other))
                    free = false;
            }
            if (free) {
                chosen = candidate;
                break;
            }
        }
        painter->drawText(chosen, label);
    }
    painter->restore();
}
