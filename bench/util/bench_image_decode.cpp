// ImageHelper::readScaledImage on generated 4000 × 3000 photos against libjpeg-turbo's own
// scaled decode of the same bytes: one photo at a time from memory, then 200 files loaded
// through a LockedCache on a thread pool.
//
// The photos (JPEG quality 90, 4:2:0; smooth gradients, noise and hard edges; every fourth
// one tagged with orientation 6) are written once into the bench data folder and reused.
#include "util/ImageHelper.h"
#include "util/LockedCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QSaveFile>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include <jpeglib.h>

#include "BenchSupport.h"

namespace {

using bench::median;
using bench::statusKiB;

// These sizes also feed the memory bar in main. Photos already on disk are not checked against
// them, so a change here needs a new generator version as well.
constexpr int kWidth = 4000;
constexpr int kHeight = 3000;
constexpr int kSequentialPhotos = 20;
constexpr int kParallelPhotos = 200;
constexpr int kRuns = 5;
constexpr double kBar = 1.25;
// Stored next to the photos and compared on the next start. Change it with anything that alters
// the pictures, or the old files stay in use.
const char *const kGeneratorVersion = "photos-v1";

bool isRotated(int index)
{
    // Photos 1, 5, 9 and so on: 5 of the 20 sequential ones and 50 of the 200 parallel ones.
    return index % 4 == 1;
}

QString dataDir()
{
    return QStringLiteral(VELMORA_BENCH_DATA_DIR "/image_decode");
}

QString photoPath(int index)
{
    // Three digits with leading zeros, so photo 7 is photo_007.jpg.
    return dataDir() + QStringLiteral("/photo_%1.jpg").arg(index, 3, 10, QLatin1Char('0'));
}

// EXIF block with Orientation 6 (turn 90° clockwise to show).
QByteArray orientationSix()
{
    static const unsigned char exif[] = {'E',  'x',  'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                                         0x01, 0x12, 0,   3,   0, 0, 0,   1,   0, 6,  0, 0, 0, 0, 0, 0};
    // The size is passed explicitly because the block contains zero bytes, at which a plain C
    // string would end.
    return QByteArray(reinterpret_cast<const char *>(exif), int(sizeof(exif)));
}

// Builds one photo from its index alone. The same index always gives the same pixels, so the
// photos can be made in any order and on any thread.
QByteArray makePhoto(int index)
{
    // The shifts below can never leave a state of zero. The multiplier is odd, so the product is
    // zero only if index + 1 is a multiple of 2^32, which no photo index reaches.
    quint32 state = 0x9e3779b9u * quint32(index + 1);
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    const double phase = index * 0.77;

    // Smooth parts, precomputed per column, row and diagonal.
    std::vector<float> colWave(kWidth), rowWave(kHeight), diagWave(kWidth + kHeight);
    // Tables need 4000 + 3000 + 7000 sine calls per photo instead of three for each of 12 million
    // pixels.
    for (int x = 0; x < kWidth; ++x)
        colWave[x] = float(30 * std::sin(x * 0.003 + phase * 1.7));
    for (int y = 0; y < kHeight; ++y)
        rowWave[y] = float(40 * std::sin(y * 0.002 + phase));
    // Indexed by x + y, which is at most 3999 + 2999 = 6998, within the 7000 entries.
    for (int d = 0; d < kWidth + kHeight; ++d)
        diagWave[d] = float(60 * std::sin(d * 0.0015 + phase * 0.5));

    struct Box
    {
        int x0, y0, x1, y1;
        int r, g, b;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 6; ++i) {
        // The ranges keep each box inside the picture: x0 is at most 3399 and the width at most
        // 599, so x1 ends at 3998 or less; likewise y1 is at most 2499 + 499 = 2998.
        const int x0 = int(next() % (kWidth - 600));
        const int y0 = int(next() % (kHeight - 500));
        // A braced list is evaluated from left to right, so the random numbers are drawn in a
        // fixed order. Ordinary function arguments would not promise that, and the photos could
        // differ between compilers.
        boxes.push_back({x0, y0, x0 + 150 + int(next() % 450), y0 + 100 + int(next() % 400),
                         int(next() % 256), int(next() % 256), int(next() % 256)});
    }

    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    // The standard handler ends the process on a fatal libjpeg error, which is why the calls below
    // have no error branches. The handler object has to live as long as the compressor.
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    // With a null pointer and size 0, libjpeg allocates the output with malloc and enlarges it as
    // needed; the caller has to free it.
    jpeg_mem_dest(&c, &out, &outSize);
    c.image_width = kWidth;
    c.image_height = kHeight;
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    // Needs the input colour space set above and fills in the components, so quality and sampling
    // can only be changed after it.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 90, TRUE);
    c.comp_info[0].h_samp_factor = 2; // 4:2:0
    c.comp_info[0].v_samp_factor = 2;
    c.comp_info[1].h_samp_factor = c.comp_info[1].v_samp_factor = 1;
    c.comp_info[2].h_samp_factor = c.comp_info[2].v_samp_factor = 1;
    jpeg_start_compress(&c, TRUE);
    if (isRotated(index)) {
        const QByteArray exif = orientationSix();
        // Extra markers are accepted only between the start of compression and the first scanline.
        jpeg_write_marker(&c, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(exif.constData()),
                          unsigned(exif.size()));
    }

    std::vector<unsigned char> row(size_t(kWidth) * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float r = 60 + 120.0f * x / kWidth + rowWave[y];
            float g = 80 + 100.0f * y / kHeight + colWave[x];
            float b = 140 + diagWave[x + y];
            for (const Box &box : boxes) {
                // The right and lower edges are exclusive. Each box keeps 30% of what lies
                // beneath, so overlapping boxes blend in list order: red 100 under a box of red
                // 200 becomes 30 + 140 = 170.
                if (x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1) {
                    r = 0.3f * r + 0.7f * box.r;
                    g = 0.3f * g + 0.7f * box.g;
                    b = 0.3f * b + 0.7f * box.b;
                }
            }
            // Bands 40 steps of x + y wide alternate: 4320 / 40 = 108 is even and is darkened,
            // 4360 / 40 = 109 is odd and stays.
            if (x > 2500 && y > 1800 && ((x + y) / 40) % 2 == 0) { // stripes: more hard edges
                r *= 0.5f;
                g *= 0.5f;
                b *= 0.5f;
            }
            // Gives -8 to 8. The remainder becomes an int before the subtraction, since an
            // unsigned value would wrap below zero. All three channels share the value, so the
            // noise changes brightness rather than hue.
            const float noise = float(int(next() % 17) - 8);
            unsigned char *p = &row[size_t(x) * 3];
            // Clamped before the cast, because converting a float outside the range of unsigned
            // char is undefined.
            p[0] = (unsigned char)std::clamp(r + noise, 0.0f, 255.0f);
            p[1] = (unsigned char)std::clamp(g + noise, 0.0f, 255.0f);
            p[2] = (unsigned char)std::clamp(b + noise, 0.0f, 255.0f);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    // The pointer and size are final only after finishing. The array takes its own copy, so the
    // malloc block can be freed on the next line.
    const QByteArray bytes(reinterpret_cast<const char *>(out), int(outSize));
    free(out);
    jpeg_destroy_compress(&c);
    return bytes;
}

// Returns true once all photos of the current generator version are on disk. Any doubt, whether a
// missing marker, another version or one empty file, leads to writing the whole set again.
bool ensurePhotos()
{
    QDir().mkpath(dataDir());
    const QString marker = dataDir() + "/generator";
    QFile markerFile(marker);
    bool current = markerFile.open(QIODevice::ReadOnly) && markerFile.readAll() == kGeneratorVersion;
    markerFile.close();
    // A file that does not exist reports size 0, so this covers missing and empty photos; the loop
    // stops at the first one.
    for (int i = 0; current && i < kParallelPhotos; ++i)
        current = QFileInfo(photoPath(i)).size() > 0;
    if (current)
        return true;

    std::printf("writing %d photos into %s ...\n", kParallelPhotos, qPrintable(dataDir()));
    std::fflush(stdout);
    std::atomic<bool> ok{true};
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    for (int i = 0; i < kParallelPhotos; ++i) {
        // The index is copied because the loop moves on while the task waits. The flag is shared
        // by reference and stays valid since waitForDone comes before the function returns.
        pool.start([i, &ok] {
            // QSaveFile writes to a temporary file and renames it on commit, so an interrupted run
            // never leaves half a photo under the final name.
            QSaveFile file(photoPath(i));
            if (!file.open(QIODevice::WriteOnly) || file.write(makePhoto(i)) < 0 || !file.commit())
                ok = false;
        });
    }
    pool.waitForDone();
    QSaveFile out(marker);
    // The marker is committed last and only if every photo succeeded; after a failure or an abort
    // on a first run, the next start finds no valid marker and generates again.
    if (!ok || !out.open(QIODevice::WriteOnly) || out.write(kGeneratorVersion) < 0 || !out.commit())
        return false;
    return true;
}

// The stored-orientation size that a displayed size asks for.
QSize storedTarget(int index, const QSize &displayed)
{
    // For a turned photo, 225 x 300 on screen is 300 x 225 in the file.
    return isRotated(index) ? displayed.transposed() : displayed;
}

// libjpeg-turbo straight: the smallest M/8 scale whose output covers the stored target, slow
// integer DCT, BGRX output, every scanline read. Returns the output size.
QSize baselineDecode(const QByteArray &bytes, const QSize &target, std::vector<unsigned char> &buffer)
{
    jpeg_decompress_struct d{};
    jpeg_error_mgr err{};
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, reinterpret_cast<const unsigned char *>(bytes.constData()), (unsigned long)bytes.size());
    // Fills in the image size that the scale search needs and resets the decoding options, so
    // those are set after it and before decompression starts.
    jpeg_read_header(&d, TRUE);
    int m = 1;
    // Sizes round up as in libjpeg. For 300 x 225, m = 1 gives 500 x 375 and is enough; for 667 x
    // 500, that is too small and m = 2 gives 1000 x 750. At 8 the search stops at full size, even
    // if the target is larger.
    while (m < 8 && (int((d.image_width * m + 7) / 8) < target.width() ||
                     int((d.image_height * m + 7) / 8) < target.height()))
        ++m;
    d.scale_num = unsigned(m);
    d.scale_denom = 8;
    d.dct_method = JDCT_ISLOW;
    d.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&d);
    // The output size is known only once decompression has started.
    const size_t stride = size_t(d.output_width) * 4;
    buffer.resize(stride * d.output_height);
    // jpeg_read_scanlines advances output_scanline itself, which both moves the row pointer and
    // ends the loop.
    while (d.output_scanline < d.output_height) {
        JSAMPROW row = buffer.data() + stride * d.output_scanline;
        jpeg_read_scanlines(&d, &row, 1);
    }
    const QSize size(int(d.output_width), int(d.output_height));
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
    return size;
}

double cpuSeconds()
{
    // Counts the time of all threads in the process, so it can exceed the wall time: 8 s of CPU
    // within 1 s means eight busy cores.
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

// Makes the peak resident size start again from the current one.
void resetPeakRss()
{
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

struct ParallelRun
{
    double wallMs = 0;
    double cpuMs = 0;
    int builds = 0;
    qint64 thumbnailBytes = 0;
    // Stays -1 when memory was not measured; main accepts only growth of zero or more.
    long rssGrowthKiB = -1;
};

// Runs all photos through a new pool, ours with a new cache as well, so nothing decoded in an
// earlier round can shorten this one.
ParallelRun runParallel(bool ours, const QSize &displayed, bool measureMemory)
{
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    // The limit is 2^40 bytes, far above what the thumbnails need, so the cache has no reason to
    // evict during the run.
    LockedCache<QString, QImage> cache(qsizetype(1) << 40);
    std::atomic<int> builds{0};
    std::atomic<qint64> thumbnailBytes{0};

    // The peak is reset before the current size is read, so the growth computed at the end belongs
    // to this run.
    if (measureMemory)
        resetPeakRss();
    const long rssBefore = statusKiB("VmRSS:");
    const double cpuBefore = cpuSeconds();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < kParallelPhotos; ++i) {
        pool.start([&, i] {
            const QString path = photoPath(i);
            // a turned photo is asked for upright; the baseline decodes the stored orientation
            const QSize upright = isRotated(i) ? displayed.transposed() : displayed;
            // Ours gets the upright size and has to turn the picture itself; for the baseline the
            // size is swapped back to the stored orientation, which it never turns.
            const QSize target = ours ? upright : storedTarget(i, upright);
            if (ours) {
                LockedCache<QString, QImage>::ScopedClaim claim(cache, path);
                if (claim.found())
                    return;
                QFile file(path);
                // A file that cannot be opened leaves the build count short of 200, and main then
                // fails the run.
                if (!file.open(QIODevice::ReadOnly))
                    return;
                const QImage image = ImageHelper::readScaledImage(file.readAll(), target);
                ++builds;
                thumbnailBytes += image.sizeInBytes();
                // The cost is the image's size in bytes, the unit the cache limit is given in.
                claim.insert(image, image.sizeInBytes());
            } else {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    return;
                std::vector<unsigned char> buffer;
                // The pixels are dropped when the task ends; only the decoding work matters here.
                baselineDecode(file.readAll(), target, buffer);
                ++builds;
            }
        });
    }
    // Every task refers to local variables of this function, and the clocks may be read only when
    // all of them are done.
    pool.waitForDone();
    ParallelRun run;
    run.wallMs = timer.nsecsElapsed() / 1e6;
    run.cpuMs = (cpuSeconds() - cpuBefore) * 1000;
    run.builds = builds;
    run.thumbnailBytes = thumbnailBytes;
    if (measureMemory)
        run.rssGrowthKiB = statusKiB("VmHWM:") - rssBefore;
    return run;
}

} // namespace

int main(int argc, char *argv[])
{
    ImageHelper::applyImageAllocationLimit();
    QCoreApplication app(argc, argv);
    if (!ensurePhotos()) {
        std::printf("FAIL: the photos could not be written into %s\n", qPrintable(dataDir()));
        return 1;
    }

    // One photo at a time, from memory.
    const QSize targets[] = {QSize(300, 225), QSize(667, 500)};
    // Collected per photo and size, so one photo over the bar fails the run even when the medians
    // look good.
    bool sequentialOk = true;
    double worst[2] = {0, 0};
    std::vector<double> oursAll[2], baseAll[2];
    std::vector<unsigned char> buffer;
    std::printf(
        "photo  rotated    bytes | 300x225: ours ms  base ms  ratio | 667x500: ours ms  base ms  ratio\n");
    for (int i = 0; i < kSequentialPhotos; ++i) {
        QFile file(photoPath(i));
        if (!file.open(QIODevice::ReadOnly))
            return 1;
        // Read before the timers start, so disk access is part of neither figure.
        const QByteArray bytes = file.readAll();
        std::printf("%5d  %7s %8lld |", i, isRotated(i) ? "yes" : "no", (long long)bytes.size());
        for (int t = 0; t < 2; ++t) {
            // the displayed orientation: a turned photo is asked for upright
            const QSize displayed = isRotated(i) ? targets[t].transposed() : targets[t];
            const QSize stored = storedTarget(i, displayed);
            std::vector<double> ours, base;
            // Six pairs are run and five are kept.
            for (int run = 0; run < kRuns + 1; ++run) { // the first pair warms up
                QElapsedTimer timer;
                timer.start();
                const QImage image = ImageHelper::readScaledImage(bytes, displayed);
                const double oursMs = timer.nsecsElapsed() / 1e6;
                timer.restart();
                const QSize decoded = baselineDecode(bytes, stored, buffer);
                const double baseMs = timer.nsecsElapsed() / 1e6;
                // Ours has to match the displayed size exactly, while the baseline only has to
                // cover the target, for example 500 x 375 for 300 x 225. Our time therefore also
                // contains the final scaling and any turn.
                if (image.size() != displayed || decoded.width() < stored.width()) {
                    std::printf("\nFAIL: photo %d decoded to %dx%d\n", i, image.width(), image.height());
                    return 1;
                }
                if (run > 0) {
                    ours.push_back(oursMs);
                    base.push_back(baseMs);
                }
            }
            const double o = median(ours);
            const double b = median(base);
            oursAll[t].push_back(o);
            baseAll[t].push_back(b);
            worst[t] = std::max(worst[t], o / b);
            sequentialOk = sequentialOk && o / b <= kBar;
            std::printf("          %7.2f  %7.2f  %5.2f |", o, b, o / b);
        }
        std::printf("\n");
    }
    for (int t = 0; t < 2; ++t)
        std::printf("%dx%d: median ours %.2f ms, baseline %.2f ms; worst ratio %.2f (bar %.2f)\n",
                    targets[t].width(), targets[t].height(), median(oursAll[t]), median(baseAll[t]), worst[t],
                    kBar);

    // 200 files on a pool, each through a claim: file read, scaled read, insert.
    qint64 largestFile = 0;
    {
        QByteArray warm(1 << 20, Qt::Uninitialized);
        for (int i = 0; i < kParallelPhotos; ++i) {
            QFile file(photoPath(i));
            if (file.open(QIODevice::ReadOnly)) {
                largestFile = std::max(largestFile, file.size());
                // Reads each file to its end and discards the data, which leaves the files in the
                // page cache for the runs below.
                while (file.read(warm.data(), warm.size()) > 0) {
                }
            }
        }
    }
    const int threads = QThread::idealThreadCount();
    const QSize thumbnail(300, 225);
    // Only this run measures memory, before the baseline runs have touched the heap. Its times
    // count as the first of ours.
    ParallelRun first = runParallel(true, thumbnail, true);
    std::vector<double> oursWall{first.wallMs}, oursCpu{first.cpuMs}, baseWall, baseCpu;
    bool buildsOk = first.builds == kParallelPhotos;
    for (int round = 0; round < 3; ++round) {
        const ParallelRun base = runParallel(false, thumbnail, false);
        baseWall.push_back(base.wallMs);
        baseCpu.push_back(base.cpuMs);
        // Skipped in the last round: with the run above, both sides end up with three runs in
        // strict alternation.
        if (round < 2) {
            const ParallelRun again = runParallel(true, thumbnail, false);
            oursWall.push_back(again.wallMs);
            oursCpu.push_back(again.cpuMs);
            buildsOk = buildsOk && again.builds == kParallelPhotos;
        }
    }
    const double wallRatio = median(oursWall) / median(baseWall);
    // CPU time divided by wall time is the average number of busy cores: 8000 ms over 1000 ms
    // gives 8.
    const double busy = median(oursCpu) / median(oursWall);
    const double baseBusy = median(baseCpu) / median(baseWall);
    // All threads busy, or, where other work on the machine takes cores, as busy as the baseline.
    const double busyBar = std::min(0.8 * threads, 0.9 * baseBusy);
    // the scaled decode of the largest file: libjpeg's 1/8 output in 4 bytes per pixel
    const qint64 scaledDecode = qint64((kWidth + 7) / 8) * ((kHeight + 7) / 8) * 4;
    // Each thread may hold one file and one scaled decode at a time, while finished thumbnails all
    // stay in the cache; the sum is doubled for slack. With 8 threads, a 3 MB file, the 0.75 MB
    // decode and 54 MB of thumbnails this is 2 x (8 x 3.75 + 54) = 168 MB.
    const qint64 memoryBar = 2 * (qint64(threads) * (largestFile + scaledDecode) + first.thumbnailBytes);
    // Widened before multiplying. An unmeasured -1 becomes -1024 and fails the check for growth of
    // at least zero.
    const qint64 growth = qint64(first.rssGrowthKiB) * 1024;
    std::printf("parallel, %d photos on %d threads: ours %.0f ms wall, %.0f ms CPU (%.1f cores busy); "
                "baseline %.0f ms wall, %.0f ms CPU (%.1f cores busy); wall ratio %.2f (bar %.2f); "
                "busy bar %.1f (0.8 x the threads, or 0.9 x the baseline when other load takes cores); "
                "builds %d\n",
                kParallelPhotos, threads, median(oursWall), median(oursCpu), busy, median(baseWall),
                median(baseCpu), baseBusy, wallRatio, kBar, busyBar, first.builds);
    std::printf("peak resident growth %.1f MB (bar %.1f MB: largest file %.1f MB, thumbnails %.1f MB)\n",
                growth / 1048576.0, memoryBar / 1048576.0, largestFile / 1048576.0,
                first.thumbnailBytes / 1048576.0);

    // Speed alone is not enough: all photos must have been built in each of our runs, the threads
    // kept busy and the memory held below its bar.
    const bool ok =
        sequentialOk && buildsOk && wallRatio <= kBar && busy >= busyBar && growth >= 0 && growth < memoryBar;
    std::printf("%s\n", ok ? "PASS" : "FAIL: over a bar");
    return ok ? 0 : 1;
}
