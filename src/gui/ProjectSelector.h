// The selector of the open projects beside the main window's title. So far the plain widget
// that the controller creates without parent and deletes at its shutdown, and that the controller
// moves into the active editor page's title bar (`setHostWidget`); the projects' list, its badge
// and its close button come with its own issue.
#pragma once

#include "gui/TransparentWidget.h"

#include <QPointer>

class DocumentManager;

class ProjectSelector : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ProjectSelector(DocumentManager *manager, QWidget *parent = nullptr);

    DocumentManager *documentManager() const { return mDocumentManager; }

    // Makes `host` the selector's parent and watches it in place of the old parent; nothing when
    // it already is the parent. Visibility is kept.
    void setHostWidget(QWidget *host);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    DocumentManager *mDocumentManager = nullptr;
};
