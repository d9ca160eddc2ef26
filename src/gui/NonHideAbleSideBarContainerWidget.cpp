// Always-open side-bar section and its row builders.
#include "gui/NonHideAbleSideBarContainerWidget.h"

#include "gui/PixelWidget.h"
#include "gui/TransparentWidget.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int kContentSpacing = 10;
constexpr int kColumnIndent = 24;
constexpr int kColumnSpacing = 5;
constexpr int kRowSpacing = 10;
constexpr int kCaptionSpacing = 5;

// Takes a void pointer so that widgets and layouts share one check. The builder's name goes into
// the warning, which tells which call was given nothing.
bool present(const void *pointer, const char *builder)
{
    if (pointer)
        return true;
    qWarning("NonHideAbleSideBarContainerWidget::%s - nothing to add", builder);
    return false;
}

// A wrapper row with a caption above what follows it.
TransparentWidget *captionedRow(QWidget *parent, const QString &caption, QVBoxLayout **layout)
{
    // Unlike columnRow, this column has no indent, so a row built here starts at the left edge of
    // whatever it is placed in. The caption label belongs to the row and goes away with it.
    auto *row = new TransparentWidget(parent);
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kCaptionSpacing);
    column->addWidget(new QLabel(withoutTrailingColon(caption), row), 0, Qt::AlignLeft | Qt::AlignVCenter);
    *layout = column;
    return row;
}

} // namespace

NonHideAbleSideBarContainerWidget::NonHideAbleSideBarContainerWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    mContentWidget = new TransparentWidget(this);
    mContentWidget->setObjectName(QStringLiteral("contentWidget"));
    mOuterLayout = new QVBoxLayout(this);
    mOuterLayout->setContentsMargins(0, 0, 0, 0);
    mOuterLayout->setSpacing(0);
    mOuterLayout->addWidget(mContentWidget);
    // Rows go into this inner layout, not the outer one, so the 10-pixel spacing applies between
    // rows only and anything added to the outer layout sits flush against the content.
    mContentLayout = new QVBoxLayout(mContentWidget);
    mContentLayout->setContentsMargins(0, 0, 0, 0);
    mContentLayout->setSpacing(kContentSpacing);
}

QWidget *NonHideAbleSideBarContainerWidget::addRow(QWidget *row)
{
    // Adding the row also makes it a child of the content widget, whatever parent it was built
    // with. Hiding or deleting the content widget therefore takes the rows along.
    mContentLayout->addWidget(row);
    return row;
}

TransparentWidget *NonHideAbleSideBarContainerWidget::columnRow(QVBoxLayout **column, const QString *caption)
{
    // The section is only a temporary parent; addRow moves the row under the content widget.
    auto *row = new TransparentWidget(this);
    *column = createVBoxLayout();
    // Installed before anything is added: from here the row owns the column, and widgets put into
    // the column become the row's children.
    row->setLayout(*column);
    // Null means no caption, which is not the same as an empty one: an empty string still creates
    // a label and takes up its place in the column.
    if (caption)
        (*column)->addWidget(new QLabel(withoutTrailingColon(*caption), row));
    return row;
}

QWidget *NonHideAbleSideBarContainerWidget::addWidget(QWidget *widget)
{
    if (!present(widget, "addWidget"))
        return nullptr;
    // No wrapper here, so the widget gets no 24-pixel indent and the caller gets back the very
    // widget it passed in.
    return addRow(widget);
}

QWidget *NonHideAbleSideBarContainerWidget::addWrappedWidget(QWidget *widget)
{
    if (!present(widget, "addWrappedWidget"))
        return nullptr;
    QVBoxLayout *column = nullptr;
    TransparentWidget *row = columnRow(&column);
    column->addWidget(widget);
    // The caller gets the wrapper, not the widget it passed in. Hiding the wrapper removes the
    // whole row, while hiding just the inner widget leaves the row in the content layout.
    return addRow(row);
}

QWidget *NonHideAbleSideBarContainerWidget::addLayout(QLayout *layout)
{
    if (!present(layout, "addLayout"))
        return nullptr;
    QVBoxLayout *column = nullptr;
    TransparentWidget *row = columnRow(&column);
    // The column becomes the layout's parent, so the layout must not have one yet. Its own left
    // margin adds to the indent: a margin of 6 starts its content at 30 pixels.
    column->addLayout(layout);
    return addRow(row);
}

QWidget *NonHideAbleSideBarContainerWidget::addLayoutWidget(QLayout *layout)
{
    if (!present(layout, "addLayoutWidget"))
        return nullptr;
    auto *row = new TransparentWidget(this);
    // The layout's own margins and spacing decide how the row looks; it is indented only if it
    // brings a left margin itself, as one from createVBoxLayout does.
    row->setLayout(layout);
    return addRow(row);
}

QWidget *NonHideAbleSideBarContainerWidget::addWidgetPair(QWidget *first, QWidget *second)
{
    // Both are checked before a row is built, so a missing second widget leaves the first where it
    // was. If both are null, only the first check warns.
    if (!present(first, "addWidgetPair") || !present(second, "addWidgetPair"))
        return nullptr;
    QVBoxLayout *column = nullptr;
    TransparentWidget *row = columnRow(&column);
    column->addWidget(first);
    column->addWidget(second);
    return addRow(row);
}

QWidget *NonHideAbleSideBarContainerWidget::addLabeledWidget(const QString &caption, QWidget *widget)
{
    if (!present(widget, "addLabeledWidget"))
        return nullptr;
    QVBoxLayout *column = nullptr;
    // columnRow reads the caption during the call and does not keep the pointer, so the address of
    // a reference to a temporary string is fine.
    TransparentWidget *row = columnRow(&column, &caption);
    column->addWidget(widget);
    return addRow(row);
}

QWidget *NonHideAbleSideBarContainerWidget::addLabeledLayout(const QString &caption, QLayout *layout)
{
    if (!present(layout, "addLabeledLayout"))
        return nullptr;
    QVBoxLayout *column = nullptr;
    TransparentWidget *row = columnRow(&column, &caption);
    column->addLayout(layout);
    return addRow(row);
}

QWidget *NonHideAbleSideBarContainerWidget::addHorizontalLine()
{
    auto *line = new PixelWidget(PixelWidget::Horizontal, this);
    line->setFixedHeight(1);
    line->setObjectName(QStringLiteral("sidebarHorzontalLine"));
    return addRow(line);
}

QVBoxLayout *NonHideAbleSideBarContainerWidget::createVBoxLayout()
{
    // Created without a parent: it belongs to the caller until setLayout or addLayout hands it to
    // a widget or another layout.
    auto *layout = new QVBoxLayout;
    layout->setContentsMargins(kColumnIndent, 0, 0, 0);
    layout->setSpacing(kColumnSpacing);
    return layout;
}

QHBoxLayout *NonHideAbleSideBarContainerWidget::createHBoxLayout()
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    return layout;
}

QWidget *NonHideAbleSideBarContainerWidget::createLabeledRow(QWidget *parent, const QString &caption,
                                                             QWidget *widget)
{
    if (!present(widget, "createLabeledRow"))
        return nullptr;
    auto *row = new TransparentWidget(parent);
    QHBoxLayout *layout = createHBoxLayout();
    row->setLayout(layout);
    // The caption skips withoutTrailingColon: "Size:" keeps its colon here but becomes "Size" in
    // createLabeledWidget.
    layout->addWidget(new QLabel(caption, row), 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
    return row;
}

QWidget *NonHideAbleSideBarContainerWidget::createLabeledLayout(QWidget *parent, const QString &caption,
                                                                QLayout *layout)
{
    if (!present(layout, "createLabeledLayout"))
        return nullptr;
    QVBoxLayout *column = nullptr;
    TransparentWidget *row = captionedRow(parent, caption, &column);
    column->addLayout(layout);
    return row;
}

QWidget *NonHideAbleSideBarContainerWidget::createLabeledWidget(QWidget *parent, const QString &caption,
                                                                QWidget *widget, int spaceBefore,
                                                                int spaceAfter)
{
    if (!present(widget, "createLabeledWidget"))
        return nullptr;
    QVBoxLayout *column = nullptr;
    TransparentWidget *row = captionedRow(parent, caption, &column);
    // The extra space comes on top of the column's spacing of 5: a spaceBefore of 8 leaves 13
    // pixels between caption and widget.
    if (spaceBefore > 0)
        column->addSpacing(spaceBefore);
    column->addWidget(widget);
    if (spaceAfter > 0)
        column->addSpacing(spaceAfter);
    return row;
}
