// The durations of the program's slides, fades and debounces. Tests shorten all of them at once
// with one factor, so that an animation runs its whole course in a short test.
#pragma once

namespace AnimationTiming {

// The duration to use for an animation of `milliseconds`: scaled by the test factor, at least 1.
int duration(int milliseconds);
// The factor for tests (1 in the program); values that are not above 0 are ignored.
void setTimeFactorForTesting(double factor);
double timeFactor();

} // namespace AnimationTiming
