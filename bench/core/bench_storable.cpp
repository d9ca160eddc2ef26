// Writing and reading a tree of 5 000 storable elements against the bare DOM of the same content.
#include "core/Storable.h"

#include "BenchSupport.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kElements = 5000;
constexpr int kRuns = 15;

// A node with an attribute of each kind measured here. The attribute names in initFromNode and
// saveToNode have to match, or a value written by one is not found by the other. Child nodes are
// owned through the children list, not through QObject parents.
class BenchNode : public QObject, public Storable
{
    Q_OBJECT
public:
    // Deleting a child runs this destructor for its own list too, so freeing the root frees the
    // tree; a node may therefore stand in just one list.
    ~BenchNode() override { qDeleteAll(children); }

    void initFromNode(const QDomElement &element, SaveMode mode) override
    {
        pos = loadPointFromElement(element, QStringLiteral("pos"));
        size = loadSizeFromElement(element, QStringLiteral("size"));
        rect = loadRectFromElement(element, QStringLiteral("rect"));
        color = loadColorFromElement(element, QStringLiteral("color"), QColor());
        text = element.attribute(QStringLiteral("text"));
        initChildrenFromNode(element, mode);
    }

    void saveToNode(XmlElement &element, SaveMode mode) override
    {
        savePointToElement(element, pos, QStringLiteral("pos"));
        saveSizeToElement(element, size, QStringLiteral("size"));
        saveRectToElement(element, rect, QStringLiteral("rect"));
        saveColorToElement(element, color, QStringLiteral("color"));
        element.setAttribute(QStringLiteral("text"), text);
        for (BenchNode *child : std::as_const(children))
            saveToChildElement(child, element, mode);
    }

    // Returning true takes over the child: it joins the list and is deleted with it. A child of
    // another type is left to the base class.
    bool appendInitFromNodeStorableChild(Storable *child) override
    {
        if (auto *node = dynamic_cast<BenchNode *>(child)) {
            children.append(node);
            return true;
        }
        return Storable::appendInitFromNodeStorableChild(child);
    }

    QPointF pos;
    QSizeF size;
    QRectF rect;
    QColor color;
    QString text;
    QList<BenchNode *> children;
};

// 50 groups of 99 leaves under the root: 5 000 elements in all.
void fill(BenchNode &root)
{
    int n = 0;
    const auto setValues = [&n](BenchNode *node) {
        // The value uses the count before the increment and the text the count after it: the root
        // gets v = 0 and "text number 1".
        const double v = n++;
        node->pos = QPointF(v * 0.1, v / 3.0);
        node->size = QSizeF(210 + v / 7.0, 297.5);
        node->rect = QRectF(v * 0.25, -v / 9.0, 100 + v / 11.0, 50.125);
        // The product wraps at 32 bits and the remainder stays below 0xffffff, so the sum leaves
        // the alpha byte at 0xff. For v = 1 the remainder is 0x377a4f and the colour 0xff377a4f.
        node->color = QColor::fromRgba(0xff000000u + uint(v) * 2654435761u % 0xffffffu);
        node->text = QStringLiteral("text number %1").arg(n);
    };
    setValues(&root);
    // Each pass adds a group and up to 99 leaves. The root has made n = 1, so 49 full passes reach
    // 4901; the last group then gets 98 leaves, where the inner check on n stops at 5000.
    while (n < kElements) {
        auto *group = new BenchNode;
        setValues(group);
        root.children.append(group);
        for (int i = 0; i < 99 && n < kElements; ++i) {
            auto *leaf = new BenchNode;
            setValues(leaf);
            group->children.append(leaf);
        }
    }
}

// The same tree as a bare DOM: texts formatted in place, no codecs, no clean-up pass.
void appendBare(QDomDocument &document, QDomElement &element, const BenchNode &node)
{
    // QString::number keeps six significant digits here, while the rectangle below asks for 16:
    // for v = 1 the y of pos becomes 0.333333 and that of rect -0.1111111111111111.
    element.setAttribute(
        QStringLiteral("pos"),
        QStringLiteral("QPointF(%1, %2)").arg(QString::number(node.pos.x()), QString::number(node.pos.y())));
    element.setAttribute(QStringLiteral("size"),
                         QStringLiteral("QSizeF(%1, %2)")
                             .arg(QString::number(node.size.width()), QString::number(node.size.height())));
    element.setAttribute(QStringLiteral("rect"), QStringLiteral("QRectF(%1, %2, %3, %4)")
                                                     .arg(QString::number(node.rect.x(), 'g', 16),
                                                          QString::number(node.rect.y(), 'g', 16),
                                                          QString::number(node.rect.width(), 'g', 16),
                                                          QString::number(node.rect.height(), 'g', 16)));
    element.setAttribute(QStringLiteral("color"), QString::number(node.color.rgba(), 16));
    element.setAttribute(QStringLiteral("text"), node.text);
    for (const BenchNode *child : node.children) {
        QDomElement childElement = document.createElement(QStringLiteral("BenchNode"));
        // QDomElement is a handle to shared data, so attributes and children set after the append
        // still land in the document.
        element.appendChild(childElement);
        appendBare(document, childElement, *child);
    }
}

QByteArray bareXml(const BenchNode &root)
{
    QDomDocument document(QStringLiteral("Storable"));
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"utf-8\"")));
    QDomElement element = document.createElement(QStringLiteral("BenchNode"));
    document.appendChild(element);
    appendBare(document, element, root);
    return document.toByteArray(4);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    Storable::registerClass<BenchNode>();
    BenchNode root;
    fill(root);

    // Written once before the timing, so that both read tasks have input from the start. The tasks
    // hold references: each timed write replaces data, and the reads parse the latest bytes.
    QByteArray data = root.toXmlData(Storable::File);
    QByteArray bare;
    const std::function<void()> work[] = {
        [&] { data = root.toXmlData(Storable::File); },
        [&] { bare = bareXml(root); },
        [&] {
            // The copy is built and destroyed inside the timed call, so the read time includes
            // freeing its nodes, as the baseline's includes freeing its document.
            BenchNode copy;
            if (!copy.initFromData(data, Storable::File))
                qFatal("bench_storable: the written data does not read back");
        },
        [&] {
            QDomDocument document;
            if (!document.setContent(data, false))
                qFatal("bench_storable: the written data does not parse");
        },
    };
    // Measured in turns, so that load from elsewhere falls on all four alike; the fastest run counts.
    double best[4] = {1e300, 1e300, 1e300, 1e300};
    for (int run = 0; run < kRuns; ++run) {
        for (int i = 0; i < 4; ++i)
            best[i] = std::min(best[i], bench::ms(work[i]));
    }
    const double write = best[0];
    const double writeBase = best[1];
    const double read = best[2];
    const double readBase = best[3];

    const double writeRatio = write / writeBase;
    const double readRatio = read / readBase;
    std::printf("bench_storable: %d elements, %lld bytes, fastest of %d runs\n", kElements,
                static_cast<long long>(data.size()), kRuns);
    std::printf("  write: toXmlData %.2f ms, bare DOM toByteArray(4) %.2f ms, ratio %.2f (bar 1.5)\n", write,
                writeBase, writeRatio);
    std::printf("  read:  initFromData %.2f ms, QDomDocument::setContent %.2f ms, ratio %.2f (bar 2.0)\n",
                read, readBase, readRatio);
    // Both ratios have to hold and the limits are inclusive: 30 ms against 20 ms gives 1.5 and
    // still passes a write. The same limits stand as text in the two lines printed above.
    const bool ok = writeRatio <= 1.5 && readRatio <= 2.0;
    std::printf("  %s\n", ok ? "within the bars" : "OVER A BAR");
    return ok ? 0 : 1;
}

#include "bench_storable.moc"
