// Overview tool bar widget.
#include "graphics/SheetWidget.h"

#include "graphics/PreviewSheetGraphics.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/SvgImageButton.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QGraphicsView>
#include <QHBoxLayout>

// The tile is held through a QPointer, which turns null when the tile is deleted, so the methods
// below fetch and test it on each call.
SheetWidget::SheetWidget(PreviewSheetGraphics *tile, bool enabled, QWidget *parent)
    : StyleAbleWidget(parent), mPreviewSheet(tile)
{
    // Qt style sheets can select a widget by its object name, so the two states can be styled
    // apart.
    setObjectName(enabled ? QStringLiteral("ItemWidget") : QStringLiteral("ItemWidgetDisabled"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(0);
    auto addButton = [this, layout, enabled](const char *name, const QString &tip,
                                             void (SheetWidget::*slot)()) {
        auto *button = new SvgImageButton(this);
        button->setObjectName(QString::fromLatin1(name));
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setEnabled(enabled);
        button->setToolTip(tip);
        connect(button, &QAbstractButton::clicked, this, slot, Qt::QueuedConnection);
        layout->addWidget(button, 0, Qt::AlignLeft);
    };
    addButton("SheetWidgetToolButtonExpand", tr("Switch to detailed view"), &SheetWidget::onExpand);
    addButton("SheetWidgetToolButtonShowImages", tr("Show my Fotos"), &SheetWidget::onShowImages);
    addButton("SheetWidgetToolButtonShowDetails", tr("Show details"), &SheetWidget::onShowDetails);
    Sheet *sheet = tile ? tile->sheet() : nullptr;
    Project *project = sheet ? sheet->project() : nullptr;
    // Decided once, at construction: if the project does not allow this sheet to be removed now,
    // the button is missing rather than disabled.
    if (project && project->canRemoveSheets({sheet}))
        addButton("SheetWidgetToolButtonDelete", tr("Delete page"), &SheetWidget::onRemoveSheet);
}

// With the tile's top centre at (200, 100) and a size hint of 120 × 30 the widget goes to (140,
// 65), or to (140, 95) in the first row. Without a tile, or with a parent that is no graphics
// view, it stays where it is.
void SheetWidget::updatePosition()
{
    PreviewSheetGraphics *tile = mPreviewSheet.data();
    auto *view = qobject_cast<QGraphicsView *>(parentWidget());
    if (!tile || !view)
        return;
    const QRectF bounds = tile->boundingRect();
    const QPoint p = view->mapFromScene(tile->mapToScene(QPointF(bounds.center().x(), bounds.top())));
    const QSize hint = sizeHint();
    int x = p.x() - hint.width() / 2;
    const int y = tile->isFirstRow() ? p.y() - kOffset : p.y() - hint.height() - kOffset;
    if (x < 0)
        x = 0;
    // This limit comes last and wins: a widget 120 wide in a viewport 100 wide gets x = -20, with
    // its right edge at the viewport's.
    if (x + hint.width() > view->viewport()->width())
        x = view->viewport()->width() - hint.width();
    move(x, y);
}

void SheetWidget::onExpand()
{
    // The signal is emitted in the tile's name, so whoever listens to the tile opens the sheet and
    // the widget needs no link to them.
    if (PreviewSheetGraphics *tile = mPreviewSheet.data())
        emit tile->displaySheet(tile->sheet());
}

void SheetWidget::onShowImages()
{
    DocumentManager::instance()->requestSideBarTab(DataTypes::MyPhotosTab);
}

void SheetWidget::onShowDetails()
{
    DocumentManager::instance()->requestSideBarTab(DataTypes::DetailsTab);
}

void SheetWidget::onRemoveSheet()
{
    // The tile may have gone between the click and this queued call; then nothing is removed.
    PreviewSheetGraphics *tile = mPreviewSheet.data();
    Sheet *sheet = tile ? tile->sheet() : nullptr;
    ActionHandler *handler = DocumentManager::instance()->actionHandler();
    if (sheet && handler)
        handler->onRemoveSheet(false, sheet->project());
}
