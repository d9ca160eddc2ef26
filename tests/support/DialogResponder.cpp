/*
 * Watches the whole application through an event filter and answers modal dialogs and menus as
 * they appear. A Show event starts a zero timer; when it fires, respond() records the window,
 * takes the oldest queued answer and hands it to apply(), which works the window's own controls.
 * These steps share the answer queue, the records and a list of windows already answered. A window
 * stays on that list until its Hide event, so one showing uses up at most one answer.
 */
#include "DialogResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>

namespace velmora::test {

namespace {

// The text as shown: "&" marks a mnemonic, "&&" stands for "&".
QString shownText(QString text)
{
    // The double marks are set aside before the single ones go: "Save && &Close" keeps a
    // placeholder for "&&", loses the mark before "Close" and comes out as "Save & Close".
    text.replace(QLatin1String("&&"), QString(QChar(0x1)));
    text.remove(QLatin1Char('&'));
    text.replace(QChar(0x1), QLatin1Char('&'));
    return text;
}

// Picks the windows that wait for the user: menus and modal dialogs. Modeless dialogs and child
// widgets pass unanswered. Null is allowed, because the event filter hands over a cast that fails
// for objects that are not widgets.
bool isAnswerable(QWidget *widget)
{
    if (!widget || !widget->isWindow())
        return false;
    if (qobject_cast<QMenu *>(widget))
        return true;
    auto *dialog = qobject_cast<QDialog *>(widget);
    return dialog && (dialog->isModal() || dialog->windowModality() != Qt::NonModal);
}

void closeWithEscape(QWidget *window)
{
    QTest::keyClick(window, Qt::Key_Escape);
    // A message box without an escape button ignores the key.
    if (!window->isVisible())
        return;
    // reject() ends a dialog's exec() with the Rejected result; a menu has no reject(), so it is
    // closed as a widget.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}

} // namespace

// The factories set the kind and, where apply() reads one, the value field that belongs to it;
// other fields keep their defaults. The text is compared with the button text as shown, so "Save"
// finds "&Save".
DialogAnswer DialogAnswer::button(const QString &text)
{
    DialogAnswer answer;
    answer.kind = ButtonText;
    answer.text = text;
    return answer;
}

DialogAnswer DialogAnswer::button(QMessageBox::StandardButton button)
{
    DialogAnswer answer;
    answer.kind = StandardButton;
    answer.standardButton = button;
    return answer;
}

DialogAnswer DialogAnswer::escape()
{
    // Escape is the default kind, so an untouched answer already means it.
    return DialogAnswer();
}

DialogAnswer DialogAnswer::close()
{
    DialogAnswer answer;
    answer.kind = CloseWindow;
    return answer;
}

DialogAnswer DialogAnswer::path(const QString &path)
{
    DialogAnswer answer;
    answer.kind = Path;
    answer.text = path;
    return answer;
}

// Unlike escape(), this rejects a dialog directly, without sending a key.
DialogAnswer DialogAnswer::cancel()
{
    DialogAnswer answer;
    answer.kind = Cancel;
    return answer;
}

DialogAnswer DialogAnswer::chooseColor(const QColor &color)
{
    DialogAnswer answer;
    answer.kind = Color;
    answer.color = color;
    return answer;
}

DialogAnswer DialogAnswer::menuAction(const QString &text)
{
    DialogAnswer answer;
    answer.kind = MenuAction;
    answer.text = text;
    return answer;
}

DialogAnswer DialogAnswer::typeText(const QString &text)
{
    DialogAnswer answer;
    answer.kind = Text;
    answer.text = text;
    return answer;
}

DialogAnswer DialogAnswer::pressKey(Qt::Key key)
{
    DialogAnswer answer;
    answer.kind = Key;
    answer.key = key;
    return answer;
}

DialogAnswer DialogAnswer::run(std::function<void(QWidget *)> function)
{
    DialogAnswer answer;
    answer.kind = Function;
    answer.function = std::move(function);
    return answer;
}

// A filter on the application object sees the events of its widgets before they do, so the code
// that opens a dialog needs no hook. The QApplication has to exist already.
DialogResponder::DialogResponder()
{
    qApp->installEventFilter(this);
}

DialogResponder::~DialogResponder()
{
    qApp->removeEventFilter(this);
}

void DialogResponder::answer(const DialogAnswer &answer)
{
    mAnswers.append(answer);
}

int DialogResponder::unexpectedCount() const
{
    return int(
        std::count_if(mRecords.cbegin(), mRecords.cend(), [](const DialogRecord &r) { return !r.expected; }));
}

// mAnswered is left alone: a dialog that is still open has had its answer and must not take one
// queued after the clear.
void DialogResponder::clear()
{
    mAnswers.clear();
    mRecords.clear();
}

bool DialogResponder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!isAnswerable(widget))
        return false;
    // Forgetting a hidden window lets the same dialog object be answered again the next time it is
    // shown.
    if (event->type() == QEvent::Hide) {
        mAnswered.removeAll(QPointer<QWidget>(widget));
        return false;
    }
    // Answered from the dialog's own event loop, once it runs.
    QPointer<QWidget> window(widget);
    // The guarded pointer turns null if the dialog is deleted before the timer fires. With this
    // object as context, the call is dropped if the responder goes first.
    QTimer::singleShot(0, this, [this, window]() { respond(window); });
    return false;
}

void DialogResponder::respond(QWidget *window)
{
    // A window can get a second Show event while visible, or be hidden before its timer runs;
    // neither may use up an answer.
    if (!window || !window->isVisible() || mAnswered.contains(QPointer<QWidget>(window)))
        return;
    // The window is marked and described before anything is applied: an answer may change its
    // texts, or open a further dialog that is answered while this call is still running.
    mAnswered.append(window);
    DialogRecord record = recordOf(window);
    if (mAnswers.isEmpty()) {
        record.expected = false;
        mRecords.append(record);
        qWarning().noquote() << "DialogResponder: no answer queued for" << record.kind << record.title
                             << record.text;
        closeWithEscape(window);
        return;
    }
    mRecords.append(record);
    // The answer leaves the queue even if it does not fit, so later dialogs still meet the answers
    // meant for them.
    if (!apply(window, mAnswers.takeFirst()))
        mRecords.last().expected = false;
}

DialogRecord DialogResponder::recordOf(QWidget *window)
{
    DialogRecord record;
    // The class name remains for dialogs of none of the types below; subclasses of those types are
    // recorded under the Qt name.
    record.kind = QString::fromLatin1(window->metaObject()->className());
    record.title = window->windowTitle();
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        record.kind = QStringLiteral("QMessageBox");
        record.text = box->text();
        record.informativeText = box->informativeText();
        QList<QAbstractButton *> buttons = box->buttons();
        // In the order the box shows them.
        std::stable_sort(buttons.begin(), buttons.end(), [](QAbstractButton *a, QAbstractButton *b) {
            // Rows are compared first, then columns: buttons at (300, 200), (200, 200) and (50,
            // 240) are recorded as second, first, third. This needs a box that is already laid
            // out, hence a visible one.
            const QPoint pa = a->mapToGlobal(QPoint(0, 0));
            const QPoint pb = b->mapToGlobal(QPoint(0, 0));
            return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
        });
        for (QAbstractButton *button : buttons)
            record.buttons.append(shownText(button->text()));
        if (QPushButton *defaultButton = box->defaultButton())
            record.defaultButton = shownText(defaultButton->text());
        record.icon = box->icon();
    } else if (auto *files = qobject_cast<QFileDialog *>(window)) {
        record.kind = QStringLiteral("QFileDialog");
        record.text = files->directory().absolutePath();
        record.buttons = files->nameFilters();
    } else if (auto *colors = qobject_cast<QColorDialog *>(window)) {
        record.kind = QStringLiteral("QColorDialog");
        record.initialColor = colors->currentColor();
    } else if (auto *input = qobject_cast<QInputDialog *>(window)) {
        record.kind = QStringLiteral("QInputDialog");
        record.text = input->labelText();
        record.informativeText = input->textValue();
    } else if (auto *menu = qobject_cast<QMenu *>(window)) {
        record.kind = QStringLiteral("QMenu");
        record.title = menu->title();
        for (QAction *action : menu->actions()) {
            if (!action->isSeparator())
                record.buttons.append(shownText(action->text()));
        }
    }
    return record;
}

// A case that returns true has acted on the window, which may still be open. A break means that
// the window type or the value does not match, and leads to the shared ending: warning, Escape,
// false.
bool DialogResponder::apply(QWidget *window, const DialogAnswer &answer)
{
    switch (answer.kind) {
    case DialogAnswer::Escape:
        closeWithEscape(window);
        return true;
    case DialogAnswer::CloseWindow:
        window->close();
        return true;
    case DialogAnswer::Cancel:
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            closeWithEscape(window);
        return true;
    case DialogAnswer::ButtonText:
    case DialogAnswer::StandardButton:
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            QAbstractButton *target = nullptr;
            if (answer.kind == DialogAnswer::StandardButton) {
                target = box->button(answer.standardButton);
            } else {
                // The loop runs on after a match, so of several buttons with the same text the
                // last one is clicked.
                for (QAbstractButton *button : box->buttons()) {
                    if (shownText(button->text()) == answer.text)
                        target = button;
                }
            }
            if (target) {
                target->click();
                return true;
            }
        }
        break;
    case DialogAnswer::Path:
        if (auto *files = qobject_cast<QFileDialog *>(window)) {
            // For "/data/in/a.svg" with an existing "/data/in", the dialog moves to that folder
            // and selects "a.svg". In directory mode the whole path is the folder to open.
            // Relative paths resolve against the working directory.
            const QFileInfo info(answer.text);
            if (files->fileMode() == QFileDialog::Directory) {
                files->setDirectory(info.absoluteFilePath());
            } else if (!QFileInfo(info.absolutePath()).isDir()) {
                // A folder that is none cannot be opened in the dialog: the path is typed in full.
                if (auto *edit = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                    edit->setText(info.absoluteFilePath());
            } else {
                files->setDirectory(info.absolutePath());
                files->selectFile(info.fileName());
            }
            // QFileDialog declares accept() protected, so it is reached through the public one of
            // QDialog.
            static_cast<QDialog *>(files)->accept(); // virtual: the file dialog's own check runs
            return true;
        }
        break;
    case DialogAnswer::Color:
        if (auto *colors = qobject_cast<QColorDialog *>(window)) {
            // The colour must be current before accept(), which takes the current colour as the
            // selected one.
            colors->setCurrentColor(answer.color);
            colors->accept();
            return true;
        }
        break;
    case DialogAnswer::Text:
        if (auto *input = qobject_cast<QInputDialog *>(window)) {
            input->setTextValue(answer.text);
            input->accept();
            return true;
        }
        break;
    case DialogAnswer::Key:
        QTest::keyClick(window, answer.key);
        return true;
    case DialogAnswer::Function:
        // An empty function cannot be called and counts as an answer that does not fit.
        if (answer.function) {
            answer.function(window);
            return true;
        }
        break;
    case DialogAnswer::MenuAction:
        if (auto *menu = qobject_cast<QMenu *>(window)) {
            for (QAction *action : menu->actions()) {
                if (!action->isSeparator() && shownText(action->text()) == answer.text) {
                    // The click goes to the middle of the action's rectangle, so the menu triggers
                    // the action and closes itself as it would for a user.
                    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
                    return true;
                }
            }
        }
        break;
    }
    qWarning().noquote() << "DialogResponder: the answer does not fit the"
                         << window->metaObject()->className() << "; closing it with Escape";
    closeWithEscape(window);
    return false;
}

} // namespace velmora::test
