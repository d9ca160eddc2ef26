// The ImageMagick module: the library calls behind MagickModule, each library exception turned
// into a message. Pixels move through the 8-bit "BGRA" import and export only, so any quantum
// depth of the library works.
#include "util/MagickModule.h"

#include "util/magick/IMConvert.h"

#include <Magick++.h>

#include <cctype>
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
    const bool started = guarded(error, [&] {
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
    return guarded(error, [&] {
        image->replaceImage(core);
        image->quiet(true);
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
    return target && source && guarded(error, [&] { *target = *source; });
}

const MagickModule kModule = {
    initialize, newImage,     deleteImage,        isValid, importPixels,
    size,       exportPixels, isLibraryException, convert, setConvertObserverForTesting,
    assignImage};

} // namespace

extern "C" const MagickModule *velmoraMagickModule()
{
    return &kModule;
}
