// A small image effect for tests: one double parameter, "amount".
#pragma once

#include "model/ImageEffects/ImageEffect.h"

namespace velmora::test {

class TestImageEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double amount READ amount WRITE setAmount)

public:
    explicit TestImageEffect(double amount = 0.0, bool enabled = true);

    double amount() const { return mAmount; }
    void setAmount(double amount) { mAmount = amount; }

    ImageEffect *clone() const override;
    QByteArray valuesData() const override;

private:
    double mAmount;
};

} // namespace velmora::test
