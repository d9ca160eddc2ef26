// A small image effect for tests: one double parameter, "amount", with an undoable setter.
#pragma once

#include "model/ImageEffects/ImageEffect.h"
#include "model/PropertyKeyType.h"

namespace velmora::test {

inline constexpr char kAmountText[] = "amount";
inline constexpr PropertyKeyType kAmount{kAmountText};

class TestImageEffect : public ImageEffect
{
    Q_OBJECT
    Q_PROPERTY(double amount READ amount WRITE setAmount)

public:
    explicit TestImageEffect(double amount = 0.0, bool enabled = true);

    double amount() const { return mAmount; }
    void setAmount(double amount);

    ImageEffect *clone() const override;
    QByteArray valuesData() const override;
    bool isEqual(const ImageEffect *other) const override;

private:
    double mAmount;
};

} // namespace velmora::test
