// Spin box of real values: its range and the "." separator.
#include "gui/DoubleSpinBox.h"

#include <QLocale>

namespace {

constexpr double kRange = 1500.0;

// Every "." becomes the decimal point of the default locale.
QString withLocaleDecimalPoint(QString text)
{
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

} // namespace

DoubleSpinBox::DoubleSpinBox(QWidget *parent) : ArrowSpinBox<QDoubleSpinBox>(parent)
{
    setRange(-kRange, kRange);
}

QValidator::State DoubleSpinBox::validate(QString &text, int &position) const
{
    text = withLocaleDecimalPoint(text);
    return ArrowSpinBox<QDoubleSpinBox>::validate(text, position);
}

double DoubleSpinBox::valueFromText(const QString &text) const
{
    return ArrowSpinBox<QDoubleSpinBox>::valueFromText(withLocaleDecimalPoint(text));
}
