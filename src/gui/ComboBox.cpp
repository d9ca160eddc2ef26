/*
 * Extends QComboBox with a popup list that is set up late: `setRowDelegate` only keeps the
 * delegate until `preparePopup` installs it, and both `showPopup` and `itemDelegate` go through
 * that step. `setRows` compares before it rebuilds, so an unchanged refresh leaves the model
 * alone. Undo and Redo take two steps: `event` claims the key from the window's shortcuts, then
 * `keyPressEvent` receives it and calls the `DocumentManager`.
 */
#include "gui/ComboBox.h"

#include "gui/ComboMenuDelegate.h"
#include "gui/DocumentManager.h"
#include "gui/SvgImageButton.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <utility>

ComboBox::ComboBox(QWidget *parent) : ComboBox(parent, true)
{
}

ComboBox::ComboBox(QWidget *parent, bool plainRows) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    if (plainRows)
        setRowDelegate(new ComboMenuDelegate(this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mArrowButton = new SvgImageButton(this);
    mArrowButton->setObjectName(QStringLiteral("ComboBoxDownArrowButton"));
    // Keeps the keyboard focus in the box when the arrow is clicked.
    mArrowButton->setFocusPolicy(Qt::NoFocus);
    mArrowButton->resetSvgContent();
    layout->addWidget(mArrowButton, 0, Qt::AlignRight);
    connect(mArrowButton, &QPushButton::clicked, this, [this] { showPopup(); });
}

void ComboBox::setRowDelegate(QAbstractItemDelegate *delegate)
{
    // Passing the present delegate again must stop here, or it would be deleted below as the
    // former one.
    if (!delegate || delegate == mRowDelegate)
        return;
    QAbstractItemDelegate *former = mRowDelegate;
    mRowDelegate = delegate;
    mRowDelegate->setParent(this);
    // Before the popup is prepared the delegate is only remembered, because installing it would
    // create the list.
    if (mPopupPrepared)
        QComboBox::setItemDelegate(mRowDelegate);
    // Deleted last, once the list already uses the new delegate.
    delete former;
}

QAbstractItemDelegate *ComboBox::itemDelegate()
{
    preparePopup();
    return QComboBox::itemDelegate();
}

void ComboBox::preparePopup()
{
    if (mPopupPrepared)
        return;
    mPopupPrepared = true;
    if (mRowDelegate)
        QComboBox::setItemDelegate(mRowDelegate);
}

void ComboBox::setRows(const QStringList &rows, int current)
{
    const auto isSeparator = [this](int row) {
        // QComboBox marks the rows made by `insertSeparator` with this text in this role. A null
        // string matches only such a row; an empty but non-null string is an ordinary row.
        return itemData(row, Qt::AccessibleDescriptionRole).toString() == QLatin1String("separator");
    };
    bool same = count() == rows.size();
    for (int row = 0; same && row < count(); ++row)
        same = rows.at(row).isNull() ? isSeparator(row) : !isSeparator(row) && itemText(row) == rows.at(row);
    if (!same) {
        clear();
        // The rows between separators go in at once: one insertion for a long list.
        QStringList run;
        for (const QString &text : rows) {
            if (!text.isNull()) {
                run.append(text);
                continue;
            }
            // Hands over the collected run and leaves it empty for the next. For "A", "B", null,
            // "C" this adds A and B, puts a separator at index 2, and the call after the loop adds
            // C.
            addItems(std::exchange(run, {}));
            insertSeparator(count());
        }
        addItems(run);
    }
    setCurrentIndex(current);
    if (lineEdit() && current >= 0 && lineEdit()->text() != itemText(current))
        setEditText(itemText(current));
}

void ComboBox::showPopup()
{
    preparePopup();
    QComboBox::showPopup();
}

namespace {

bool isUndoOrRedo(const QKeyEvent *key)
{
    return key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo);
}

} // namespace

bool ComboBox::event(QEvent *event)
{
    // The Undo and Redo keys belong to the box (it hands them to the controller), not to a
    // shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride && isUndoOrRedo(static_cast<QKeyEvent *>(event))) {
        // Accepting a ShortcutOverride makes Qt deliver the key as a normal key press, which
        // `keyPressEvent` then handles.
        event->accept();
        return true;
    }
    return QComboBox::event(event);
}

void ComboBox::wheelEvent(QWheelEvent *)
{
    // The wheel over the box changes nothing (and does not reach the panel under it either).
}

void ComboBox::keyPressEvent(QKeyEvent *event)
{
    // Taken before QComboBox sees them, as it would step to the neighbouring row without opening
    // the list.
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        showPopup();
        return;
    }
    // The keys never create the controller (a box outside the program has none).
    if (event->matches(QKeySequence::Redo)) {
        // Without a manager the key is still consumed, so it does not fall through to QComboBox.
        if (DocumentManager::hasInstance())
            DocumentManager::instance()->onRedo();
        return;
    }
    if (event->matches(QKeySequence::Undo)) {
        if (DocumentManager::hasInstance())
            DocumentManager::instance()->onUndo();
        return;
    }
    QComboBox::keyPressEvent(event);
}
