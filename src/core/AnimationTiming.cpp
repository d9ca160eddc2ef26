// Animation timing: one factor for every duration.
#include "core/AnimationTiming.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace {

// Atomic, so the factor may be read on one thread while another sets it.
std::atomic<double> gFactor{1.0};

} // namespace

namespace AnimationTiming {

int duration(int milliseconds)
{
    const double scaled = std::round(milliseconds * gFactor.load());
    // The cap comes before the cast, as a double outside the range of int has no defined
    // conversion. With a factor of 0.01, 300 ms become 3, and 20 ms round to 0 and are raised to
    // 1.
    return std::max(1, int(std::min(scaled, 1e9)));
}

void setTimeFactorForTesting(double factor)
{
    if (factor > 0 && std::isfinite(factor))
        gFactor.store(factor);
}

double timeFactor()
{
    return gFactor.load();
}

} // namespace AnimationTiming
