// The row of icon buttons that floats over the editor view above a single selected item. Which
// buttons it holds depends on the kind of the item and on the project, taken once when the row is
// built; the style sheet gives each button its picture by object name. The selection frame places
// the row and hides it while no button is visible.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class ItemGraphics;
class QHBoxLayout;

class ItemWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    ItemWidget(ItemGraphics *graphics, QWidget *parent = nullptr);

    // The graphics served; null once they are gone.
    ItemGraphics *itemGraphics() const;
    // At least one button of the row is visible (to the row itself, shown or not).
    bool hasVisibleButtons() const;

private:
    void addButton(const QString &toolTip, const QString &objectName);

    QPointer<ItemGraphics> mItemGraphics;
    QHBoxLayout *mLayout = nullptr;
};
