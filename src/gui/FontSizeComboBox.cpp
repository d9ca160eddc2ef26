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
    clear();
    const QList<double> standard = standardFontSizes();
    QStringList texts;
    for (double value : standard)
        texts.append(QString::number(int(value)));
    const int standardRow = int(standard.indexOf(size));
    if (standardRow >= 0) {
        addItems(texts);
        setCurrentIndex(standardRow);
    } else if (size == -1) {
        addItem(kMixed);
        addItems(texts);
        setCurrentIndex(0);
    } else {
        const int shown = int(std::clamp(size, 0.0, double(kLargestSize)));
        addItem(QString::number(shown));
        insertSeparator(1);
        addItems(texts);
        setCurrentIndex(0);
    }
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
    emit fontSizeChanged(int(fontSize()));
}

void FontSizeComboBox::onEditReturnPressed()
{
    int value = 0;
    if (integerOf(currentText(), &value) && value >= kSmallestTypedSize)
        clearFocus();
}
