#include "gui/ComboBox.h"

#include "gui/ComboMenuDelegate.h"
#include "gui/DocumentManager.h"
#include "gui/SvgImageButton.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QStyle>
#include <QVBoxLayout>

ComboBox::ComboBox(QWidget *parent) : QComboBox(parent)
{
    setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    setItemDelegate(new ComboMenuDelegate(this));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mArrowButton = new SvgImageButton(this);
    mArrowButton->setObjectName(QStringLiteral("ComboBoxDownArrowButton"));
    mArrowButton->setFocusPolicy(Qt::NoFocus);
    mArrowButton->resetSvgContent();
    layout->addWidget(mArrowButton, 0, Qt::AlignRight);
    connect(mArrowButton, &QPushButton::clicked, this, [this] { showPopup(); });
}

void ComboBox::showPopup()
{
    // The popup list is made and styled while the base class is being constructed, when the style
    // sheet still sees a plain combo box of this class's base: the rules written for the box's own
    // class (the font box's 300 px wide list) reach the list only once it is styled again.
    if (!mPopupRestyled) {
        mPopupRestyled = true;
        QWidget *list = view();
        list->style()->unpolish(list);
        list->style()->polish(list);
    }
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
    if (event->key() == Qt::Key_Down || event->key() == Qt::Key_Up) {
        showPopup();
        return;
    }
    // The keys never create the controller (a box outside the program has none).
    if (event->matches(QKeySequence::Redo)) {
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
