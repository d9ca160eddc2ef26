// The application's combo box: its own arrow button (the style sheet gives its picture), popup
// rows drawn by `ComboMenuDelegate`, no reaction to the wheel, Up and Down open the popup, and the
// Undo and Redo keys go to the application's undo and redo.
#pragma once

#include <QComboBox>

class QAbstractItemDelegate;

class SvgImageButton;

class ComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ComboBox(QWidget *parent = nullptr);

    // The arrow button, object name "ComboBoxDownArrowButton"; a click opens the popup through
    // the virtual `showPopup`.
    SvgImageButton *arrowButton() const { return mArrowButton; }

    // The delegate that draws the popup's rows. The popup list is made when it is first needed
    // (making it costs more than the rest of a box), and the delegate goes to it then: asking
    // for the delegate makes the list.
    QAbstractItemDelegate *itemDelegate();

    void showPopup() override;

    // Shows `rows` (a null string stands for a separator) with row `current` current. The rows are rebuilt only where the box holds other rows: refreshes
    // mostly show the rows shown before. A typed text of an editable box gives way to the row's.
    void setRows(const QStringList &rows, int current);

protected:
    // For a box whose rows another delegate draws: without `plainRows` the box makes no
    // `ComboMenuDelegate`, and the subclass hands its own to `setRowDelegate` in its constructor.
    ComboBox(QWidget *parent, bool plainRows);
    // Takes `delegate` (parented to the box) for the popup's rows.
    void setRowDelegate(QAbstractItemDelegate *delegate);

    bool event(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Gives the popup list its row delegate (making the list); nothing the second time.
    void preparePopup();

    SvgImageButton *mArrowButton = nullptr;
    QAbstractItemDelegate *mRowDelegate = nullptr;
    bool mPopupPrepared = false;
};
