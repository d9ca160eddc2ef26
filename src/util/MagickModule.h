// The ImageMagick side of the image effects, in a library of its own that the program loads when
// an effect first needs it: the program itself neither maps ImageMagick nor binds its symbols at
// start-up. The module speaks plain C++ without the toolkit; it catches every library exception
// and reports it as text.
#pragma once

#include <cstddef>
#include <exception>
#include <string>

namespace Magick {
class Image;
}

struct MagickModule
{
    // Starts the library and limits it to one thread per operation (effects already run on the
    // pool's threads); false with the library's message when that failed.
    bool (*initialize)(std::string *error);
    // A new empty image, or null with the message.
    Magick::Image *(*newImage)(std::string *error);
    void (*deleteImage)(Magick::Image *image);
    bool (*isValid)(const Magick::Image *image);
    // Replaces the image by the tightly packed 8-bit "BGRA" pixels of width × height, with or
    // without alpha channel.
    bool (*importPixels)(Magick::Image *image, std::size_t width, std::size_t height, const void *pixels,
                         bool alpha, std::string *error);
    bool (*size)(const Magick::Image *image, std::size_t *columns, std::size_t *rows, std::string *error);
    // Writes columns × rows pixels as tightly packed 8-bit "BGRA".
    bool (*exportPixels)(const Magick::Image *image, std::size_t columns, std::size_t rows, void *pixels,
                         std::string *error);
    // Whether the exception is one of the library's own.
    bool (*isLibraryException)(const std::exception &exception);
};

// The module's entry point, looked up by this name.
extern "C" const MagickModule *velmoraMagickModule();

namespace MagickModuleLoader {

// The module, loaded and started by the first call (from any thread); null with one warning when
// it cannot be loaded.
const MagickModule *module();

} // namespace MagickModuleLoader
