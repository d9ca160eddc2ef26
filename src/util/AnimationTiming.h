// The durations of the interface's slides, fades, pulses and debounce timers. Every one of them
// takes its duration through `animationDuration`, so that tests shorten them all with one factor.
#pragma once

// `milliseconds` times the animation-time factor (1 outside tests), rounded; a positive duration
// stays at least 1 ms.
int animationDuration(int milliseconds);

// Tests: multiplies every animation duration by `factor` (above 0; anything else restores 1).
void setAnimationTimeFactorForTesting(double factor);
double animationTimeFactor();
