// The convert recipes of the effect looks through the module's interpreter, against the same
// option windows handed straight to the library's option processing on copies of the same images
// (the work the interpreter does inside). Time and peak resident growth per recipe and image
// size; bars: at most 1.15 times the baseline's time and 1.2 times its peak growth.
#include "BenchSupport.h"

#include "model/ImageEffects/ImageEffect.h"
#include "util/MagickModule.h"

#include <Magick++.h>

#include <QCoreApplication>
#include <QImage>
#include <QList>
#include <QSize>

#include <cstdio>
#include <vector>

namespace {

// How the interpreter's windows meet its image lists, so that the baseline can hand them over in
// the same order to the same images.
enum class Shape
{
    // Every window at level 0 on a copy of the input.
    Single,
    // A copy of the input at level 0; two groups, each on a copy of its first image; then level 0.
    Blend,
    // A group on a copy of the input, which becomes level 0; then groups on a copy of level 0's
    // last image; then level 0.
    Groups,
};

// One command line and the shape its windows take. The shape is set by hand and must agree with
// the parentheses in the text, or the baseline rejects the windows or builds other images.
struct Recipe
{
    const char *name;
    const char *text;
    Shape shape;
};

// The text decides the shape: without parentheses it is Single; with input.jpg ahead of groups
// that clone image 0 it is Blend; with input.jpg inside the first group it is Groups. "%1" stands
// for the image size, which ConvertBench fills in.
const Recipe kRecipes[] = {
    {"Gotham",
     "convert input.jpg -modulate 120,10,100 -fill #222b6d -colorize 20 -gamma 0.5 -contrast -contrast "
     "output.jpg",
     Shape::Single},
    {"Greyscale", "convert input.jpg -channel RGBA -matte -colorspace gray output.jpg", Shape::Single},
    {"Lomo", "convert input.jpg -channel R -level 33% -channel G -level 33% output.jpg", Shape::Single},
    {"TiltShift",
     "convert ( input.jpg -gamma 0.75 -modulate 100,130 -contrast ) ( +clone -sparse-color Barycentric '0,0 "
     "black "
     "0,%h white' -function polynomial 4,-4,1 -level 0,50% ) -compose blur -set option:compose:args 5 "
     "-composite "
     "output.jpg",
     Shape::Groups},
    {"Kelvin",
     "convert ( input.jpg -auto-gamma -modulate 120,50,100 ) ( -size %1 -fill rgba(255,153,0,0.5) -draw "
     "'rectangle "
     "0,0 %1' ) -compose multiply output.jpg",
     Shape::Groups},
    {"Nashville blend 1",
     "convert input.jpg ( -clone 0 -fill #222b6d -colorize 100% ) ( -clone 0 -colorspace gray -negate ) "
     "-compose "
     "blend -define compose:args=100,0 -composite output.jpg",
     Shape::Blend},
    {"Nashville blend 2",
     "convert input.jpg ( -clone 0 -fill #f7daae -colorize 100% ) ( -clone 0 -colorspace gray  ) -compose "
     "blend "
     "-define compose:args=100,0 -composite output.jpg",
     Shape::Blend},
    {"Nashville", "convert input.jpg -contrast -modulate 100,150,100 -auto-gamma output.jpg", Shape::Single},
    {"Toaster blend",
     "convert input.jpg ( -clone 0 -fill #330000 -colorize 100% ) ( -clone 0 -colorspace gray -negate ) "
     "-compose "
     "blend -define compose:args=100,0 -composite output.jpg",
     Shape::Blend},
    {"Toaster", "convert input.jpg -modulate 150,80,100 -gamma 1.2 -contrast -contrast output.jpg",
     Shape::Single},
};

// One call of the observer: the parenthesis level and the option words handed over there. The
// words are deep copies, so they outlast the callback.
struct Window
{
    int level = 0;
    QList<QByteArray> elements;
};

// Hands images back to the module for deletion. unique_ptr does not call it for null, so a failed
// conversion needs no special case.
struct Deleter
{
    void operator()(Magick::Image *image) const { MagickModuleLoader::module()->deleteImage(image); }
};
using ImagePtr = std::unique_ptr<Magick::Image, Deleter>;

// Red grows with x and green with y, while blue is x XOR y in its low 8 bits, so neighbouring
// pixels differ. At width 1024, x = 512 gives a red of 512 * 255 / 1024 = 127.
QImage patternImage(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = qRgb((x * 255) / size.width(), (y * 255) / size.height(), (x ^ y) & 0xff);
    }
    return image;
}

// Returns all exported pixels, four bytes each, not a hash, so comparing two results is exact. An
// image of 6000 x 4000 takes 96,000,000 bytes.
QByteArray pixelDigest(const Magick::Image *image)
{
    const MagickModule *magick = MagickModuleLoader::module();
    size_t columns = 0;
    size_t rows = 0;
    magick->size(image, &columns, &rows, nullptr);
    QByteArray pixels(qsizetype(columns * rows * 4), 0);
    magick->exportPixels(image, columns, rows, pixels.data(), nullptr);
    return pixels;
}

class ConvertBench
{
public:
    // Keeps a reference to the recipe and a pointer to the input; both must outlive this object.
    ConvertBench(const Recipe &recipe, const QSize &size, const Magick::Image *input)
        : mRecipe(recipe), mInput(input)
    {
        QByteArray text(recipe.text);
        // Replaces each "%1", for example by "1024x768"; Kelvin has two of them.
        text.replace("%1", QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height()));
        mArguments = ImageEffect::recipeArguments(text);
        // mVector points into the strings of mArguments, so that list must not change from here
        // on.
        for (const QByteArray &argument : std::as_const(mArguments))
            mVector.push_back(argument.constData());
        // Ends the vector as in argv; the count given to the interpreter leaves this null out.
        mVector.push_back(nullptr);
    }

    // One run of the interpreter with the observer recording its windows.
    bool record()
    {
        MagickConvertObserver observer;
        observer.context = this;
        // A lambda without captures, so it can serve as a plain function pointer; the object comes
        // back through `context`.
        observer.window = [](void *context, int level, int count, const char *const *elements,
                             MagickCore::_Image *) {
            Window window;
            window.level = level;
            for (int i = 0; i < count; ++i)
                window.elements << QByteArray(elements[i]);
            static_cast<ConvertBench *>(context)->mWindows.push_back(window);
        };
        const MagickModule *magick = MagickModuleLoader::module();
        magick->setConvertObserverForTesting(&observer);
        ImagePtr result(interpret());
        // The observer is a local variable, so the module must let go of it before this function
        // returns. It also keeps the timed runs free of recording.
        magick->setConvertObserverForTesting(nullptr);
        if (!result)
            return false;
        // The reference for baselineMatches. Together with mWindows it makes record() the call
        // that has to come before any baseline run.
        mInterpreted = pixelDigest(result.get());
        return true;
    }

    // The caller takes over the returned image, which record() checks for null.
    Magick::Image *interpret() const
    {
        MagickConvertOutcome outcome;
        MagickModuleLoader::module()->convert(mInput, int(mArguments.size()), mVector.data(), &outcome,
                                              nullptr);
        return outcome.image;
    }

    // The windows on copies of the same images, in the interpreter's order. A window at level 1
    // that holds a "(" is the first of a group. Null when the windows do not fit the shape.
    Magick::Image *baseline() const
    {
        MagickCore::ExceptionInfo *exception = MagickCore::AcquireExceptionInfo();
        MagickCore::Image *input = const_cast<MagickCore::Image *>(mInput->constImage());
        auto copyOf = [&](MagickCore::Image *image) {
            // Sizes of 0 make a clone that shares the pixels until one side writes, and MagickTrue
            // leaves it outside the original's list. The input itself is therefore never altered.
            return MagickCore::CloneImage(image, 0, 0, MagickCore::MagickTrue, exception);
        };
        // Level 0's list; in the Groups shape the first group becomes it.
        MagickCore::Image *top = copyOf(input);
        // Null while no group is open, equal to `top` while the first group of the Groups shape
        // runs, and otherwise a list of its own.
        MagickCore::Image *group = nullptr;
        int groups = 0;
        bool fits =
            mRecipe.shape != Shape::Single ||
            std::all_of(mWindows.begin(), mWindows.end(), [](const Window &w) { return w.level == 0; });
        auto closeGroup = [&] {
            // A group that is `top` already sits in the list; appending it would link the list to
            // itself.
            if (group && group != top)
                MagickCore::AppendImageToList(&top, group);
            group = nullptr;
        };
        for (const Window &window : mWindows) {
            if (!fits)
                break;
            if (window.level == 0) {
                // The group's images must be in the level 0 list before an option such as
                // -composite works on that list.
                closeGroup();
                apply(window, &top, exception);
                continue;
            }
            if (window.level != 1) {
                fits = false;
                break;
            }
            // A later window of the same group has no "(" and goes on with the open `group`.
            if (window.elements.contains("(")) {
                closeGroup();
                // Blend copies the list's first image for both groups, as "-clone 0" does: the
                // list grows from the input to input, group 1, group 2. In Groups the first group
                // works on `top` directly, and the next one starts from the last image, as
                // "+clone" does.
                if (mRecipe.shape == Shape::Blend)
                    group = copyOf(top);
                else if (groups == 0)
                    group = top;
                else
                    group = copyOf(MagickCore::GetLastImageInList(top));
                ++groups;
            }
            // A level 1 window with no group open has no images to work on, so the windows do not
            // fit.
            if (!group) {
                fits = false;
                break;
            }
            if (group == top) {
                apply(window, &top, exception);
                // The options may replace the head of the list, so `group` has to follow `top` or
                // the next comparison would fail.
                group = top;
            } else {
                apply(window, &group, exception);
            }
        }
        // Takes in a group still open after the last window. It also runs when the windows do not
        // fit, so the group is freed along with `top`.
        closeGroup();
        Magick::Image *result = nullptr;
        // Copies the first image alone, before the whole list is destroyed.
        MagickCore::Image *first = fits && top ? copyOf(top) : nullptr;
        if (top)
            MagickCore::DestroyImageList(top);
        if (first)
            result = new Magick::Image(first);
        MagickCore::DestroyExceptionInfo(exception);
        return result;
    }

    // Needs a successful record() first. A null baseline counts as a mismatch.
    bool baselineMatches() const
    {
        ImagePtr result(baseline());
        return result && pixelDigest(result.get()) == mInterpreted;
    }

    size_t windowCount() const { return mWindows.size(); }

private:
    // Runs one window's options on the list; `images` is a pointer to the head because the library
    // may replace it. The settings are new for each window, so none carry over through them.
    // MagickTrue has list operators such as -composite run after the options that work on single
    // images.
    static void apply(const Window &window, MagickCore::Image **images, MagickCore::ExceptionInfo *exception)
    {
        std::vector<const char *> elements;
        for (const QByteArray &element : window.elements)
            elements.push_back(element.constData());
        MagickCore::ImageInfo *settings = MagickCore::AcquireImageInfo();
        MagickCore::MogrifyImages(settings, MagickCore::MagickTrue, int(elements.size()), elements.data(),
                                  images, exception);
        MagickCore::DestroyImageInfo(settings);
    }

    const Recipe &mRecipe;
    const Magick::Image *mInput;
    QList<QByteArray> mArguments;
    std::vector<const char *> mVector;
    std::vector<Window> mWindows;
    QByteArray mInterpreted;
};

// The times are kept for a median, while growth holds the largest value of the runs.
struct Measure
{
    std::vector<double> times;
    long growth = 0;
};

void measure(Measure &into, const std::function<Magick::Image *()> &run)
{
    // The peak is restarted before the resident size is read, so the difference covers this run
    // alone.
    bench::resetPeak();
    const long before = bench::statusKiB("VmRSS:");
    // Declared outside the timed lambda: the image lives until the peak has been read, and freeing
    // it is not part of the time.
    ImagePtr result;
    into.times.push_back(bench::ms([&] { result.reset(run()); }));
    const long peak = bench::statusKiB("VmHWM:");
    into.growth = std::max(into.growth, peak - before);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Line buffering shows each row as soon as it is done, even when the output goes to a pipe or
    // a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QCoreApplication::setApplicationName(QStringLiteral("Velmora"));
    const MagickModule *magick = MagickModuleLoader::module();
    if (!magick) {
        std::printf("convert_recipes: the ImageMagick module cannot be loaded\n");
        return 1;
    }
    bool allPass = true;
    const QSize sizes[] = {QSize(1024, 768), QSize(6000, 4000)};
    std::printf("convert_recipes: interpreter against the same windows on copies (median ms; peak resident "
                "growth MiB)\n");
    std::printf("%-18s %-10s %10s %10s %6s %9s %9s %6s\n", "recipe", "size", "interp", "baseline", "ratio",
                "interpMiB", "baseMiB", "ratio");
    for (const QSize &size : sizes) {
        const QImage pixels = patternImage(size);
        ImagePtr input(magick->newImage(nullptr));
        // The pixels go over as one block; that works because RGB32 rows take exactly width * 4
        // bytes, with no padding between them.
        if (!input || !magick->importPixels(input.get(), size_t(size.width()), size_t(size.height()),
                                            pixels.constBits(), false, nullptr)) {
            std::printf("convert_recipes: the input cannot be made\n");
            return 1;
        }
        // Odd counts, so the median is a true middle value: the second of 3 or the fifth of 9.
        const int runs = size.width() > 2000 ? 3 : 9;
        for (const Recipe &recipe : kRecipes) {
            ConvertBench run(recipe, size, input.get());
            // record() has to run first, since the baseline replays its windows. A recipe that
            // fails here is reported and skipped, and the others still run.
            if (!run.record() || !run.baselineMatches()) {
                std::printf("%-18s %-10s FAILED (%s)\n", recipe.name,
                            qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())),
                            run.windowCount() ? "the baseline differs" : "no image");
                allPass = false;
                continue;
            }
            Measure interpreted;
            Measure baseline;
            // Taking turns lets a slow phase of the machine fall on both sides alike.
            for (int i = 0; i < runs; ++i) {
                measure(interpreted, [&] { return run.interpret(); });
                measure(baseline, [&] { return run.baseline(); });
            }
            const double time = bench::median(interpreted.times);
            const double baseTime = bench::median(baseline.times);
            const double timeRatio = baseTime > 0 ? time / baseTime : 0;
            // Without any baseline growth there is nothing to divide by: 99 puts the recipe over
            // the bar when the interpreter grew, and 1 passes it when neither did.
            const double memoryRatio = baseline.growth > 0
                                           ? double(interpreted.growth) / double(baseline.growth)
                                           : (interpreted.growth > 0 ? 99 : 1);
            const bool pass = timeRatio <= 1.15 && memoryRatio <= 1.2;
            allPass = allPass && pass;
            std::printf("%-18s %-10s %10.1f %10.1f %6.3f %9.1f %9.1f %6.3f %s\n", recipe.name,
                        qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())), time,
                        baseTime, timeRatio, interpreted.growth / 1024.0, baseline.growth / 1024.0,
                        memoryRatio, pass ? "" : "OVER BAR");
        }
    }
    std::printf("convert_recipes: %s\n", allPass ? "all within the bars" : "SOME OVER THE BARS");
    return allPass ? 0 : 1;
}
