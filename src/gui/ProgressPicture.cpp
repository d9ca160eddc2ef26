// The progress picture's path and its shared renderer.
#include "gui/ProgressPicture.h"

#include "util/ImageHelper.h"

#include <QSvgRenderer>

namespace {

// Created on first use and shared by the functions below; it starts empty, which selects the
// built-in picture.
QString &pathOverride()
{
    static QString path;
    return path;
}

} // namespace

QString progressPicturePath()
{
    const QString &path = pathOverride();
    return path.isEmpty() ? QStringLiteral(":/images/progress_indicator.svg") : path;
}

QSvgRenderer *progressPictureRenderer()
{
    QSvgRenderer *renderer = ImageHelper::svgRenderer(progressPicturePath());
    // A renderer that loaded no valid picture is reported as null, so callers need a single check.
    return renderer && renderer->isValid() ? renderer : nullptr;
}

void setProgressPicturePathForTesting(const QString &path)
{
    pathOverride() = path;
}
