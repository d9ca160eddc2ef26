// The look at a file that an external program saved, when its timer runs out (digest, file
// information, header check), on a 120 MB TIFF. Baseline in the same run: fileMd5 of the file
// alone (bar: at most 1.1 times). Then the longest GUI-thread stall from the program's save until
// the image box holds the new picture (bar: 50 ms of busy time).
#include "EditCommandPage.h"
#include "ProjectFileFixtures.h"
#include "StallProbe.h"
#include "TestMain.h"

#include "core/PlatformServices.h"
#include "gui/ExternalEditSession.h"
#include "gui/ExternalEditorRegistry.h"
#include "util/Utilities.h"

#include <QFileSystemWatcher>
#include <QRandomGenerator>

#include <cstdio>
#include <thread>
#include <vector>

#include "BenchSupport.h"

namespace {

constexpr int kRuns = 7;

// An uncompressed TIFF of noise, 6400 x 6250 pixels of three bytes each (120 MB).
bool writeTiff(const QString &path)
{
    QImage image(6400, 6250, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(image.scanLine(y)), image.width());
    return image.save(path, "TIFF");
}

} // namespace

int main(int argc, char *argv[])
{
    velmora::test::prepareIsolatedProcess();
    velmora::test::applyProcessLimits();
    QApplication app(argc, argv);
    velmora::test::applyApplicationNames();
    velmora::test::registerApplicationClasses();

    QTemporaryDir dir;
    const QString tiff = dir.filePath(QStringLiteral("saved.tif"));
    if (!writeTiff(tiff)) {
        std::printf("FAIL: the TIFF could not be written\n");
        return 1;
    }
    const qint64 bytes = QFileInfo(tiff).size();
    (void)fileMd5(tiff); // warm the page cache

    std::vector<double> checkMs;
    std::vector<double> md5Ms;
    ExternalFileState state;
    QString digest;
    for (int i = 0; i < kRuns; ++i) {
        checkMs.push_back(bench::ms([&] { state = ExternalFileState::read(tiff); }));
        md5Ms.push_back(bench::ms([&] { digest = fileMd5(tiff); }));
    }
    const double check = bench::median(checkMs);
    const double md5 = bench::median(md5Ms);
    const double ratio = check / md5;
    std::printf(
        "file of %.1f MB: the timeout's check %.1f ms, fileMd5 alone %.1f ms (median of %d); ratio %.3f "
        "(bar 1.1)\n",
        bytes / 1e6, check, md5, kRuns, ratio);
    const bool checkOk = state.isImage && state.contentHash == digest && ratio <= 1.1;

    // The whole way through the edit command handler: a box opened in a program that does
    // nothing, the TIFF written over its file on a thread of its own as the program would.
    qint64 busy = -1;
    qint64 gap = -1;
    bool taken = false;
    {
        velmora::test::EditCommandPage page;
        auto *box = page.editor.addBox<ImageItem>(QStringLiteral("photo"), QRectF(20, 20, 160, 120));
        const QByteArray original = velmora::test::pngBytes(QSize(64, 48), Qt::red);
        page.givePhoto(box, page.project().imageManager()->registerImageData(original, 0, QString()),
                       QSize(64, 48));
        page.select({box});
        ExternalApplicationList programs;
        const ExternalApplication idle = addExternalApplication(programs, QStringLiteral("/bin/true"), false);
        velmora::test::EditCommandPage::handler()->openInExternalEditor(idle);
        const QStringList files = velmora::test::EditCommandPage::handler()->externalFileWatcher()->files();
        QFile source(tiff);
        if (files.size() == 1 && source.open(QIODevice::ReadOnly)) {
            const QByteArray saved = source.readAll();
            const QString expected = md5Hex(saved);
            velmora::test::StallProbe probe;
            probe.start();
            std::thread writer([&saved, target = files.constFirst()] {
                QFile file(target);
                if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                    file.write(saved);
            });
            taken = QTest::qWaitFor([&] { return box->externalImageHash() == expected; }, 60000);
            probe.stop();
            writer.join();
            busy = probe.longestBusyMs();
            gap = probe.longestGapMs();
        }
        ExternalEditorRegistry::instance()->resetForTesting();
    }
    std::printf("save to picture taken back: %s; longest GUI-thread stall %lld ms busy, %lld ms wall clock "
                "(bar 50 ms busy)\n",
                taken ? "yes" : "no", busy, gap);
    const bool ok = checkOk && taken && busy >= 0 && busy <= 50;
    std::printf("%s\n", ok ? "PASS" : "FAIL");
    return ok ? 0 : 1;
}
