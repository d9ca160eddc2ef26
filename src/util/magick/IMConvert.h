// The convert-command interpreter: runs a command line in the language of the library's convert
// command on an image held in memory. It walks the arguments once, checks every option against
// its own table (the options of the effect recipes, nothing else) and hands each run of settings
// and operators to the library's option processing. Image names and the output name name no
// files: "input.jpg" stands for the caller's image, every other name yields no image, and the
// first image of the final list is handed back.
#pragma once

struct MagickConvertObserver;

namespace MagickCore {
struct _ExceptionInfo;
struct _Image;
struct _ImageInfo;
} // namespace MagickCore

// `settings` is the template of the outermost level; it is copied, never changed. `arguments`
// holds `count` elements, the command word first and the output name last; it stays as it is.
// `metadata` (may be null) gets "width,height,format" of the result appended. Every report goes
// into `exception`, with a severity and the library's wording of its tag. `input` (may be null) is
// the image that "input.jpg" stands for; it is only copied. `output` receives the first image of
// the final list, which then belongs to the caller. Returns true whenever an image is handed
// back, and for the version and usage requests; false after a report that ends the command.
// Everything the call makes is released on every way out. Calls may run on several threads at
// once, each with its own records.
bool ConvertImageOrvane(const MagickCore::_ImageInfo *settings, int count, const char *const *arguments,
                        char **metadata, MagickCore::_ExceptionInfo *exception,
                        const MagickCore::_Image *input, MagickCore::_Image **output);

// The process-wide observer of the interpreter (tests and benchmarks); null removes it. Set it
// before the runs it watches.
void setConvertObserver(const MagickConvertObserver *observer);
