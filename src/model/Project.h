// The document of one product design and the undo root of its object tree: its sheets are its
// children.
#pragma once

#include "model/Document.h"
#include "model/RootPropertyObserver.h"

class Product;

class Project : public RootPropertyObserver, public Document
{
    Q_OBJECT

public:
    // A new project with a new, unopened file, an image manager and a runner list of its own.
    Project();
    // A project on an opened file, which it takes over.
    explicit Project(DbFile *file);
    ~Project() override;

    // The project's XML form comes with the project's reader and writer.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(QDomElement &element, SaveMode mode) override;
    QList<ImageItem *> imageItemsWithIds(const QStringList &imageIds) const override;
    // The base name of the file the user opened (write-protected) or of the working file.
    QString documentTitle() const override;

    Product *product() const { return mProduct; }

signals:
    void albumsChanged() override;

private:
    Product *mProduct = nullptr;
};
