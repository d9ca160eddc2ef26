// The row of icon buttons that floats over the editor view above a single selected item. Which
// buttons it holds depends on the kind of the item and on the project, taken once when the row is
// built; the style sheet gives each button its picture by object name. The selection frame places
// the row and hides it while no button is visible.
//
// Every button reaches its slot queued, after the click has been handled; a slot does nothing
// (and reports nothing) once the item's graphics are gone.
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

public slots:
    void onEdit();
    // Turns the spine text of a cover by 180 degrees.
    void onRotateSpineText();
    void onRotateImage();
    // "Duplicate": copies the selection and pastes it again.
    void onCopy();
    void onCut();
    void onFaceDetection();
    void onAddToClipboard();
    void onDelete();
    void onToggleItemType();

private:
    void addButton(const QString &toolTip, const QString &objectName, const char *slot);

    QPointer<ItemGraphics> mItemGraphics;
    QHBoxLayout *mLayout = nullptr;
};
