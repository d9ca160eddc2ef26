// A marketing category ("books", "calendars", ...) gathering product groups; the start screen's
// top level. Created and owned by the product manager.
#pragma once

#include <QList>
#include <QString>

class ProductGroup;

class MarketingProductType
{
public:
    // `groups` are not owned; they are kept sorted by their sort numbers.
    MarketingProductType(const QString &name, const QList<ProductGroup *> &groups);
    virtual ~MarketingProductType();
    MarketingProductType(const MarketingProductType &) = delete;
    MarketingProductType &operator=(const MarketingProductType &) = delete;

    virtual QString name() const;
    virtual QString title() const;
    virtual QList<ProductGroup *> productGroups() const;

    // The fixed place of the category; 0 for a name outside the table.
    double sortNumber() const;

private:
    QString mName;
    QString mTitle;
    QList<ProductGroup *> mProductGroups;
};
