// A table row of a picture and a headline whose picture comes from the style sheet: the
// picture widget takes it by the cell's object name (for instance "groupFavorites" or
// "groupLocal"), so that every application style shows its own.
#pragma once

#include "gui/IconAndLabelCell.h"

class EmptyHelpWidget;

class StyleableIconAndLabelCell : public IconAndLabelCell
{
    Q_OBJECT

public:
    StyleableIconAndLabelCell(const QString &text, QAbstractScrollArea *table);

    // The picture widget; it lets the mouse through to the table.
    EmptyHelpWidget *pictureWidget() const;
};
