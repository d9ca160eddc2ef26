// The selector of the open projects beside the main window's title. So far the plain widget
// that the controller creates without parent and deletes at its shutdown; the projects' list,
// its badge and its close button come with its own issue.
#pragma once

#include "gui/TransparentWidget.h"

class DocumentManager;

class ProjectSelector : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ProjectSelector(DocumentManager *manager, QWidget *parent = nullptr)
        : TransparentWidget(parent), mDocumentManager(manager)
    {
        setObjectName(QStringLiteral("ProjectSelector"));
    }

    DocumentManager *documentManager() const { return mDocumentManager; }

private:
    DocumentManager *mDocumentManager = nullptr;
};
