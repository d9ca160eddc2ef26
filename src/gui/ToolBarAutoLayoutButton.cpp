// Expert Mode switch: names by state and the press.
#include "gui/ToolBarAutoLayoutButton.h"

#include "gui/CheckBox.h"
#include "gui/DocumentManager.h"
#include "gui/WidgetStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

// Shows a check box and label that act as one press target and display a state set from outside. A
// press goes to the DocumentManager and leaves the box alone; setChecked later brings in the
// result, and applyNames turns it into object names for styling.
ToolBarAutoLayoutButton::ToolBarAutoLayoutButton(const QString &text, QWidget *parent)
    : TransparentWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    mCheckBox = new CheckBox(this);
    // Lets the press fall through to this widget; otherwise the box would toggle itself.
    mCheckBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    mCheckBox->setFocusPolicy(Qt::NoFocus);
    mLabel = new QLabel(text, this);
    mLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(mCheckBox);
    layout->addWidget(mLabel);
    applyNames();
}

bool ToolBarAutoLayoutButton::isChecked() const
{
    return mCheckBox->isChecked();
}

void ToolBarAutoLayoutButton::setChecked(bool checked)
{
    if (mUpdating)
        return;
    // Stops a handler of the box's state change from re-entering setChecked.
    mUpdating = true;
    mCheckBox->setChecked(checked);
    applyNames();
    mUpdating = false;
}

void ToolBarAutoLayoutButton::applyNames()
{
    const bool checked = mCheckBox->isChecked();
    // "Active" in the names refers to automatic layout, so it goes with the unchecked box.
    setObjectName(checked ? QStringLiteral("toolBarAutoLayoutButton")
                          : QStringLiteral("toolBarAutoLayoutButtonActive"));
    mLabel->setObjectName(checked ? QStringLiteral("ToolBarAutoLayoutButtonLabel")
                                  : QStringLiteral("ToolBarAutoLayoutButtonLabelActive"));
    mCheckBox->setObjectName(checked ? QStringLiteral("ToolBarAutoLayoutButtonCheckbox")
                                     : QStringLiteral("ToolBarAutoLayoutButtonCheckboxActive"));
    // Selectors by object name are matched again only on a repolish.
    repolish(this);
    repolish(mLabel);
    repolish(mCheckBox);
}

void ToolBarAutoLayoutButton::mousePressEvent(QMouseEvent *event)
{
    event->accept();
    DocumentManager::instance()->onAutoLayoutChange();
}
