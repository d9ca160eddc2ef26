#include "gui/FontSizeComboBox.h"

#include "util/BuiltInFonts.h"

#include <QIntValidator>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kSmallestTypedSize = 8;
constexpr int kLargestSize = 300;
const QString kMixed = QStringLiteral("--");

// The integer of a text, when it is one.
bool integerOf(const QString &text, int *value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok;
}

} // namespace

FontSizeComboBox::FontSizeComboBox(QWidget *parent) : ComboBox(parent)
{
    setMinimumWidth(100);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: typing "7" must stay "7" instead of becoming "72".
    setCompleter(nullptr);
    connect(this, &QComboBox::activated, this, &FontSizeComboBox::onUserActivated);
    connect(this, &QComboBox::editTextChanged, this, &FontSizeComboBox::onUserEnteredText);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &FontSizeComboBox::onEditReturnPressed);
    setFontSize(-1);
    setValidator(new QIntValidator(1, kLargestSize, this));
}

void FontSizeComboBox::setFontSize(double size)
{
    if (std::isnan(size))
        return;
    const bool wasUpdating = mUpdating;
    mUpdating = true;
    const QList<double> standard = standardFontSizes();
    const int standardRow = int(standard.indexOf(size));
    // Above the standard sizes: nothing, "--", or the size and a separator.
    QStringList rows;
    if (standardRow < 0 && size == -1)
        rows = {kMixed};
    else if (standardRow < 0)
        rows = {QString::number(int(std::clamp(size, 0.0, double(kLargestSize)))), QString()};
    const int current = standardRow >= 0 ? standardRow : 0;
    for (double value : standard)
        rows.append(QString::number(int(value)));
    setRows(rows, current);
    mUpdating = wasUpdating;
}

double FontSizeComboBox::fontSize() const
{
    const QString text = currentText();
    int value = 0;
    if (text == kMixed || !integerOf(text, &value))
        return -1;
    return value;
}

void FontSizeComboBox::onUserActivated()
{
    emit fontSizeChanged(int(fontSize()));
}

void FontSizeComboBox::onUserEnteredText(const QString &editString)
{
    if (mUpdating)
        return;
    int value = 0;
    if (!integerOf(editString, &value) || value < kSmallestTypedSize)
        return;
    setFontSize(value);
    // The size as the box now shows it (a text set around the validator is kept within range).
    mTyping = true;
    emit fontSizeChanged(int(fontSize()));
    mTyping = false;
}

void FontSizeComboBox::onEditReturnPressed()
{
    int value = 0;
    if (integerOf(currentText(), &value) && value >= kSmallestTypedSize)
        clearFocus();
}
