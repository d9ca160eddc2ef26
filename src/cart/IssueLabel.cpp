/*
 * Extends the plain click signal of ClickLabel with the label's own copy of its issue entry, so
 * that the receiver learns which line was clicked, and switches the cursor as the mouse enters and
 * leaves.
 */
#include "cart/IssueLabel.h"

#include <QEnterEvent>

IssueLabel::IssueLabel(const IssueItem &issueItem, QWidget *parent)
    : ClickLabel(issueItem.text, parent), mIssueItem(issueItem)
{
    // The pointing hand only while hovered.
    unsetCursor();
    setToolTip(tr("Please click on the Label to get to the Page causes the Error"));
    setMouseTracking(true);
    connect(this, &ClickLabel::clicked, this, &IssueLabel::_clicked);
}

void IssueLabel::_clicked()
{
    emit issueClicked(mIssueItem);
}

void IssueLabel::enterEvent(QEnterEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    ClickLabel::enterEvent(event);
}

void IssueLabel::leaveEvent(QEvent *event)
{
    unsetCursor();
    ClickLabel::leaveEvent(event);
}
