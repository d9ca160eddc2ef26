// The application clipboard.
//
// Payloads under our format names can come from any program, so every reader is bounded: XML is
// parsed with Storable::parseDocument below MaximumXmlPayloadBytes, list counts are checked
// against the bytes that remain before anything is reserved, and an image record above
// DbFile::MaximumBlobBytes makes its list read as nothing.
#include "util/ApplicationClipboard.h"

#include "core/DbFile.h"
#include "core/Storable.h"
#include "core/XmlTree.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/ItemCollectors.h"
#include "model/ItemStyle.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "util/MimeTypes.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QGuiApplication>
#include <QIODevice>
#include <QMimeData>
#include <QThread>
#include <QtEndian>

#include <exception>
#include <functional>

struct ClipboardStaging
{
    ItemStyle *textStyle = nullptr;
    ItemStyle *imageStyle = nullptr;
    ImageEffectContainer imageEffects;
    QList<Sheet *> sheets;
    QList<Item *> items;
    QList<QPixmap> screenshots;
    QString text;
    QString html;
    QString applicationHtml;
    // Made together on demand during the commit; the QMimeData goes to the system clipboard.
    std::unique_ptr<QMimeData> mimeData;
    std::unique_ptr<ClipDescriptor> descriptor;
};

bool ClipDescriptor::operator==(const ClipDescriptor &other) const
{
    return documentId == other.documentId && productId == other.productId && pageCount == other.pageCount &&
           sheetCount == other.sheetCount && itemCount == other.itemCount && imageCount == other.imageCount &&
           allTextItems == other.allTextItems && allImageItems == other.allImageItems &&
           allEmbossingTextItems == other.allEmbossingTextItems;
}

namespace {

// The stream form of a QString or QByteArray is a 32-bit byte count (all bits set: null) and
// the data; of a list a 32-bit element count and the elements.
constexpr qsizetype kCountBytes = 4;
constexpr quint32 kNullLength = 0xffffffffu;

// Bytes written by a stream on a write-only byte array, of the toolkit's default version.
QByteArray streamed(const std::function<void(QDataStream &)> &write)
{
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        write(stream);
    }
    return bytes;
}

qsizetype remainingBytes(const QDataStream &stream, const QByteArray &bytes)
{
    return bytes.size() - qsizetype(stream.device()->pos());
}

bool readBoundedByteArray(QDataStream &stream, const QByteArray &source, QByteArray &out, qint64 maximum)
{
    quint32 length = 0;
    stream >> length;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (length == kNullLength) {
        out = QByteArray();
        return true;
    }
    if (qint64(length) > maximum || qsizetype(length) > remainingBytes(stream, source))
        return false;
    out = QByteArray(qsizetype(length), Qt::Uninitialized);
    return stream.readRawData(out.data(), int(length)) == int(length);
}

// ---- the payloads

template <typename T> QByteArray xmlPayload(const QList<T *> &objects)
{
    XmlTree tree;
    const XmlElement root = Storable::createDocumentRoot(tree);
    for (T *object : objects)
        Storable::saveToChildElement(object, root, Storable::Clipboard);
    return tree.toByteArray(1);
}

QByteArray descriptorPayload(const ClipDescriptor &descriptor)
{
    return streamed([&](QDataStream &stream) {
        stream << descriptor.documentId << descriptor.productId << descriptor.pageCount
               << descriptor.sheetCount << descriptor.itemCount << descriptor.imageCount
               << descriptor.allTextItems << descriptor.allImageItems << descriptor.allEmbossingTextItems;
    });
}

ClipDescriptor readDescriptor(const QByteArray &bytes)
{
    ClipDescriptor descriptor;
    if (bytes.isEmpty())
        return descriptor;
    QDataStream stream(bytes);
    stream >> descriptor.documentId >> descriptor.productId >> descriptor.pageCount >>
        descriptor.sheetCount >> descriptor.itemCount >> descriptor.imageCount >> descriptor.allTextItems >>
        descriptor.allImageItems >> descriptor.allEmbossingTextItems;
    if (stream.status() != QDataStream::Ok)
        return ClipDescriptor();
    return descriptor;
}

// The records of the boxes that have an image, read one box at a time so that only the payload
// holds the bytes of every photo; `count` is the number of records. Empty without records.
QByteArray imageRecordsPayload(const Project &project, const QList<ImageItem *> &items, qint32 &count)
{
    count = 0;
    QByteArray bytes;
    {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // The count, known at the end, is written in its place then.
        stream << quint32(0);
        for (ImageItem *item : items) {
            for (const ImageDataEntry &record : project.imageDataForItems({item})) {
                stream << record.imageHash << record.uniqueImageId << record.data;
                ++count;
            }
        }
    }
    if (count == 0)
        return {};
    qToBigEndian(quint32(count), bytes.data());
    return bytes;
}

QList<ImageDataEntry> readImageRecords(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    // Each record takes at least its three counts.
    constexpr qsizetype kMinimumRecordBytes = 3 * kCountBytes;
    if (stream.status() != QDataStream::Ok ||
        count > quint64(remainingBytes(stream, bytes) / kMinimumRecordBytes))
        return {};
    QList<ImageDataEntry> records;
    records.reserve(qsizetype(count));
    for (quint32 i = 0; i < count; ++i) {
        ImageDataEntry record;
        stream >> record.imageHash >> record.uniqueImageId;
        if (stream.status() != QDataStream::Ok ||
            !readBoundedByteArray(stream, bytes, record.data, DbFile::MaximumBlobBytes))
            return {};
        records.append(std::move(record));
    }
    return records;
}

QByteArray screenshotsPayload(const QList<QPixmap> &screenshots)
{
    return streamed([&](QDataStream &stream) {
        stream << quint32(screenshots.size());
        for (const QPixmap &screenshot : screenshots)
            stream << screenshot;
    });
}

QList<QPixmap> readScreenshots(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QDataStream stream(bytes);
    quint32 count = 0;
    stream >> count;
    // A picture takes at least its 32-bit marker.
    if (stream.status() != QDataStream::Ok || count > quint64(remainingBytes(stream, bytes) / kCountBytes))
        return {};
    QList<QPixmap> screenshots;
    for (quint32 i = 0; i < count; ++i) {
        QPixmap screenshot;
        stream >> screenshot;
        if (stream.status() != QDataStream::Ok)
            return {};
        screenshots.append(screenshot);
    }
    return screenshots;
}

QByteArray stringPayload(const QString &text)
{
    return streamed([&](QDataStream &stream) { stream << text; });
}

QString readString(const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return {};
    QDataStream stream(bytes);
    QString text;
    stream >> text;
    return stream.status() == QDataStream::Ok ? text : QString();
}

// New objects of class T read from the elements below the document element, in order. Elements
// of other classes are skipped: the factory logs unknown names, `otherClassLine` (when given) is
// logged for the others, which are never read.
template <typename T> QList<T *> readObjects(const QByteArray &bytes, const char *otherClassLine)
{
    if (bytes.isEmpty() || bytes.size() > ApplicationClipboard::MaximumXmlPayloadBytes)
        return {};
    QDomDocument document;
    if (!Storable::parseDocument(bytes, &document))
        return {};
    QList<T *> objects;
    for (const QDomElement &element : Storable::childElements(document.documentElement())) {
        std::unique_ptr<Storable> object(Storable::createFromClassName(element.tagName()));
        if (!object)
            continue;
        T *kept = dynamic_cast<T *>(object.get());
        if (!kept) {
            if (otherClassLine)
                qDebug() << otherClassLine;
            continue;
        }
        object.release();
        kept->initFromNode(element, Storable::Clipboard);
        objects.append(kept);
    }
    return objects;
}

// The held form of a style: the style written under "root" in clipboard mode.
QDomDocument styleDocument(ItemStyle *style)
{
    XmlTree tree;
    Storable::saveToChildElement(style, Storable::createDocumentRoot(tree), Storable::Clipboard);
    return tree.toDomDocument();
}

ItemStyle *readStyle(const QDomDocument &document)
{
    const QDomElement element = document.documentElement().firstChildElement();
    if (element.isNull())
        return nullptr;
    std::unique_ptr<Storable> object(Storable::createFromClassName(element.tagName()));
    auto *style = dynamic_cast<ItemStyle *>(object.get());
    if (!style)
        return nullptr;
    object.release();
    style->initFromNode(element, Storable::Clipboard);
    return style;
}

void setPayload(QMimeData *data, const QString &format, const QByteArray &bytes)
{
    if (!bytes.isEmpty())
        data->setData(format, bytes);
}

QClipboard *systemClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                         : nullptr;
}

} // namespace

ApplicationClipboard::ApplicationClipboard() = default;

ApplicationClipboard::~ApplicationClipboard() = default;

ApplicationClipboard *ApplicationClipboard::instance()
{
    // Whichever thread asks first, the object belongs to the application's thread, and follows
    // the system clipboard from there.
    static ApplicationClipboard *clipboard = [] {
        auto *created = new ApplicationClipboard;
        QCoreApplication *application = QCoreApplication::instance();
        if (!application)
            return created;
        created->moveToThread(application->thread());
        const auto connectClipboard = [created] {
            if (QClipboard *system = systemClipboard())
                connect(system, SIGNAL(dataChanged()), created, SLOT(onQApplicationClipboardChanged()));
        };
        if (QThread::currentThread() == application->thread())
            connectClipboard();
        else
            QMetaObject::invokeMethod(created, connectClipboard, Qt::QueuedConnection);
        return created;
    }();
    return clipboard;
}

// ---- copying

bool ApplicationClipboard::ensureBegun(const char *signature) const
{
    if (mStaging)
        return true;
    qWarning() << "ApplicationClipboard::begin() was not called" << signature;
    return false;
}

void ApplicationClipboard::discardStaging()
{
    mStaging.reset();
}

void ApplicationClipboard::begin()
{
    if (mStaging) {
        qWarning() << "ApplicationClipboard clearing uncommited commit data";
        discardStaging();
    }
    mStaging = std::make_unique<ClipboardStaging>();
}

void ApplicationClipboard::setSheets(const QList<Sheet *> &sheets)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->sheets = sheets;
}

void ApplicationClipboard::setItems(const QList<Item *> &items, const QList<QPixmap> &screenshots)
{
    if (!ensureBegun(Q_FUNC_INFO))
        return;
    mStaging->items = items;
    mStaging->screenshots = screenshots;
}

void ApplicationClipboard::setText(const QString &text)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->text = text;
}

void ApplicationClipboard::setHtml(const QString &html)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->html = html;
}

void ApplicationClipboard::setApplicationHtml(const QString &html)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->applicationHtml = html;
}

void ApplicationClipboard::setTextStyle(ItemStyle *style)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->textStyle = style;
}

void ApplicationClipboard::setImageStyle(ItemStyle *style)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->imageStyle = style;
}

void ApplicationClipboard::setImageEffects(const ImageEffectContainer &effects)
{
    if (ensureBegun(Q_FUNC_INFO))
        mStaging->imageEffects = effects;
}

void ApplicationClipboard::commit()
{
    if (!ensureBegun(Q_FUNC_INFO))
        return;
    try {
        commitStaged();
    } catch (const std::exception &exception) {
        qCritical() << "Can not perform clipboard action due to a thrown exception:" << exception.what();
    }
    // An unpublished QMimeData goes with the staging record.
    discardStaging();
}

void ApplicationClipboard::commitStaged()
{
    ClipboardStaging &staged = *mStaging;
    const auto makeMimeData = [&staged] {
        if (staged.mimeData)
            return;
        staged.mimeData = std::make_unique<QMimeData>();
        staged.descriptor = std::make_unique<ClipDescriptor>();
    };

    bool styleChanged = false;
    if (staged.textStyle) {
        mTextStyleDocument = styleDocument(staged.textStyle);
        styleChanged = true;
    }
    if (staged.imageStyle) {
        mImageStyleDocument = styleDocument(staged.imageStyle);
        mImageEffects = staged.imageEffects;
        styleChanged = true;
    }

    QList<ImageItem *> imageItems;
    if (!staged.sheets.isEmpty()) {
        makeMimeData();
        ClipDescriptor &descriptor = *staged.descriptor;
        for (Sheet *sheet : std::as_const(staged.sheets)) {
            for (Item *item : sheet->itemsOfClass(QString())) {
                if (auto *image = qobject_cast<ImageItem *>(item))
                    imageItems.append(image);
            }
            if (descriptor.documentId.isEmpty()) {
                if (const Project *project = sheet->project()) {
                    descriptor.documentId = project->documentId();
                    descriptor.productId = project->product() ? project->product()->productId() : QString();
                }
            }
            ++descriptor.sheetCount;
            descriptor.pageCount += sheet->pageCount();
        }
        setPayload(staged.mimeData.get(), mimeTypeCopySheet(), xmlPayload(staged.sheets));
    }

    if (!staged.items.isEmpty()) {
        makeMimeData();
        ClipDescriptor &descriptor = *staged.descriptor;
        QString firstClassName;
        bool sameClass = true;
        for (Item *item : std::as_const(staged.items)) {
            // The photos of boxes inside a copied group travel with it as well.
            collectImageBoxes(item, imageItems);
            const QString className = item->className();
            if (descriptor.itemCount == 0)
                firstClassName = className;
            else if (className != firstClassName)
                sameClass = false;
            ++descriptor.itemCount;
        }
        if (sameClass) {
            descriptor.allImageItems = firstClassName == QLatin1String("ImageItem");
            descriptor.allTextItems = firstClassName == QLatin1String("TextItem");
            descriptor.allEmbossingTextItems = firstClassName == QLatin1String("EmbossingTextItem");
        }
        setPayload(staged.mimeData.get(), mimeTypeCopyItem(), xmlPayload(staged.items));
        if (staged.screenshots.size() == staged.items.size())
            setPayload(staged.mimeData.get(), mimeTypeCopyItemScreenshot(),
                       screenshotsPayload(staged.screenshots));
    }

    if (!imageItems.isEmpty()) {
        makeMimeData();
        if (const Project *project = imageItems.constFirst()->project()) {
            setPayload(staged.mimeData.get(), mimeTypeCopyImageData(),
                       imageRecordsPayload(*project, imageItems, staged.descriptor->imageCount));
        }
    }

    if (staged.descriptor)
        setPayload(staged.mimeData.get(), mimeTypeCopyClipData(), descriptorPayload(*staged.descriptor));
    if (!staged.text.isEmpty()) {
        makeMimeData();
        staged.mimeData->setText(staged.text);
    }
    if (!staged.html.isEmpty()) {
        makeMimeData();
        staged.mimeData->setHtml(staged.html);
    }
    if (!staged.applicationHtml.isEmpty()) {
        makeMimeData();
        setPayload(staged.mimeData.get(), mimeTypeCopyApplicationHtml(),
                   stringPayload(staged.applicationHtml));
    }

    if (staged.mimeData) {
        // The clipboard owns the data; the change comes back through onQApplicationClipboardChanged.
        if (QClipboard *system = systemClipboard())
            system->setMimeData(staged.mimeData.release(), QClipboard::Clipboard);
    } else if (styleChanged) {
        emit clipboardChanged();
    }
}

// ---- reading

void ApplicationClipboard::updateFromSystemClipboard()
{
    ++mUpdateCount;
    mContentFlags = {};
    mDescriptor.clear();
    const QClipboard *system = systemClipboard();
    mMimeData = system ? system->mimeData(QClipboard::Clipboard) : nullptr;
    if (!mMimeData)
        return;

    mDescriptor = readDescriptor(payload(mimeTypeCopyClipData()));
    ContentFlags flags;
    flags.setFlag(HasText, mMimeData->hasText());
    flags.setFlag(HasHtml, mMimeData->hasHtml());
    flags.setFlag(HasUrls, mMimeData->hasUrls());
    flags.setFlag(HasApplicationHtml, !readString(payload(mimeTypeCopyApplicationHtml())).isEmpty());
    flags.setFlag(HasItems, mDescriptor.itemCount > 0);
    flags.setFlag(HasSheets, mDescriptor.sheetCount > 0);
    flags.setFlag(HasSingleImageItem, mDescriptor.itemCount == 1 && mDescriptor.allImageItems);
    flags.setFlag(HasSingleTextItem, mDescriptor.itemCount == 1 && mDescriptor.allTextItems);
    flags.setFlag(HasSingleImageData, mDescriptor.imageCount == 1);
    // The text format is the text style; it has no test of its own.
    flags.setFlag(HasTextStyle, mTextStyleDocument.hasChildNodes());
    flags.setFlag(HasTextFormat, mTextStyleDocument.hasChildNodes());
    flags.setFlag(HasImageStyle, mImageStyleDocument.hasChildNodes());
    flags.setFlag(HasImageEffects, !mImageEffects.effects().isEmpty());
    mContentFlags = flags;
}

QByteArray ApplicationClipboard::payload(const QString &format) const
{
    if (!mMimeData || !mMimeData->hasFormat(format))
        return {};
    return mMimeData->data(format);
}

QString ApplicationClipboard::text() const
{
    return mContentFlags.testFlag(HasText) && mMimeData ? mMimeData->text() : QString();
}

QString ApplicationClipboard::html() const
{
    return mContentFlags.testFlag(HasHtml) && mMimeData ? mMimeData->html() : QString();
}

QList<Sheet *> ApplicationClipboard::sheets() const
{
    if (!mContentFlags.testFlag(HasSheets))
        return {};
    return readObjects<Sheet>(payload(mimeTypeCopySheet()), "can not cast to sheet!!");
}

QList<Item *> ApplicationClipboard::items() const
{
    if (!mContentFlags.testFlag(HasItems))
        return {};
    return readObjects<Item>(payload(mimeTypeCopyItem()), nullptr);
}

QList<ImageDataEntry> ApplicationClipboard::imageDataRecords() const
{
    if (mDescriptor.imageCount == 0)
        return {};
    return readImageRecords(payload(mimeTypeCopyImageData()));
}

QList<QPixmap> ApplicationClipboard::itemScreenshots() const
{
    if (!mContentFlags.testFlag(HasItems))
        return {};
    return readScreenshots(payload(mimeTypeCopyItemScreenshot()));
}

QString ApplicationClipboard::applicationHtml() const
{
    if (!mContentFlags.testFlag(HasApplicationHtml))
        return {};
    return readString(payload(mimeTypeCopyApplicationHtml()));
}

ItemStyle *ApplicationClipboard::textStyle() const
{
    return mContentFlags.testFlag(HasTextStyle) ? readStyle(mTextStyleDocument) : nullptr;
}

ItemStyle *ApplicationClipboard::imageStyle() const
{
    return mContentFlags.testFlag(HasImageStyle) ? readStyle(mImageStyleDocument) : nullptr;
}

ImageEffectContainer ApplicationClipboard::imageEffects() const
{
    return mImageEffects;
}

void ApplicationClipboard::onQApplicationClipboardChanged()
{
    emit clipboardChanged();
}

// ---- animation

void ApplicationClipboard::setAnimating(const void *holder, bool animating)
{
    if (animating)
        mAnimationHolders.insert(holder);
    else
        mAnimationHolders.remove(holder);
    const bool any = !mAnimationHolders.isEmpty();
    if (mAnimating.exchange(any) != any)
        emit animationChanged(any);
}

bool ApplicationClipboard::holdsAnimationShare(const void *holder) const
{
    return mAnimationHolders.contains(holder);
}
