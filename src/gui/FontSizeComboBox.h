// The editable point-size box: the standard sizes, another size on top of them, or "--" for a
// selection of mixed sizes. Programmatic changes emit nothing; a choice or a typed size above 7
// emits `fontSizeChanged`.
#pragma once

#include "gui/ComboBox.h"

class FontSizeComboBox : public ComboBox
{
    Q_OBJECT

public:
    explicit FontSizeComboBox(QWidget *parent = nullptr);

    // Rebuilds the list for `size` (−1: the mixed state "--"); sizes are truncated to whole
    // points and kept within 0 ... 300. A size that is not a number is ignored. No signal.
    void setFontSize(double size);
    // The shown size; −1 for "--" or a text that is no integer.
    double fontSize() const;
    // True while `fontSizeChanged` reports a size that is being typed into the field (more keys
    // may follow), false for a size chosen from the list.
    bool isTyping() const { return mTyping; }

signals:
    void fontSizeChanged(int fontSize);

public slots:
    void onUserActivated();
    void onUserEnteredText(const QString &editString);
    void onEditReturnPressed();

private:
    bool mUpdating = false;
    bool mTyping = false;
};
