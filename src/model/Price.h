// Prices and the currencies in which they are shown.
//
// A price holds one amount per currency. It is read from price texts such as
// "29.90@CHF;21.90@EUR" (amount "@" currency id, one pair per known currency, joined by ";") and
// shown in the user's current currency, read from the settings on every call, with the cents
// raised to the next multiple of 5. The amount -999 is the error marker ("API ERROR").
#pragma once

#include <QHash>
#include <QMetaType>
#include <QString>

// One row of the currency table: the symbol and the display form, with %1 for the whole units
// (with their sign) and %2 for the two-digit cents.
struct CurrencyFormat
{
    QString symbol;
    QString format;
};

class Price
{
public:
    // No amounts.
    Price();
    // Reads `xmlPrice` with setXmlPrice.
    Price(const QString &xmlPrice, bool optional);
    // The same amount in every currency of the table.
    explicit Price(double amount);

    // Reads a price text into the amounts. Problems are only logged; amounts stored from the
    // pieces before a refused one stay, and a currency the text does not name keeps its amount.
    // An empty text is accepted silently only when `optional` is set.
    void setXmlPrice(const QString &xmlPrice, bool optional);

    // The amount in the current currency; 0 when there is none.
    double value() const;
    // The amount in the current currency as display text ("CHF 29.90", "21,90 €").
    QString toString() const;
    // True when at least one amount is stored.
    bool isValid() const;
    // The stored amounts by currency id.
    QHash<QString, double> amounts() const { return mAmounts; }

    bool operator==(const Price &other) const { return mAmounts == other.mAmounts; }
    bool operator!=(const Price &other) const { return !(*this == other); }

    // True for an id of the currency table ("EUR", "CHF"); compared exactly, letter case included.
    static bool isKnownCurrency(const QString &currencyId);
    // The currency table, filled on first use and never changed afterwards.
    static const QHash<QString, CurrencyFormat> &currencyFormats();

private:
    QHash<QString, double> mAmounts;
    bool mOptional = false;
};

Q_DECLARE_METATYPE(Price)
