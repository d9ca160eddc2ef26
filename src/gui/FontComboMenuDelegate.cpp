#include "gui/FontComboMenuDelegate.h"

#include "util/BuiltInFonts.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QStyle>

namespace {

constexpr int kRowWidth = 350;
constexpr int kGroupPixelSize = 15;
constexpr int kTextIndent = 10;
const QString kGroupFamily = QStringLiteral("Courier New");

QString rowKind(const QModelIndex &index)
{
    return index.data(Qt::AccessibleDescriptionRole).toString();
}

} // namespace

FontComboMenuDelegate::FontComboMenuDelegate(QComboBox *comboBox) : ComboMenuDelegate(comboBox) {}

void FontComboMenuDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    ComboMenuDelegate::initStyleOption(option, index);
    const QString kind = rowKind(index);
    if (kind == QLatin1String("parent")) {
        option->backgroundBrush = option->palette.brush(QPalette::Dark);
        // A group row is not enabled, but it is drawn in the enabled colours.
        option->state |= QStyle::State_Enabled;
        QFont font(kGroupFamily);
        font.setPixelSize(kGroupPixelSize);
        option->font = font;
        option->fontMetrics = QFontMetrics(font);
    } else if (kind == QLatin1String("child")) {
        const QString family = index.data(Qt::UserRole).toString();
        QFont font = comboBox() ? comboBox()->font() : option->font;
        const qreal pointSize = font.pointSizeF();
        font.setFamily(family);
        if (pointSize > 0)
            font.setPointSizeF(pointSize);
        font.setPixelSize(fontPreviewPixelSize(family));
        option->font = font;
        option->fontMetrics = QFontMetrics(font);
    }
}

void FontComboMenuDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    QStyleOptionViewItem row(option);
    initStyleOption(&row, index);
    const QWidget *widget = row.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &row, painter, widget);
    if (row.text.isEmpty())
        return;

    QPalette::ColorGroup group = QPalette::Disabled;
    if (index.flags().testFlag(Qt::ItemIsEnabled))
        group = row.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    QColor pen = row.state.testFlag(QStyle::State_Selected)
                     ? row.palette.color(group, QPalette::HighlightedText)
                     : row.palette.color(group, QPalette::Text);
    if (rowKind(index) == QLatin1String("parent"))
        pen = row.palette.color(group, QPalette::Light);

    painter->save();
    painter->setPen(pen);
    painter->setFont(row.font);
    painter->drawText(row.rect.adjusted(kTextIndent, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, row.text);
    painter->restore();
}

QSize FontComboMenuDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = ComboMenuDelegate::sizeHint(option, index);
    size.setWidth(kRowWidth);
    return size;
}
