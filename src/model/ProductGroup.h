// A product line: the products that share one "productgroup" name of the catalogue, in several
// formats. Created by the product manager, which owns it, and never changed afterwards.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QUrl>

class Product;

class ProductGroup
{
public:
    // `products` are not owned; they are kept sorted by their sort numbers.
    ProductGroup(const QString &name, const QList<Product *> &products);
    virtual ~ProductGroup();
    ProductGroup(const ProductGroup &) = delete;
    ProductGroup &operator=(const ProductGroup &) = delete;

    virtual QString name() const;
    virtual QString title() const;
    virtual QString description() const;
    virtual QList<Product *> products() const;

    // The fixed place of the group among the groups of its marketing type; 0 for a name
    // outside the table.
    double sortNumber() const;
    // True when every product is disabled, also when the group has none.
    bool allProductsDisabled() const;
    // True when the folder of the group's product pictures exists.
    bool hasDetailView() const;
    bool isProfessionalGroup() const;
    QUrl infoUrl() const;
    // The name of the product manager's first marketing type that holds a group of this name;
    // empty when none does (for instance when every product of the group is disabled).
    QString marketingType() const;

    static bool isPhotoPrintGroup(const QString &groupName);
    // Groups whose preview comes from the link table.
    static bool isExternalLinkGroup(const QString &groupName);

private:
    QString mName;
    QString mTitle;
    QString mDescription;
    QList<Product *> mProducts;
};

Q_DECLARE_METATYPE(ProductGroup *)
