// What the GUI thread would otherwise load at its first secure request and its first picture read
// without a named format, loaded on threads of the pool while start-up goes on: the TLS backend
// with its library and cipher list, and the image format plugins (the toolkit loads every one of
// them to find the reader of a picture whose format no plugin names, such as the standard icons'
// pictures). The GUI thread's own first use then finds them loaded, or waits for the load that is
// already under way.
#pragma once

// Called once, after the application object exists.
void startStartupWarmUp();
