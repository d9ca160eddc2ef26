// Reading and showing prices; the currency table.
#include "model/Price.h"

#include "core/UserDefault.h"

#include <QCoreApplication>
#include <QDebug>
#include <QLocale>
#include <QStringList>

#include <cmath>

namespace {

constexpr double kErrorMarker = -999.0;

// Cent counts whose magnitude reaches this bound are shown as 0: far beyond any real price, and
// still exactly representable after the rounding step (2^63 is about 9.22e18).
constexpr double kCentLimit = 9.0e18;

void logRefused(const char *signature, const QString &xmlPrice, int check)
{
    qDebug().noquote() << QStringLiteral("%1 -> \"%2\" is invalid!!!!!! CHECK%3")
                              .arg(QString::fromLatin1(signature), xmlPrice, QString::number(check));
}

void registerPriceType()
{
    qRegisterMetaType<Price>("Price");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerPriceType)

const QHash<QString, CurrencyFormat> &Price::currencyFormats()
{
    static const QHash<QString, CurrencyFormat> table = [] {
        QHash<QString, CurrencyFormat> rows;
        rows.insert(QStringLiteral("EUR"), {QStringLiteral("€"), QStringLiteral("%1,%2 €")});
        rows.insert(QStringLiteral("CHF"), {QStringLiteral("CHF"), QStringLiteral("CHF %1.%2")});
        return rows;
    }();
    return table;
}

bool Price::isKnownCurrency(const QString &currencyId)
{
    return currencyFormats().contains(currencyId);
}

Price::Price()
{
    currencyFormats();
}

Price::Price(const QString &xmlPrice, bool optional)
{
    currencyFormats();
    setXmlPrice(xmlPrice, optional);
}

Price::Price(double amount)
{
    // The shortest text that reads back as the same double, so that no digits are lost.
    const QString number = QString::number(amount, 'g', QLocale::FloatingPointShortest);
    QStringList pairs;
    for (auto it = currencyFormats().cbegin(); it != currencyFormats().cend(); ++it)
        pairs << QStringLiteral("%1@%2").arg(number, it.key());
    setXmlPrice(pairs.join(QLatin1Char(';')), false);
}

void Price::setXmlPrice(const QString &xmlPrice, bool optional)
{
    mOptional = optional;
    if (xmlPrice.isEmpty()) {
        if (!optional)
            logRefused(Q_FUNC_INFO, xmlPrice, 0);
        return;
    }
    const QStringList pieces = xmlPrice.split(QLatin1Char(';'));
    if (pieces.size() != currencyFormats().size()) {
        logRefused(Q_FUNC_INFO, xmlPrice, 2);
        return;
    }
    for (const QString &piece : pieces) {
        const QStringList parts = piece.split(QLatin1Char('@'));
        if (parts.size() != 2) {
            logRefused(Q_FUNC_INFO, xmlPrice, 3);
            return;
        }
        const QString &amountText = parts.first();
        const QString &currencyId = parts.last();
        if (amountText.isEmpty() || currencyId.isEmpty()) {
            logRefused(Q_FUNC_INFO, xmlPrice, 4);
            return;
        }
        if (!isKnownCurrency(currencyId)) {
            logRefused(Q_FUNC_INFO, xmlPrice, 5);
            return;
        }
        // "." as decimal point, no group separators. "nan", "inf" and overflowing exponents are
        // no amounts.
        bool ok = false;
        const double amount = amountText.toDouble(&ok);
        if (!ok || !std::isfinite(amount)) {
            logRefused(Q_FUNC_INFO, xmlPrice, 6);
            return;
        }
        mAmounts.insert(currencyId, amount);
    }
}

double Price::value() const
{
    return mAmounts.value(UserDefault::currentCurrencyId(), 0.0);
}

bool Price::isValid() const
{
    return !mAmounts.isEmpty();
}

QString Price::toString() const
{
    const QString currencyId = UserDefault::currentCurrencyId();
    const double amount = mAmounts.value(currencyId, 0.0);
    if (amount == kErrorMarker)
        return QStringLiteral("API ERROR");

    // Cents, rounded half away from zero, counted in 64 bits.
    const double scaled = amount * 100.0;
    qint64 cents = 0;
    if (std::fabs(scaled) < kCentLimit)
        cents = qint64(scaled >= 0 ? scaled + 0.5 : scaled - 0.5);

    const bool negative = cents < 0;
    const qint64 magnitude = negative ? -cents : cents;
    qint64 whole = magnitude / 100;
    qint64 fraction = magnitude % 100;
    // Raised to the next multiple of 5; 100 carries into the whole units.
    fraction = (fraction + 4) / 5 * 5;
    if (fraction >= 100) {
        whole += 1;
        fraction = 0;
    }

    // The sign is written whenever the cent count is not 0, also when the whole part is 0.
    const QString wholeText = (negative ? QStringLiteral("-") : QString()) + QString::number(whole);
    const QString fractionText = QStringLiteral("%1").arg(fraction, 2, 10, QLatin1Char('0'));
    const CurrencyFormat format = currencyFormats().value(currencyId);
    return format.format.arg(wholeText, fractionText);
}
