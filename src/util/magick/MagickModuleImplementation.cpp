// The ImageMagick module: the library calls behind MagickModule, each library exception turned
// into a message. Pixels move through the 8-bit "BGRA" import and export only, so any quantum
// depth of the library works.
#include "util/MagickModule.h"

#include "util/GuardedCall.h"
#include "util/magick/IMConvert.h"

#include <Magick++.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

const char kPixelMap[] = "BGRA";

struct ExceptionDeleter
{
    void operator()(MagickCore::ExceptionInfo *exception) const
    {
        MagickCore::DestroyExceptionInfo(exception);
    }
};
using Exception = std::unique_ptr<MagickCore::ExceptionInfo, ExceptionDeleter>;

std::string reasonOf(const MagickCore::ExceptionInfo &exception)
{
    return exception.reason ? exception.reason : std::string();
}

// A glob pattern for everything below `folder`. Characters that mean something to the pattern
// or to XML stand for themselves only as "?" (any one character): the library's globs know no
// escape.
std::string folderPattern(const char *folder)
{
    std::string pattern;
    for (const char *c = folder; *c; ++c) {
        const unsigned char byte = static_cast<unsigned char>(*c);
        const bool plain = byte >= 0x80 || std::isalnum(byte) || std::strchr("/._-+~,:=%@ ", byte);
        pattern += plain ? *c : '?';
    }
    return pattern + "/*";
}

// Nothing but pixels passes through the library: no coder reads or writes a file, no delegate
// starts a program, and no path is open but the folder for pixels that spill to disk (the disk
// pixel cache needs it). The rules add to the installed policy; the last rule that matches holds.
std::string securityPolicy(const char *temporaryFolder)
{
    std::string policy = "<policymap>"
                         "<policy domain=\"coder\" rights=\"none\" pattern=\"*\"/>"
                         "<policy domain=\"delegate\" rights=\"none\" pattern=\"*\"/>"
                         "<policy domain=\"path\" rights=\"none\" pattern=\"*\"/>";
    if (temporaryFolder && *temporaryFolder)
        policy += "<policy domain=\"path\" rights=\"read|write\" pattern=\"" +
                  folderPattern(temporaryFolder) + "\"/>";
    return policy + "</policymap>";
}

bool initialize(const char *temporaryFolder, std::string *error)
{
    bool set = false;
    const bool started = guardedCall(error, [&] {
        Magick::InitializeMagick(nullptr);
        Magick::ResourceLimits::thread(1);
        Exception exception(MagickCore::AcquireExceptionInfo());
        if (temporaryFolder && *temporaryFolder &&
            !MagickCore::SetImageRegistry(MagickCore::StringRegistryType, "temporary-path", temporaryFolder,
                                          exception.get())) {
            if (error)
                *error = "the temporary folder cannot be set: " + reasonOf(*exception);
            return;
        }
        if (!MagickCore::SetMagickSecurityPolicy(securityPolicy(temporaryFolder).c_str(), exception.get())) {
            if (error)
                *error = "the security policy cannot be set: " + reasonOf(*exception);
            return;
        }
        set = true;
    });
    return started && set;
}

Magick::Image *newImage(std::string *error)
{
    Magick::Image *image = nullptr;
    guardedCall(error, [&] { image = new Magick::Image(); });
    return image;
}

void deleteImage(Magick::Image *image)
{
    guardedCall(nullptr, [image] { delete image; });
}

bool isValid(const Magick::Image *image)
{
    bool valid = false;
    return image && guardedCall(nullptr, [&] { valid = image->isValid(); }) && valid;
}

bool importPixels(Magick::Image *image, std::size_t width, std::size_t height, const void *pixels, bool alpha,
                  std::string *error)
{
    // The pixels get their room first: the library's own constitution of an image from pixels
    // aborts the process when no pixel cache can be had (memory, map and disk limits reached).
    MagickCore::Image *core = MagickCore::AcquireImage(nullptr);
    if (!core) {
        if (error)
            *error = "memory allocation failed";
        return false;
    }
    if (!MagickCore::SetImageExtent(core, width, height) ||
        !MagickCore::ImportImagePixels(core, 0, 0, width, height, kPixelMap, MagickCore::CharPixel, pixels)) {
        if (error)
            *error = core->exception.reason ? core->exception.reason : "the pixels cannot be imported";
        MagickCore::DestroyImage(core);
        return false;
    }
    return guardedCall(error, [&] {
        image->replaceImage(core);
        image->quiet(true);
        image->matte(alpha);
        image->modifyImage();
    });
}

bool size(const Magick::Image *image, std::size_t *columns, std::size_t *rows, std::string *error)
{
    return guardedCall(error, [&] {
        *columns = image->columns();
        *rows = image->rows();
    });
}

bool exportPixels(const Magick::Image *image, std::size_t columns, std::size_t rows, void *pixels,
                  std::string *error)
{
    return guardedCall(error, [&] {
        const_cast<Magick::Image *>(image)->write(0, 0, columns, rows, kPixelMap, Magick::CharPixel, pixels);
    });
}

bool isLibraryException(const std::exception &exception)
{
    return dynamic_cast<const Magick::Exception *>(&exception) != nullptr;
}

// The library words a report as "<message of the tag> <description> @ <where it was raised>".
MagickReport reportOf(const MagickCore::ExceptionInfo &entry)
{
    MagickReport report;
    report.severity = int(entry.severity);
    std::string text = reasonOf(entry);
    if (entry.description && *entry.description)
        text += std::string(" ") + entry.description;
    const std::size_t place = text.rfind(" @ ");
    if (place != std::string::npos)
        text.erase(place);
    const std::size_t quoted = text.find(" `");
    report.reason = text.substr(0, quoted);
    if (quoted != std::string::npos)
        report.description = text.substr(quoted + 1);
    return report;
}

bool convert(const Magick::Image *input, int count, const char *const *arguments,
             MagickConvertOutcome *outcome, std::string *properties)
{
    *outcome = MagickConvertOutcome();
    if (properties)
        properties->clear();
    if (count < 0 || (count > 0 && !arguments))
        return false;
    for (int i = 0; i < count; ++i) {
        if (!arguments[i])
            return false;
    }
    // An empty image stands for nothing, like a missing one.
    const MagickCore::Image *inputImage = nullptr;
    if (input && input->constImage()->columns > 0 && input->constImage()->rows > 0)
        inputImage = input->constImage();

    Exception exception(MagickCore::AcquireExceptionInfo());
    MagickCore::ImageInfo *settings = MagickCore::AcquireImageInfo();
    char *metadata = properties ? MagickCore::AcquireString("") : nullptr;
    MagickCore::Image *result = nullptr;
    outcome->status = ConvertImageOrvane(settings, count, arguments, metadata ? &metadata : nullptr,
                                         exception.get(), inputImage, &result);
    MagickCore::DestroyImageInfo(settings);
    if (metadata) {
        if (outcome->status)
            *properties = metadata;
        metadata = MagickCore::DestroyString(metadata);
    }

    if (exception->severity != MagickCore::UndefinedException)
        outcome->report = reportOf(*exception);
    auto *reports = static_cast<MagickCore::LinkedListInfo *>(exception->exceptions);
    MagickCore::ResetLinkedListIterator(reports);
    while (auto *entry =
               static_cast<const MagickCore::ExceptionInfo *>(MagickCore::GetNextValueInLinkedList(reports)))
        outcome->reports.push_back(reportOf(*entry));

    if (result && outcome->status) {
        try {
            outcome->image = new Magick::Image(result);
            result = nullptr;
        } catch (...) {
            outcome->status = false;
        }
    }
    if (result)
        MagickCore::DestroyImage(result);
    return outcome->status;
}

void setConvertObserverForTesting(const MagickConvertObserver *observer)
{
    setConvertObserver(observer);
}

bool assignImage(Magick::Image *target, const Magick::Image *source, std::string *error)
{
    return target && source && guardedCall(error, [&] { *target = *source; });
}

void clearImage(Magick::Image *image)
{
    if (image)
        guardedCall(nullptr, [image] { *image = Magick::Image(); });
}

bool resourceLimits(MagickResourceLimits *limits, std::string *error)
{
    return limits && guardedCall(error, [limits] {
               limits->width = MagickCore::GetMagickResourceLimit(MagickCore::WidthResource);
               limits->height = MagickCore::GetMagickResourceLimit(MagickCore::HeightResource);
               limits->memory = MagickCore::GetMagickResourceLimit(MagickCore::MemoryResource);
               limits->map = MagickCore::GetMagickResourceLimit(MagickCore::MapResource);
               limits->disk = MagickCore::GetMagickResourceLimit(MagickCore::DiskResource);
           });
}

// Runs `operation` on a copy of the image that shares its pixels; the copy replaces the image
// only when the operation succeeded. Magick++ puts an empty image in place of one it could not
// make, and an operation in place writes to pixels of its own (the library copies shared pixels
// before it changes them), so a failure never reaches the image.
template <typename Operation> bool onCopy(Magick::Image *image, std::string *error, Operation operation)
{
    if (!image || !isValid(image) || image->constImage()->columns == 0 || image->constImage()->rows == 0) {
        if (error)
            *error = "the image is empty";
        return false;
    }
    return guardedCall(error, [&] {
        Magick::Image copy(*image);
        // Some operations only record their errors in the image (gamma, for one), so the copy
        // starts with a record of its own, empty, and an error there fails the operation.
        copy.modifyImage();
        MagickCore::ClearMagickException(&copy.image()->exception);
        operation(copy);
        if (!copy.isValid())
            throw Magick::ErrorImage("the operation gave no image");
        const MagickCore::ExceptionInfo &record = copy.constImage()->exception;
        if (record.severity >= MagickCore::ErrorException)
            throw Magick::ErrorImage(reasonOf(record));
        *image = copy;
    });
}

bool blur(Magick::Image *image, double radius, double sigma, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) { copy.blur(radius, sigma); });
}

bool sharpen(Magick::Image *image, double radius, double sigma, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) { copy.sharpen(radius, sigma); });
}

bool edge(Magick::Image *image, double radius, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) { copy.edge(radius); });
}

bool charcoal(Magick::Image *image, double radius, double sigma, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) { copy.charcoal(radius, sigma); });
}

bool gaussianBlur(Magick::Image *image, double width, double sigma, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) { copy.gaussianBlur(width, sigma); });
}

bool gamma(Magick::Image *image, double red, double green, double blue, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) {
        if (red == green && green == blue)
            copy.gamma(red);
        else
            copy.gamma(red, green, blue);
    });
}

bool enhance(Magick::Image *image, std::string *error)
{
    return onCopy(image, error, [](Magick::Image &copy) {
        // The library's filter needs a 5 × 5 neighbourhood and gives no image for a smaller
        // picture (a thin box at a small zoom): there is nothing to enhance in it.
        if (copy.columns() < 5 || copy.rows() < 5)
            return;
        copy.enhance();
    });
}

bool equalize(Magick::Image *image, std::string *error)
{
    return onCopy(image, error, [image](Magick::Image &copy) {
        copy.equalize();
        // The library maps the opacity along with the colours: the picture keeps its own.
        if (image->matte())
            copy.composite(*image, 0, 0, Magick::CopyOpacityCompositeOp);
    });
}

bool negate(Magick::Image *image, bool grayOnly, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) { copy.negate(grayOnly); });
}

bool normalize(Magick::Image *image, std::string *error)
{
    return onCopy(image, error, [](Magick::Image &copy) { copy.normalize(); });
}

// The library's brightness-contrast hands the image's own exception record to the curve function
// it runs, which then asserts (and aborts the process) when it finds no room for the pixel cache.
// So the same curve, with slope and intercept computed as the library computes them, runs here
// with a record of its own.
bool brightnessContrast(Magick::Image *image, double brightness, double contrast, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) {
        const double slope = std::max(0.0, std::tan(3.14159265358979323846 * (contrast / 100.0 + 1.0) / 4.0));
        const double coefficients[2] = {slope,
                                        brightness / 100.0 + ((100 - brightness) / 200.0) * (1.0 - slope)};
        copy.modifyImage();
        Exception exception(MagickCore::AcquireExceptionInfo());
        const bool done = MagickCore::FunctionImageChannel(copy.image(), MagickCore::DefaultChannels,
                                                           MagickCore::PolynomialFunction, 2, coefficients,
                                                           exception.get()) != MagickCore::MagickFalse;
        if (!done || exception->severity >= MagickCore::ErrorException)
            throw Magick::ErrorImage(exception->severity != 0
                                         ? reasonOf(*exception)
                                         : std::string("the brightness-contrast failed"));
    });
}

bool modulate(Magick::Image *image, double brightness, double saturation, double hue, std::string *error)
{
    return onCopy(image, error, [&](Magick::Image &copy) { copy.modulate(brightness, saturation, hue); });
}

bool normalizeAndContrast(Magick::Image *image, std::string *error)
{
    return onCopy(image, error, [](Magick::Image &copy) {
        copy.normalize();
        copy.contrast(1);
    });
}

const MagickModule kModule = {
    initialize,     newImage,
    deleteImage,    isValid,
    importPixels,   size,
    exportPixels,   isLibraryException,
    convert,        setConvertObserverForTesting,
    assignImage,    clearImage,
    resourceLimits, blur,
    sharpen,        edge,
    charcoal,       gaussianBlur,
    gamma,          enhance,
    equalize,       negate,
    normalize,      brightnessContrast,
    modulate,       normalizeAndContrast,
};

} // namespace

extern "C" const MagickModule *velmoraMagickModule()
{
    return &kModule;
}
