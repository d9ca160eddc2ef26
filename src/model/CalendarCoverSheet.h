// The front page of a calendar.
#pragma once

#include "model/Sheet.h"

class CalendarCoverSheet : public Sheet
{
    Q_OBJECT

public:
    CalendarCoverSheet() = default;

    // Sets up a new calendar cover of type CalenderCover with the product's cover format.
    virtual void initializeCover(const QSizeF &size, const QRectF &cropBox);

    // The front page counts for no product page.
    int pageCount() const override;
    QString displayName() const override;
    // The whole sheet for the full page; empty for the other positions.
    QRectF pageRect(DataTypes::BackgroundPosition position) const override;
    // Only page designs (element type 8).
    bool acceptsThemePackElementType(int elementType) const override;

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;
};
