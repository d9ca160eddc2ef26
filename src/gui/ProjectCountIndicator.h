// The project selector's badge: the number of open projects, white in an accent-coloured circle.
#pragma once

#include <QPointer>
#include <QWidget>

class DocumentManager;

class ProjectCountIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit ProjectCountIndicator(DocumentManager *manager, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<DocumentManager> mDocumentManager;
};
