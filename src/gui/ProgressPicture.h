// The turning progress picture that the progress button and the progress overlay draw. The
// renderer comes from the process-wide SVG renderer cache at every paint (the cache may drop an
// entry, so no widget keeps the pointer).
#pragma once

#include <QString>

class QSvgRenderer;

// ":/images/progress_indicator.svg", or the path a test gave.
QString progressPicturePath();
// The shared renderer of the picture; null when the file cannot be read or is no valid picture.
QSvgRenderer *progressPictureRenderer();
// Tests: the picture is read from `path` instead (an empty path restores the built-in one).
void setProgressPicturePathForTesting(const QString &path);
