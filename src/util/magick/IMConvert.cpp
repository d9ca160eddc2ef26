// The convert-command interpreter. One walk over the arguments with a stack of image lists for
// the parentheses; the library's option processing does what each option does to the pixels.
//
// Only the options of the effect recipes are accepted. The full convert language also writes
// files ("-write"), reads them ("-profile", "-font", "-texture", "-map"), starts programs
// ("-write show:"), prints, and changes the library's state for the whole process ("-debug",
// "-limit", "registry:" keys of "-define" and "-set"); none of that is reachable here. Names are
// never expanded against the file system, and no image name reads a file.
#include "util/magick/IMConvert.h"

#include "util/MagickModule.h"

#include <Magick++.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

using namespace MagickCore;

namespace {

// Level 0 and at most this many open parentheses above it.
constexpr int kMaximumDepth = 128;
// What validation gives after a report that ends the command.
constexpr int kRefused = -1;

// How an option takes its arguments; the "+" form differs for some.
enum class Rule
{
    None,        // no argument in either form
    Geometry,    // "-": one geometry; "+": none
    Geometries,  // one geometry in either form
    Text,        // "-": one argument, not tested; "+": none
    Name,        // "-": one name from a list of the library; "+": none
    Clone,       // an image-stack operator: "-": a scene list; "+": none
    Define,      // "-": key[=value]; "+": a key that must be defined
    Function,    // "-": a function name and its parameters; "+": none
    Set,         // "-": a property and its value; "+": a property
    SparseColor, // a method name and its points, in either form
    Parentheses, // "-respect-parentheses" / "+respect-parentheses": no argument
};

struct OptionWord
{
    const char *word;
    Rule rule;
    // The names a Name, Function or SparseColor option accepts, and the tag of a refused name.
    // The channel option goes through the library's channel parser instead.
    CommandOption list = MagickUndefinedOptions;
    const char *refusedNameTag = nullptr;
};

// The options of the effect recipes, by the first letter of their word.
const OptionWord kOptionWords[] = {
    {"auto-gamma", Rule::None},
    {"border", Rule::Geometry},
    {"bordercolor", Rule::Text},
    {"channel", Rule::Name, MagickChannelOptions, "UnrecognizedChannelType"},
    {"clone", Rule::Clone},
    {"colorize", Rule::Geometry},
    {"colorspace", Rule::Name, MagickColorspaceOptions, "UnrecognizedColorspace"},
    {"compose", Rule::Name, MagickComposeOptions, "UnrecognizedComposeOperator"},
    {"composite", Rule::None},
    {"contrast", Rule::None},
    {"crop", Rule::Geometry},
    {"define", Rule::Define},
    {"draw", Rule::Text},
    {"fill", Rule::Text},
    {"flatten", Rule::None},
    {"function", Rule::Function, MagickFunctionOptions, "UnrecognizedFunction"},
    {"gamma", Rule::Geometries},
    {"gravity", Rule::Name, MagickGravityOptions, "UnrecognizedGravityType"},
    {"level", Rule::Geometries},
    {"matte", Rule::None},
    {"modulate", Rule::Geometry},
    {"negate", Rule::None},
    {"repage", Rule::Geometry},
    {"respect-parentheses", Rule::Parentheses},
    {"set", Rule::Set},
    {"size", Rule::Geometry},
    {"sparse-color", Rule::SparseColor, MagickSparseColorOptions, "UnrecognizedSparseColorMethod"},
};

// "-define" keys and "-set" properties: only the composition's arguments. Other keys reach the
// library's registry (its temporary folder among them) or coder settings.
const char kDefineKeyPrefix[] = "compose:";
const char kSetPropertyPrefix[] = "option:compose:";

const char kInputName[] = "input.jpg";

// The first character of the word is compared exactly, the rest without regard to letter case.
const OptionWord *findOptionWord(const char *word)
{
    for (const OptionWord &entry : kOptionWords) {
        if (entry.word[0] != word[0])
            continue;
        // The singular "-respect-parenthesis" is the same option.
        if (entry.rule == Rule::Parentheses ? LocaleNCompare(word, entry.word, 17) == 0
                                            : LocaleCompare(word, entry.word) == 0)
            return &entry;
    }
    return nullptr;
}

MagickConvertObserver gObserver;
std::atomic<bool> gObserving{false};

struct ImageListDeleter
{
    void operator()(Image *images) const { DestroyImageList(images); }
};
using ImageList = std::unique_ptr<Image, ImageListDeleter>;

bool printConvertUsage()
{
    ListMagickVersion(stdout);
    std::printf("Usage: %s [options ...] file [ [options ...] file ...] [options ...] file\n",
                GetClientName());
    std::printf("\nImage Settings:\n"
                "  -bordercolor color   border color\n"
                "  -channel type        apply option to select image channels\n"
                "  -colorspace type     alternate image colorspace\n"
                "  -compose operator    set image composite operator\n"
                "  -define compose:args=value\n"
                "                       define the arguments of the composite operator\n"
                "  -fill color          color to use when filling a graphic primitive\n"
                "  -gravity type        horizontal and vertical text placement\n"
                "  -matte               store matte channel if the image has one\n"
                "  -respect-parentheses settings remain in effect until parenthesis boundary\n"
                "  -set option:compose:args value\n"
                "                       set the arguments of the composite operator\n"
                "  -size geometry       width and height of image\n");
    std::printf("\nImage Operators:\n"
                "  -auto-gamma          automagically adjust gamma level of image\n"
                "  -border geometry     surround image with a border of color\n"
                "  -colorize value      colorize the image with the fill color\n"
                "  -contrast            enhance or reduce the image contrast\n"
                "  -crop geometry       cut out a rectangular region of the image\n"
                "  -draw string         annotate the image with a graphic primitive\n"
                "  -function name parameters\n"
                "                       apply function over image values\n"
                "  -gamma value         level of gamma correction\n"
                "  -level value         adjust the level of image contrast\n"
                "  -modulate value      vary the brightness, saturation, and hue\n"
                "  -negate              replace every pixel with its complementary color\n"
                "  +repage              reset the virtual canvas\n"
                "  -sparse-color method args\n"
                "                       fill in a image based on a few color points\n");
    std::printf("\nImage Sequence Operators:\n"
                "  -composite           composite image\n"
                "  -flatten             flatten a sequence of images\n");
    std::printf("\nImage Stack Operators:\n"
                "  -clone indexes       clone an image\n");
    std::printf("\nMiscellaneous Options:\n"
                "  -version             print version information (as the only option)\n");
    std::printf("\nThe image name \"%s\" stands for the image being processed; every other image name\n"
                "yields no image. The last argument names the result, which is handed back, not\n"
                "written. No file is read or written.\n",
                kInputName);
    return true;
}

// One call of the interpreter: the image stack and the walk's state.
class ConvertRun
{
public:
    ConvertRun(int count, const char *const *arguments, ExceptionInfo *exception, const Image *input)
        : mCount(count), mArguments(arguments), mException(exception), mInput(input)
    {
    }
    ~ConvertRun()
    {
        for (Level &level : mLevels) {
            if (level.images)
                DestroyImageList(level.images);
            if (level.settings)
                DestroyImageInfo(level.settings);
        }
    }
    ConvertRun(const ConvertRun &) = delete;
    ConvertRun &operator=(const ConvertRun &) = delete;

    bool run(const ImageInfo *settings, char **metadata, Image **output);

private:
    struct Level
    {
        ImageInfo *settings = nullptr;
        Image *images = nullptr;
    };

    Level &current() { return mLevels[mDepth]; }

    // Reports that end the command: `fail` for the walk, `refuse` for validation.
    bool fail(ExceptionType severity, const char *tag, const char *text)
    {
        (void)ThrowMagickException(mException, GetMagickModule(), severity, tag, "`%s'", text);
        return false;
    }
    int refuse(ExceptionType severity, const char *tag, const char *text)
    {
        fail(severity, tag, text);
        return kRefused;
    }
    int refuseArgument(const char *option, const char *argument)
    {
        (void)ThrowMagickException(mException, GetMagickModule(), OptionError, "InvalidArgument", "`%s': %s",
                                   option, argument);
        return kRefused;
    }
    // Whether `n` arguments follow the element at `index`; the output name counts.
    bool hasArguments(int index, int n)
    {
        if (index + n <= mCount - 1)
            return true;
        return fail(OptionError, "MissingArgument", mArguments[index]);
    }

    void fire(int index, bool force);
    void readImage(const char *name);
    bool openLevel(const char *element);
    bool closeLevel(const char *element);
    // The index of the option's last argument (the option's own without one), or kRefused.
    int validate(int index);
    // The number of arguments taken, or kRefused.
    int validateSpecial(const OptionWord &entry, int index, bool minus);
    int cloneImages(int index, bool minus);

    const int mCount;
    const char *const *mArguments;
    ExceptionInfo *const mException;
    const Image *const mInput;

    Level mLevels[kMaximumDepth + 1];
    int mDepth = 0;
    int mWindowStart = 1;
    bool mPending = false;
    bool mRespectParentheses = false;
    bool mStatus = true;
};

// Hands the elements from the window start to `index` to the library: to the settings alone while
// the level holds no image (the window stays open, so they reach the images later), with the
// images only when forced.
void ConvertRun::fire(int index, bool force)
{
    if (mWindowStart > index || index >= mCount)
        return;
    Level &level = current();
    const int n = index - mWindowStart + 1;
    // The library takes the elements as const strings and leaves the array alone.
    const char **window = const_cast<const char **>(mArguments + mWindowStart);
    if (!level.images) {
        mStatus = MogrifyImageInfo(level.settings, n, window, mException) != MagickFalse && mStatus;
        return;
    }
    if (!force)
        return;
    if (gObserving.load() && gObserver.window)
        gObserver.window(gObserver.context, mDepth, n, window, level.images);
    mStatus =
        MogrifyImages(level.settings, MagickTrue, n, window, &level.images, mException) != MagickFalse &&
        mStatus;
    mWindowStart = index + 1;
    mPending = false;
}

void ConvertRun::readImage(const char *name)
{
    Image *copy = nullptr;
    if (mInput && LocaleCompare(name, kInputName) == 0)
        copy = CloneImage(mInput, 0, 0, MagickTrue, mException);
    if (!copy || mException->severity >= ErrorException)
        mStatus = false;
    if (!copy)
        return;
    (void)SyncImagesSettings(current().settings, copy);
    AppendImageToList(&current().images, copy);
}

bool ConvertRun::openLevel(const char *element)
{
    if (mDepth == kMaximumDepth)
        return fail(OptionError, "ParenthesisNestedTooDeeply", element);
    Level &next = mLevels[mDepth + 1];
    next.settings = CloneImageInfo(current().settings);
    next.images = NewImageList();
    ++mDepth;
    return true;
}

bool ConvertRun::closeLevel(const char *element)
{
    if (mDepth == 0)
        return fail(OptionError, "UnableToParseExpression", element);
    Level &closing = current();
    Level &outer = mLevels[mDepth - 1];
    // Settings made inside the parentheses stay in force after them, unless asked otherwise.
    if (!mRespectParentheses) {
        DestroyImageInfo(outer.settings);
        outer.settings = CloneImageInfo(closing.settings);
    }
    closing.settings = DestroyImageInfo(closing.settings);
    AppendImageToList(&outer.images, closing.images);
    closing.images = nullptr;
    --mDepth;
    return true;
}

int ConvertRun::validate(int index)
{
    const char *option = mArguments[index];
    const bool minus = option[0] == '-';
    const OptionWord *entry = findOptionWord(option + 1);
    if (!entry)
        return refuse(OptionError, "UnrecognizedOption", option);

    int taken = 0;
    switch (entry->rule) {
    case Rule::None:
        break;
    case Rule::Geometry:
    case Rule::Geometries:
        if (entry->rule == Rule::Geometry && !minus)
            break;
        if (!hasArguments(index, 1))
            return kRefused;
        if (IsGeometry(mArguments[index + 1]) == MagickFalse)
            return refuseArgument(option, mArguments[index + 1]);
        taken = 1;
        break;
    case Rule::Text:
        if (!minus)
            break;
        if (!hasArguments(index, 1))
            return kRefused;
        taken = 1;
        break;
    case Rule::Name:
        if (!minus)
            break;
        if (!hasArguments(index, 1))
            return kRefused;
        {
            const char *name = mArguments[index + 1];
            const ssize_t parsed = entry->list == MagickChannelOptions
                                       ? ParseChannelOption(name)
                                       : ParseCommandOption(entry->list, MagickFalse, name);
            if (parsed < 0)
                return refuse(OptionError, entry->refusedNameTag, name);
        }
        taken = 1;
        break;
    default:
        taken = validateSpecial(*entry, index, minus);
        if (taken < 0)
            return kRefused;
        break;
    }

    // The library walks a window by its own argument counts, which differ from these for a few
    // options ("-function", the "+" forms of some operators). An element that one side takes as an
    // argument and the other as an element of its own must be no option: the library would apply
    // it unchecked, or take the arguments of an option it swallowed as options.
    const ssize_t counted =
        std::max<ssize_t>(ParseCommandOption(MagickCommandOptions, MagickFalse, option), 0);
    for (int k = int(std::min<ssize_t>(counted, taken)) + 1; k <= std::max<ssize_t>(counted, taken); ++k) {
        if (index + k < mCount && IsCommandOption(mArguments[index + k]) != MagickFalse)
            return refuseArgument(option, mArguments[index + k]);
    }
    return index + taken;
}

int ConvertRun::validateSpecial(const OptionWord &entry, int index, bool minus)
{
    const char *option = mArguments[index];
    switch (entry.rule) {
    case Rule::Clone:
        return cloneImages(index, minus);
    case Rule::Parentheses:
        mRespectParentheses = minus;
        return 0;
    case Rule::Define: {
        if (!hasArguments(index, 1))
            return kRefused;
        const char *key = mArguments[index + 1];
        if (LocaleNCompare(key, kDefineKeyPrefix, sizeof(kDefineKeyPrefix) - 1) != 0)
            return refuseArgument(option, key);
        if (!minus && !GetImageOption(current().settings, key))
            return refuse(OptionError, "NoSuchOption", key);
        return 1;
    }
    case Rule::Set: {
        const int n = minus ? 2 : 1;
        if (!hasArguments(index, n))
            return kRefused;
        const char *property = mArguments[index + 1];
        if (LocaleNCompare(property, kSetPropertyPrefix, sizeof(kSetPropertyPrefix) - 1) != 0)
            return refuseArgument(option, property);
        return n;
    }
    case Rule::Function:
    case Rule::SparseColor: {
        if (entry.rule == Rule::Function && !minus)
            return 0;
        if (!hasArguments(index, 2))
            return kRefused;
        const char *name = mArguments[index + 1];
        if (ParseCommandOption(entry.list, MagickFalse, name) < 0)
            return refuse(OptionError, entry.refusedNameTag, name);
        return 2;
    }
    default:
        return 0;
    }
}

// "-clone" and "+clone": copies of images of the enclosing level (of this one at level 0) join
// this level's list.
int ConvertRun::cloneImages(int index, bool minus)
{
    const char *option = mArguments[index];
    const Image *source = mDepth > 0 ? mLevels[mDepth - 1].images : current().images;
    ImageList copy(source ? CloneImageList(source, mException) : nullptr);
    if (!copy)
        return refuse(ImageError, "ImageSequenceRequired", option);
    fire(index, true);
    const char *selection = "-1";
    int taken = 0;
    if (minus) {
        if (!hasArguments(index, 1))
            return kRefused;
        selection = mArguments[index + 1];
        if (IsSceneGeometry(selection, MagickFalse) == MagickFalse)
            return refuseArgument(option, selection);
        taken = 1;
    }
    Image *picked = CloneImages(copy.get(), selection, mException);
    if (!picked)
        return refuse(OptionError, "NoSuchImage", option);
    (void)SyncImagesSettings(current().settings, picked);
    AppendImageToList(&current().images, picked);
    return taken;
}

bool ConvertRun::run(const ImageInfo *settings, char **metadata, Image **output)
{
    mLevels[0].settings = CloneImageInfo(settings);
    mLevels[0].images = NewImageList();

    int index = 1;
    while (index < mCount - 1) {
        const char *element = mArguments[index];
        if (std::strcmp(element, "(") == 0) {
            fire(index, mPending);
            if (!openLevel(element))
                return false;
        } else if (std::strcmp(element, ")") == 0) {
            fire(index, true);
            if (!closeLevel(element))
                return false;
        } else if (IsCommandOption(element) == MagickFalse) {
            fire(index, mPending);
            readImage(element);
        } else {
            mPending = current().images != nullptr;
            const int last = validate(index);
            if (last == kRefused)
                return false;
            if ((GetCommandOptionFlags(MagickCommandOptions, MagickFalse, element) & FireOptionFlag) != 0)
                fire(last, true);
            index = last;
        }
        ++index;
    }

    const char *outputName = mArguments[mCount - 1];
    if (mDepth > 0)
        return fail(OptionError, "UnbalancedParenthesis", outputName);
    if (index != mCount - 1)
        return fail(OptionError, "MissingAnImageFilename", outputName);
    fire(mCount - 2, true);
    Image *images = mLevels[0].images;
    if (!images)
        return fail(OptionError, "NoImagesDefined", outputName);
    InheritException(mException, &images->exception);
    (void)SyncImagesSettings(mLevels[0].settings, images);
    if (IsCommandOption(outputName) != MagickFalse || std::strcmp(outputName, " ") == 0)
        return fail(OptionError, "MissingAnImageFilename", outputName);

    if (gObserving.load() && gObserver.finalList)
        gObserver.finalList(gObserver.context, images);
    Image *result = CloneImage(images, 0, 0, MagickTrue, mException);
    if (result) {
        *output = result;
        mStatus = true;
    }
    if (metadata) {
        char *text = InterpretImageProperties(mLevels[0].settings, images, "%w,%h,%m");
        if (!text)
            return fail(ResourceLimitError, "MemoryAllocationFailed", std::strerror(errno));
        InheritException(mException, &images->exception);
        (void)ConcatenateString(metadata, text);
        text = DestroyString(text);
    }
    return mStatus;
}

} // namespace

bool ConvertImageOrvane(const ImageInfo *settings, int count, const char *const *arguments, char **metadata,
                        ExceptionInfo *exception, const Image *input, Image **output)
{
    if (IsEventLogging() != MagickFalse)
        (void)LogMagickEvent(TraceEvent, GetMagickModule(), "...");
    if (count == 2 && arguments[1][0] != '\0' &&
        (LocaleCompare(arguments[1] + 1, "version") == 0 ||
         LocaleCompare(arguments[1] + 1, "-version") == 0)) {
        ListMagickVersion(stdout);
        return true;
    }
    if (count < 3)
        return printConvertUsage();
    ConvertRun run(count, arguments, exception, input);
    return run.run(settings, metadata, output);
}

void setConvertObserver(const MagickConvertObserver *observer)
{
    gObserving.store(false);
    gObserver = observer ? *observer : MagickConvertObserver();
    gObserving.store(observer != nullptr);
}
