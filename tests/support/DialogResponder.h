// Answers the modal dialogs and pop-up menus that the code under test opens, so that GUI tests run
// the product's real dialogs without a facade.
//
// Queue one answer per expected dialog before the code opens it; each dialog (or menu) that is
// shown takes the next answer, once it is on the screen. A message box is answered by the text of
// a button (mnemonic marks ignored), a standard button, Escape or closing its window; a file
// dialog by a path (chosen as if typed and accepted) or cancelled; a colour dialog by a colour or
// cancelled; a text input dialog by a text (typed and accepted) or cancelled; a menu by the text
// of an action or Escape; any dialog by a key. Every dialog is recorded (its kind,
// title, texts and buttons) for the test to check. A dialog that arrives without a queued answer
// is recorded as unexpected and closed with Escape, so that a test never hangs on it.
#pragma once

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace velmora::test {

struct DialogAnswer
{
    enum Kind
    {
        ButtonText,
        StandardButton,
        Escape,
        CloseWindow,
        Path,
        Cancel,
        Color,
        MenuAction,
        Text,
        Key,
        Function,
    };
    Kind kind = Escape;
    QString text;
    QMessageBox::StandardButton standardButton = QMessageBox::NoButton;
    QColor color;
    Qt::Key key = Qt::Key_unknown;
    std::function<void(QWidget *)> function;

    static DialogAnswer button(const QString &text);
    static DialogAnswer button(QMessageBox::StandardButton button);
    static DialogAnswer escape();
    static DialogAnswer close();
    static DialogAnswer path(const QString &path);
    static DialogAnswer cancel();
    static DialogAnswer chooseColor(const QColor &color);
    static DialogAnswer menuAction(const QString &text);
    static DialogAnswer typeText(const QString &text);
    // A key pressed in the dialog (Return presses a message box's default button).
    static DialogAnswer pressKey(Qt::Key key);
    // Runs the function with the dialog once it is shown (a test drives a dialog of its own
    // through its controls; the function ends it or leaves it open).
    static DialogAnswer run(std::function<void(QWidget *)> function);
};

struct DialogRecord
{
    // "QMessageBox", "QFileDialog", "QColorDialog", "QInputDialog", "QMenu" or the dialog's class
    // name.
    QString kind;
    QString title;
    // Message box: text and informative text. File dialog: the folder it opened in. Input
    // dialog: its label, and in `informativeText` the text it opened with.
    QString text;
    QString informativeText;
    // Message box: the button texts in their order in the box (mnemonic marks removed); menu: the
    // action texts; file dialog: its name filters.
    QStringList buttons;
    QString defaultButton;
    // Message box: its icon.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Colour dialog: the colour it opened with.
    QColor initialColor;
    // False for a dialog without a queued answer or with one that did not fit it.
    bool expected = true;
};

class DialogResponder : public QObject
{
    Q_OBJECT

public:
    DialogResponder();
    ~DialogResponder() override;

    // Queues the answer for the next dialog.
    void answer(const DialogAnswer &answer);
    int pendingAnswers() const { return int(mAnswers.size()); }

    const QList<DialogRecord> &records() const { return mRecords; }
    DialogRecord lastRecord() const { return mRecords.value(mRecords.size() - 1); }
    // Dialogs that came without a queued answer, or whose answer did not fit them.
    int unexpectedCount() const;
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void respond(QWidget *window);
    static DialogRecord recordOf(QWidget *window);
    // False when the answer does not fit the dialog (it is then closed with Escape).
    static bool apply(QWidget *window, const DialogAnswer &answer);

    QList<DialogAnswer> mAnswers;
    QList<DialogRecord> mRecords;
    QList<QPointer<QWidget>> mAnswered;
};

} // namespace velmora::test
