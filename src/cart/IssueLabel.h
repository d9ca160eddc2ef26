// One clickable line of the issue page: a page of the project that causes an issue, or a
// description line. A click reports the line's entry; the pointer is a pointing hand while it is
// over the label.
#pragma once

#include "gui/ClickLabel.h"
#include "model/ProjectIssues.h"

class IssueLabel : public ClickLabel
{
    Q_OBJECT

public:
    explicit IssueLabel(const IssueItem &issueItem, QWidget *parent = nullptr);

    const IssueItem &issueItem() const { return mIssueItem; }

signals:
    void issueClicked(IssueItem issueItem);

private slots:
    void _clicked();

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    IssueItem mIssueItem;
};
