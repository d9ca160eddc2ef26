#include "TestImageEffect.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariant>

namespace velmora::test {

TestImageEffect::TestImageEffect(double amount, bool enabled) : mAmount(amount)
{
    setEnabled(enabled);
}

ImageEffect *TestImageEffect::clone() const
{
    return new TestImageEffect(mAmount, enabled());
}

QByteArray TestImageEffect::valuesData() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << QVariant(mAmount);
    return data;
}

} // namespace velmora::test
