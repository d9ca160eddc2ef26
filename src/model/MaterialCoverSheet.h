// The cover of a book bound in a cover material: its design is embossed text, which may also
// stand on the spine. The spine text item stays hidden and empty, the cover keeps a single
// background and accepts no layouts.
#pragma once

#include "model/CoverSheet.h"

#include <QList>
#include <QRectF>

class MaterialCoverSheet : public CoverSheet
{
    Q_OBJECT

public:
    MaterialCoverSheet() = default;

    // The cover's set-up, then the spine items hidden, the spine text cleared and one background
    // for the whole sheet.
    void initializeCover(const QSizeF &sizeWithoutSpine, const QRectF &cropBoxWithoutSpine,
                         double spineWidth) override;
    // The spine items, then every spine embossing on the spine text's place.
    void updateSpineItems() override;

    // Puts `text` on a new spine embossing in the spine text's place, with the smaller spine font;
    // an existing spine embossing keeps its text. A source style gives only its alignment.
    void setSpineText(const QString &text, const DefaultTextItemStyle *source) override;

    // The back and the front cover's crop rectangles, 6 mm inside on every side: where embossed
    // text may stand.
    QList<QRectF> embossingAreas() const;

    // The embossing tools replace the item tools.
    bool showsItemTools() const override;
    bool hidesCornerPageNumbers() const override;
    bool acceptsThemePackElementType(int elementType) const override;
    bool acceptsContent() const override;

    void initFromNode(const QDomElement &element, SaveMode mode) override;

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

private:
    // The spine text stays hidden and empty; one background for the whole sheet.
    void hideSpineText();
};
