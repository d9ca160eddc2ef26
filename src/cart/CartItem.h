// One article of the shopping cart. So far only the shop item record of an article, which the
// order payload and the shop check list of the configuration export share.
#pragma once

#include "model/AttributeValue.h"
#include "model/ProductAttributeKey.h"

#include <QHash>
#include <QString>
#include <QVariantMap>

class Product;

class CartItem
{
public:
    using Options = QHash<ProductAttributeKey, AttributeValue>;

    // The shop item record of `quantity` copies of `product` with `pageCount` pages and the
    // chosen `options`: "family", "name", "page_count" (only for products without a fixed sheet
    // count), "quantity", "attributes" (cart key -> cart tag of every chosen option that has
    // both; for the "paper" key of a book also "startPages"; `coverPaperText`, when not empty,
    // for the cover paper; the embossing boxes when `embossingBoxCount` is above 0; the image
    // enhancement choice for products that offer it) and "orvane_price" (two decimals: the
    // product price plus the options' add-ons, for all copies). A pure function of its arguments
    // and the current currency.
    static QVariantMap productData(int familyId, const QString &name, int pageCount, int quantity,
                                   const Options &options, const QString &coverPaperText,
                                   int embossingBoxCount, const Product &product, bool enhancement);
};
