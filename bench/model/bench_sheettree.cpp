// A project of 100 sheets with 30 items each: the fan-out of one root change to every connected
// object against the same number of plain receivers, and writing and reading the sheets' XML
// against the bare DOM of the same bytes (time and peak memory).
#include "core/Storable.h"
#include "model/ImageItem.h"
#include "model/Layer.h"
#include "model/ModelClassFactory.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "model/TextItem.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchSupport.h"

namespace {

// Builds one project that all the measurements share. It first moves a single item to fire root
// changes and compares that with a plain signal sent to an equal number of empty slots. It then
// writes the sheets to bytes, and those bytes are the input of the later reads and DOM baselines,
// so the write has to come first. Memory peaks are taken last, in forked children that inherit the
// project and the bytes and send one number back through a pipe.
constexpr int kSheets = 100;
constexpr int kItemsPerSheet = 30;
constexpr int kRuns = 15;

// Stands in for the root in the baseline: one signal with an observer pointer, a key and two
// variants. As a Q_OBJECT class inside a .cpp file it needs the moc include at the end of the
// file.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void changed(PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                 const QVariant &newValue);
};

// The slot body is empty, so the baseline measures signal delivery and not work done by the
// receivers.
class Sink : public QObject
{
    Q_OBJECT
public slots:
    void onChanged(PropertyObserver *, PropertyKeyType, const QVariant &, const QVariant &) {}
};

// Sorts the samples and takes the one at index size / 2, which for an even count is the upper of
// the two middle ones. runs must be at least 1, since an empty list has no middle; with 1 the
// result is simply that single time.
double medianMs(const std::function<void()> &work, int runs = kRuns)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// Peak resident memory since the last reset, and the current one, in kB.
void resetPeak()
{
    // On Linux, writing 5 to this file sets the process's VmHWM back to its present resident size.
    // If the file cannot be opened, the peak is left as it was.
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

void buildProject(Project &project)
{
    for (int s = 0; s < kSheets; ++s) {
        auto *sheet = new Sheet;
        sheet->initialize(Sheet::DoublePage, QSizeF(420, 297), QRectF(3, 3, 414, 291));
        for (int i = 0; i < kItemsPerSheet; ++i) {
            // Places 0, 3, 6 and so on become texts, which makes 10 texts and 20 images per sheet.
            // The cast gives the conditional a common type, because the two item classes do not
            // convert to each other.
            Item *item = (i % 3 == 0) ? static_cast<Item *>(new TextItem) : new ImageItem;
            item->initialize(QPointF(1.5 * i, 2.25 * i), QSizeF(40, 30));
            sheet->contentLayer()->addItem(item);
        }
        project.addSheet(sheet);
    }
    project.connectToRoot();
}

// The tree belongs to the caller, so building the elements can be timed without turning them into
// bytes.
void writeSheets(Project &project, XmlTree &tree)
{
    const XmlElement root = Storable::createDocumentRoot(tree);
    for (Sheet *sheet : project.sheets())
        Storable::saveToChildElement(sheet, root, Storable::File);
}

// Read as project files are read: one child element of the document at a time.
void readSheets(const QByteArray &bytes, std::vector<std::unique_ptr<Sheet>> &sheets)
{
    // The first callback accepts every element offered, the second builds a sheet from it, and the
    // last does nothing. The finished sheets belong to the caller's vector.
    Storable::readDocumentInParts(
        bytes, [](const QDomElement &) { return true; },
        [&](const QDomElement &element) {
            auto sheet = std::make_unique<Sheet>();
            sheet->initFromNode(element, Storable::File);
            sheets.push_back(std::move(sheet));
        },
        [](const QDomElement &) {});
}

QByteArray sheetsXml(Project &project)
{
    XmlTree tree;
    writeSheets(project, tree);
    return tree.toByteArray(-1);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ModelClassFactory::registerClasses();

    Project project;
    buildProject(project);
    Item *probe = project.sheets().first()->contentLayer()->items().first();
    // Every sheet and every layer and item below it listens to the root.
    int receivers = 0;
    for (Sheet *sheet : project.sheets())
        receivers += 1 + int(sheet->itemsOfClass(QString()).size());

    Emitter emitter;
    std::vector<std::unique_ptr<Sink>> sinks;
    // The sinks are heap objects, so their addresses stay valid while the vector grows.
    for (int i = 0; i < receivers; ++i) {
        sinks.push_back(std::make_unique<Sink>());
        QObject::connect(&emitter, &Emitter::changed, sinks.back().get(), &Sink::onChanged);
    }

    // Interleaved runs, so that a busy machine slows both alike.
    project.suspendUndo();
    // Both sides advance this one counter, so setPos never gets the position it already has. The
    // first batch moves the item to x = 1 to 100, the plain emissions go on to 200, and the next
    // batch starts at 201.
    int step = 0;
    std::vector<double> fanOutTimes;
    std::vector<double> plainTimes;
    // Gives 60 samples a side. Each medianMs call does a single run of 100 changes, which is why
    // the report divides by 100.
    for (int run = 0; run < 4 * kRuns; ++run) {
        fanOutTimes.push_back(medianMs(
            [&] {
                for (int i = 0; i < 100; ++i)
                    probe->setPos(QPointF(++step, 1));
            },
            1));
        plainTimes.push_back(medianMs(
            [&] {
                for (int i = 0; i < 100; ++i) {
                    // The old and new values are wrapped in variants inside the timing, so the
                    // baseline pays for making them too.
                    const QVariant old(QPointF(step, 1));
                    ++step;
                    emit emitter.changed(probe, PropertyKey::pos, old, QVariant(QPointF(step, 1)));
                }
            },
            1));
    }
    project.resumeUndo();
    std::sort(fanOutTimes.begin(), fanOutTimes.end());
    std::sort(plainTimes.begin(), plainTimes.end());
    const double fanOut = fanOutTimes[fanOutTimes.size() / 2];
    const double plain = plainTimes[plainTimes.size() / 2];
    std::printf("root fan-out: %d receivers, one setPos %.4f ms, plain emission %.4f ms, ratio %.2f\n",
                receivers, fanOut / 100, plain / 100, fanOut / plain);

    QByteArray bytes;
    // bytes keeps the output of the last run and is what the reads below work on.
    const double write = medianMs([&] { bytes = sheetsXml(project); }, 5);
    // The sheets are destroyed inside the timed lambda, just as the DOM baseline destroys its
    // document.
    const double read = medianMs(
        [&] {
            std::vector<std::unique_ptr<Sheet>> sheets;
            readSheets(bytes, sheets);
        },
        5);
    const double domParse = medianMs(
        [&] {
            QDomDocument document;
            document.setContent(bytes);
        },
        5);
    QDomDocument parsed;
    parsed.setContent(bytes);
    const double domWrite = medianMs([&] { (void)parsed.toByteArray(-1); }, 5);

    // Peaks measured in child processes, so that memory freed by one phase is not reused by the
    // next.
    auto childPeakKb = [&](const std::function<void()> &work) {
        // The child sends its result as one long through this pipe. If no pipe can be made, the
        // result is -1.
        int channel[2];
        if (pipe(channel) != 0)
            return -1L;
        const pid_t child = fork();
        if (child == 0) {
            // The starting size is read before the work and taken off the peak afterwards: a start
            // of 60 000 kB and a peak of 90 000 kB give 30 000.
            const long start = bench::statusKiB("VmRSS:");
            resetPeak();
            work();
            const long used = bench::statusKiB("VmHWM:") - start;
            (void)!::write(channel[1], &used, sizeof used);
            // Leaves without running destructors or flushing stdio, so text the parent had
            // buffered before the fork is not printed a second time.
            _exit(0);
        }
        long used = -1;
        (void)!::read(channel[0], &used, sizeof used);
        waitpid(child, nullptr, 0);
        close(channel[0]);
        close(channel[1]);
        return used;
    };
    const long peak = childPeakKb([&] {
        std::vector<std::unique_ptr<Sheet>> sheets;
        readSheets(bytes, sheets);
    });
    const long domPeak = childPeakKb([&] {
        QDomDocument document;
        document.setContent(bytes);
    });
    // Zero because childPeakKb has already taken off the child's starting size; the subtractions
    // in the report leave the peaks unchanged.
    const long before = 0;
    const long domBefore = 0;
    // The same elements as in the full write but without the bytes, so the gap between the two
    // times is roughly the cost of serialising.
    const double saveOnly = medianMs(
        [&] {
            XmlTree tree;
            writeSheets(project, tree);
        },
        5);
    std::printf("of the write: building the elements %.1f ms\n", saveOnly);
    // Peaks are in kB and the XML size in bytes, hence the two conversions: 20 480 kB is 20.0 MB,
    // and against 5 242 880 bytes of XML it is 4.0 times.
    std::printf("sheet XML: %lld bytes; write %.1f ms (DOM %.1f ms, ratio %.2f); read %.1f ms (DOM %.1f ms, "
                "ratio %.2f); read peak %.1f MB above start (%.1f x the XML; the DOM alone %.1f MB)\n",
                qint64(bytes.size()), write, domWrite, write / domWrite, read, domParse, read / domParse,
                double(peak - before) / 1024.0, double(peak - before) * 1024.0 / double(bytes.size()),
                double(domPeak - domBefore) / 1024.0);
    return 0;
}

#include "bench_sheettree.moc"
