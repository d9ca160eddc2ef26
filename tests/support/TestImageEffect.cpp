/*
 * Supplies an effect with one undoable number, plus copying, serialising and exact comparison of
 * it.
 */
#include "TestImageEffect.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariant>

namespace velmora::test {

TestImageEffect::TestImageEffect(double amount, bool enabled) : mAmount(amount)
{
    assignEnabled(enabled);
}

void TestImageEffect::setAmount(double amount)
{
    setUndoable(this, mAmount, amount, kAmount, QT_TR_NOOP("Amount changed"));
}

ImageEffect *TestImageEffect::clone() const
{
    return new TestImageEffect(mAmount, enabled());
}

QByteArray TestImageEffect::valuesData() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    // The QVariant wrapper writes its type ahead of the number; the enabled flag is not part of
    // these bytes.
    stream << QVariant(mAmount);
    return data;
}

bool TestImageEffect::isEqual(const ImageEffect *other) const
{
    // A null or differently typed `other` makes the cast null, so the result is false.
    const auto *effect = qobject_cast<const TestImageEffect *>(other);
    return effect && effect->enabled() == enabled() && effect->mAmount == mAmount;
}

} // namespace velmora::test
