// Prices and the currencies in which they are shown.
#pragma once

#include <QString>

class Price
{
public:
    // True for an id of the currency table ("EUR", "CHF"); compared exactly, letter case included.
    static bool isKnownCurrency(const QString &currencyId);
};
