// The device pixel ratio the program draws for.
#pragma once

#include <functional>

// The main window's ratio once the controller provides it; before that the first screen's,
// and with no screen the application's.
double currentDevicePixelRatio();
bool isHighDpiDisplay();

// Registered by the application controller once the main window exists; an empty function
// removes it.
void setMainWindowRatioProvider(std::function<double()> provider);

// Test seam: a ratio above 0 replaces every other source.
void setDevicePixelRatioOverrideForTesting(double ratio);
