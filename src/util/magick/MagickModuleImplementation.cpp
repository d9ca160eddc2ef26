// The ImageMagick module: the library calls behind MagickModule, each library exception turned
// into a message. Pixels move through the 8-bit "BGRA" import and export only, so any quantum
// depth of the library works.
#include "util/MagickModule.h"

#include <Magick++.h>

namespace {

const char kPixelMap[] = "BGRA";

template <typename Call> bool guarded(std::string *error, Call call)
{
    try {
        call();
        return true;
    } catch (const std::exception &exception) {
        if (error)
            *error = exception.what();
    } catch (...) {
        if (error)
            *error = "unknown exception";
    }
    return false;
}

bool initialize(std::string *error)
{
    return guarded(error, [] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::thread(1);
    });
}

Magick::Image *newImage(std::string *error)
{
    Magick::Image *image = nullptr;
    guarded(error, [&] { image = new Magick::Image(); });
    return image;
}

void deleteImage(Magick::Image *image)
{
    guarded(nullptr, [image] { delete image; });
}

bool isValid(const Magick::Image *image)
{
    bool valid = false;
    return image && guarded(nullptr, [&] { valid = image->isValid(); }) && valid;
}

bool importPixels(Magick::Image *image, std::size_t width, std::size_t height, const void *pixels, bool alpha,
                  std::string *error)
{
    return guarded(error, [&] {
        image->quiet(true);
        image->read(width, height, kPixelMap, Magick::CharPixel, pixels);
        image->matte(alpha);
        image->modifyImage();
    });
}

bool size(const Magick::Image *image, std::size_t *columns, std::size_t *rows, std::string *error)
{
    return guarded(error, [&] {
        *columns = image->columns();
        *rows = image->rows();
    });
}

bool exportPixels(const Magick::Image *image, std::size_t columns, std::size_t rows, void *pixels,
                  std::string *error)
{
    return guarded(error, [&] {
        const_cast<Magick::Image *>(image)->write(0, 0, columns, rows, kPixelMap, Magick::CharPixel, pixels);
    });
}

bool isLibraryException(const std::exception &exception)
{
    return dynamic_cast<const Magick::Exception *>(&exception) != nullptr;
}

const MagickModule kModule = {initialize,   newImage, deleteImage,  isValid,
                              importPixels, size,     exportPixels, isLibraryException};

} // namespace

extern "C" const MagickModule *velmoraMagickModule()
{
    return &kModule;
}
