// The graphics of a sheet in one scene: the parent of its layers' graphics, so that everything on
// the page is clipped to the sheet's shape. It paints the page background below the items and
// supplies what the look-and-feel actor paints above them (the bleed ring, the product's look,
// the barcode) and the page numbers that the top layer's graphics paint. The sheet classes each
// make their own kind (spreads, end leaves, covers, calendars, wall prints), which override the
// painting operations. It tells its sheet when it goes away, so that the sheet's per-scene cache
// never keeps it.
//
// Only graphics of the editor scene follow the model's changes; render graphics are made for one
// rendering and may live on the rendering thread.
#pragma once

#include "graphics/GraphicsObject.h"
#include "model/PropertyKeyType.h"
#include "model/RootListening.h"

#include <QVariant>

class FirstPageHintItem;
class PropertyObserver;
class QDataStream;
class Sheet;
class SheetOrbit;
class QPainter;
class QStyleOptionGraphicsItem;
class QWidget;

class SheetGraphics : public GraphicsObject
{
    Q_OBJECT
    Q_PROPERTY(double mPixmapOpacy READ pixmapOpacy WRITE setPixmapOpacy)

public:
    enum
    {
        Type = QGraphicsItem::UserType + 4
    };

    SheetGraphics(Sheet *sheet, GraphicsScene *scene, QGraphicsItem *parent = nullptr);
    ~SheetGraphics() override;

    Sheet *sheet() const { return mSheet; }
    int type() const override { return Type; }
    // The sheet's cache dropped these graphics: they show nothing from now on.
    void detachFromModel() override { mSheet = nullptr; }

    // The part of the sheet that a picture of it shows: the crop box (empty without sheet).
    virtual QRectF sheetRect() const;
    // The object that carries the sheet's decorations from now on (a renderer's look-and-feel
    // actor); repaints unless the scene draws an order PDF.
    virtual void reparentDecorations(QGraphicsObject *decorationParent);
    QGraphicsObject *decorationParent() const { return mDecorationParent; }

    // Below the items: white outside order PDFs, then the page colours.
    virtual void paintBackground(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // Above the items, through the look-and-feel actor: the editor's bleed ring.
    virtual void paintCropBoxBleed(QPainter *painter, const QStyleOptionGraphicsItem *option,
                                   QWidget *widget);
    // The first-page hint's text; none in the base.
    virtual QString hintText() const;
    // The product's look; the base shows, fades and removes the first-page hint (editor only).
    virtual void paintLookAndFeel(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // Whatever else of these graphics' own state changes their look, for the key under which the
    // look-and-feel actor keeps a picture of it; nothing in the base.
    virtual void writeLookState(QDataStream &stream) const;
    // The barcode picture of the project's "barcode" option in its box.
    virtual void paintBarcode(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // The page numbers of the project's pagination, painted by the top layer's graphics.
    virtual void paintPagination(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget);
    // Repaints the whole item.
    virtual void updateGraphics();

    // The orbit that holds these graphics in the editor (null elsewhere); its scale changes are
    // announced as `scaleChanged`.
    void setSheetOrbit(SheetOrbit *orbit);
    SheetOrbit *sheetOrbit() const { return mOrbit; }

    // Device pixels per scene unit of the scene the sheet is drawn in.
    double deviceScale() const;
    // The renderer's scale: target width / width of sheetRect.
    void setRenderScale(double scale) { mDeviceScale = scale; }
    double renderScale() const { return mDeviceScale; }
    // The editor's bleed view: single-sheet mode, no animation, preview drawing off.
    bool paintsCropBoxBleed() const;
    // The product type of the sheet's project; 0 without sheet or project.
    int productType() const;

    // The first-page hint: null while not shown; once dismissed and faded out it never returns.
    FirstPageHintItem *hint() const { return mHint; }
    bool isHintDone() const { return mHintDone; }
    double pixmapOpacy() const { return mPixmapOpacy; }
    void setPixmapOpacy(double opacity);

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // One page number drawn as a text path built at twenty times the font size and scaled back,
    // so that it keeps its shape at every zoom.
    static void drawPaginationText(QPainter *painter, const QRectF &rect, const QString &text,
                                   Qt::Alignment alignment);

signals:
    void scaleChanged(double scale);

protected slots:
    // Follows the sheet's colours and pagination, the design style and the barcode option.
    virtual void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey,
                                     const QVariant &oldValue, const QVariant &newValue);
    void onPreviewDrawingModeChanged();
    void onScaleChanged();
    // Fades the hint's opacity over 1500 ms (shortened by the test time factor).
    void startAnimation(double startValue, double endValue);
    void onAnimationFinished();

protected:
    // The scene's context (the thumbnail context without scene).
    int sceneContext() const;
    // The rectangle of the shape: the full sheet in the bleed view and in order PDFs, otherwise
    // the crop box.
    QRectF shapeRect() const;
    // The hatch of the zones that cannot be printed, the same size on screen at every zoom.
    QBrush hatchBrush() const;
    void paintHatch(QPainter *painter, const QRectF &zone) const;
    // The explanation in such a zone.
    void paintCannotPrintText(QPainter *painter, const QRectF &zone, const QColor &colour) const;

private:
    friend class RootListening;
    RootListening mRootListening;
    Sheet *mSheet;
    SheetOrbit *mOrbit = nullptr;
    double mDeviceScale = 1.0;
    QGraphicsObject *mDecorationParent = nullptr;
    double mPixmapOpacy = 0.01;
    bool mAnimating = false;
    FirstPageHintItem *mHint = nullptr;
    bool mHintDone = true;
};
