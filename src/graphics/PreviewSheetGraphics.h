// One tile of the page overview: it shows one sheet of the project. The overview makes one per
// sheet as its child and keeps them in step with the project's sheet list.
#pragma once

#include <QGraphicsObject>
#include <QPointer>

class GraphicsScene;
class Sheet;

class PreviewSheetGraphics : public QGraphicsObject
{
    Q_OBJECT

public:
    PreviewSheetGraphics(Sheet *sheet, QGraphicsItem *parent);

    Sheet *sheet() const { return mSheet.data(); }
    // The sheet's index in its project; -1 without.
    int index() const;

    QRectF boundingRect() const override { return QRectF(); }
    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

signals:
    // Asks the editor page to open the tile's sheet.
    void displaySheet(Sheet *sheet);

private:
    QPointer<Sheet> mSheet;
};
