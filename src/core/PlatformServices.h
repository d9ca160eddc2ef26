// Services that differ by operating system.
#pragma once

#include <QString>

// The folder of the graphics-mode markers, found from the environment alone so that it can be
// asked before the application object and its names exist: the per-user local data folder
// (XDG_DATA_HOME, else HOME + "/.local/share"), then "Velmora/Velmora/opengl". It is the folder
// that the settings store writes the markers into. Empty when neither variable is set.
QString openGLMarkerFolder();

// Whether a file or folder named `markerName` exists in the graphics-mode marker folder.
bool openGLMarkerExists(const QString &markerName);
