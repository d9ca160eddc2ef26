/*
 * The picture widget is made before the base class is constructed and handed to it, so
 * iconWidget() returns that same object and pictureWidget() can cast it back statically.
 */
#include "gui/StyleableIconAndLabelCell.h"

#include "gui/EmptyHelpWidget.h"
#include "gui/TableView.h"

namespace {

EmptyHelpWidget *newPictureWidget()
{
    auto *icon = new EmptyHelpWidget();
    icon->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    icon->setFixedSize(50, 50);
    return icon;
}

} // namespace

StyleableIconAndLabelCell::StyleableIconAndLabelCell(const QString &text, QAbstractScrollArea *table)
    : IconAndLabelCell(newPictureWidget(), text, table)
{
}

EmptyHelpWidget *StyleableIconAndLabelCell::pictureWidget() const
{
    return static_cast<EmptyHelpWidget *>(iconWidget());
}
