// The application's combo box: its own arrow button (the style sheet gives its picture), popup
// rows drawn by `ComboMenuDelegate`, no reaction to the wheel, Up and Down open the popup, and the
// Undo and Redo keys go to the application's undo and redo.
#pragma once

#include <QComboBox>

class SvgImageButton;

class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    // The arrow button, object name "ComboBoxDownArrowButton"; a click opens the popup through
    // the virtual `showPopup`.
    SvgImageButton *arrowButton() const { return mArrowButton; }

    void showPopup() override;

protected:
    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SvgImageButton *mArrowButton = nullptr;
    bool mPopupRestyled = false;
};
