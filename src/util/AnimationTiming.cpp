#include "util/AnimationTiming.h"

#include <atomic>
#include <climits>
#include <cmath>

namespace {
std::atomic<double> g_factor{1.0};
} // namespace

int animationDuration(int milliseconds)
{
    if (milliseconds <= 0)
        return milliseconds;
    const double scaled = std::round(milliseconds * g_factor.load(std::memory_order_relaxed));
    if (scaled >= double(INT_MAX))
        return INT_MAX;
    return scaled < 1.0 ? 1 : int(scaled);
}

void setAnimationTimeFactorForTesting(double factor)
{
    g_factor.store(factor > 0.0 && std::isfinite(factor) ? factor : 1.0, std::memory_order_relaxed);
}

double animationTimeFactor()
{
    return g_factor.load(std::memory_order_relaxed);
}
