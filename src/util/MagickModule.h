// The ImageMagick side of the image effects, in a library of its own that the program loads when
// an effect first needs it: the program itself neither maps ImageMagick nor binds its symbols at
// start-up. The module speaks plain C++ without the toolkit; it catches every library exception
// and reports it as text.
#pragma once

#include <cstddef>
#include <exception>
#include <string>
#include <vector>

namespace Magick {
class Image;
}
namespace MagickCore {
struct _Image;
}

// One report of the library's exception record. The library words a report as its message for the
// tag, the description and where it was raised; the place is left out here.
struct MagickReport
{
    // The library's severity: 300 and up warnings, 400 and up errors (400 resource limit, 410
    // option, 445 cache, 460 draw, 465 image, 499 policy).
    int severity = 0;
    // The library's message for the tag ("unrecognized option").
    std::string reason;
    // What follows it, from the first "`" on ("`-write'", "`-modulate': output.jpg"); empty when
    // the report has no quoted part.
    std::string description;
};

// What a convert command line gave.
struct MagickConvertOutcome
{
    // The interpreter's result: true whenever an image is handed back, and for the version and
    // usage requests.
    bool status = false;
    // The first image of the final list, or null; the caller deletes it with deleteImage.
    Magick::Image *image = nullptr;
    // The record's most severe report (the first of equals); severity 0 when there is none.
    MagickReport report;
    // Every report, in the order recorded.
    std::vector<MagickReport> reports;
};

// Test and benchmark seams of the interpreter, process-wide: set one before the runs it watches.
struct MagickConvertObserver
{
    void *context = nullptr;
    // Before a window of the command goes to the library's option processing with images: the
    // stack level, the window's elements and the level's image list.
    void (*window)(void *context, int level, int count, const char *const *elements,
                   MagickCore::_Image *images) = nullptr;
    // The final list of level 0, before its first image is copied.
    void (*finalList)(void *context, const MagickCore::_Image *images) = nullptr;
};

struct MagickModule
{
    // Starts the library once: one thread per operation (effects already run on the pool's
    // threads), `temporaryFolder` as the library's only folder for pixels that spill to disk, and a
    // security policy under which the library reads, writes and starts nothing else (no coder, no
    // delegate, no other path). False with the library's message when that failed.
    bool (*initialize)(const char *temporaryFolder, std::string *error);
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
    // Runs a convert command line on `input`, which the image name "input.jpg" stands for (null:
    // no such image). `arguments` holds `count` elements: the command word, then options, their
    // arguments, "(" and ")" and image names, and last the output name, which names no file.
    // Only the options of the effect recipes are accepted; nothing is read, written or started.
    // `properties` (may be null) receives "width,height,format" of the result. Any thread; never
    // throws; returns `outcome->status`.
    bool (*convert)(const Magick::Image *input, int count, const char *const *arguments,
                    MagickConvertOutcome *outcome, std::string *properties);
    // Null removes the observer.
    void (*setConvertObserverForTesting)(const MagickConvertObserver *observer);
    // Makes `target` share `source`'s pixels; images that shared the target's keep theirs.
    bool (*assignImage)(Magick::Image *target, const Magick::Image *source, std::string *error);
};

// The module's entry point, looked up by this name.
extern "C" const MagickModule *velmoraMagickModule();

namespace MagickModuleLoader {

// The module, loaded and started by the first call (from any thread); null with one warning when
// it cannot be loaded.
const MagickModule *module();

// The library's folder for pixels that spill to disk: "magick" in the private temporary folder,
// created by the first load.
std::string temporaryFolder();

} // namespace MagickModuleLoader
