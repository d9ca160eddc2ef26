// The currency table of the prices.
#include "model/Price.h"

#include <QHash>

namespace {

struct CurrencyEntry
{
    QString symbol;
    QString format;
};

// Filled on the first use, once, and never changed afterwards.
const QHash<QString, CurrencyEntry> &currencyTable()
{
    static const QHash<QString, CurrencyEntry> table = {
        {QStringLiteral("EUR"), {QStringLiteral("€"), QStringLiteral("%1,%2 €")}},
        {QStringLiteral("CHF"), {QStringLiteral("CHF"), QStringLiteral("CHF %1.%2")}},
    };
    return table;
}

} // namespace

bool Price::isKnownCurrency(const QString &currencyId)
{
    return currencyTable().contains(currencyId);
}
