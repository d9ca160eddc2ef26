// A warm, bright look made by a convert recipe.
#include "model/ImageEffects/KelvinEffect.h"

#include "util/MagickModule.h"

#include <QString>

#include <cstddef>

KelvinEffect::KelvinEffect() = default;

KelvinEffect::~KelvinEffect() = default;

// The recipe names the image's size. Its drawing has no image to draw on, which the library
// reports on every run; the run still gives its image.
bool KelvinEffect::apply(Magick::Image &image, double) const
{
    const MagickModule *magick = MagickModuleLoader::module();
    std::size_t columns = 0;
    std::size_t rows = 0;
    if (!magick || !magick->size(&image, &columns, &rows, nullptr))
        return false;
    const QString size = QStringLiteral("%1x%2").arg(columns).arg(rows);
    const QString recipe =
        QStringLiteral("convert ( input.jpg -auto-gamma -modulate 120,50,100 ) ( -size %1 -fill "
                       "rgba(255,153,0,0.5) -draw 'rectangle 0,0 %1' ) -compose multiply output.jpg")
            .arg(size);
    return cmdExec(image, recipe.toLatin1().constData());
}

int KelvinEffect::magickImagesHeld() const
{
    return 2;
}

// The automatic gamma reads the whole picture.
bool KelvinEffect::isScaleDependent() const
{
    return true;
}
