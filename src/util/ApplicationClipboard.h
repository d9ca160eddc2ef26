// The application clipboard: the one place where the application copies and pastes its own
// content. A copy stages sheets, items with screenshots, texts, a text style and an image style
// with image effects between begin() and commit(); the commit puts the sheets, items, their
// photos and the texts into one QMimeData on the system clipboard (where other programs find
// text and HTML and a second instance finds everything) and keeps the styles and effects in the
// process. Readers call updateFromSystemClipboard() and then look at the flags and getters.
//
// It also carries the application-wide flag that is set while an editor view animates; image
// work that is not needed during an animation reads it. Every view holds a share of its own, so
// that one view ending its animation leaves another's running one alone.
#pragma once

#include "model/ImageEffects/ImageEffectContainer.h"

#include <QDomDocument>
#include <QFlags>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>

struct ImageDataEntry;
class Item;
class ItemStyle;
class QMimeData;
class Sheet;

// What a copy holds, so that a reader need not parse it: published with every copy of sheets or
// items. `documentId` and `productId` are those of the first copied sheet's project.
struct ClipDescriptor
{
    QString documentId;
    QString productId;
    qint32 pageCount = 0;
    qint32 sheetCount = 0;
    qint32 itemCount = 0;
    qint32 imageCount = 0;
    // Every copied item has exactly the class name "TextItem", "ImageItem", "EmbossingTextItem".
    bool allTextItems = false;
    bool allImageItems = false;
    bool allEmbossingTextItems = false;

    void clear() { *this = ClipDescriptor(); }
    bool operator==(const ClipDescriptor &other) const;
    bool operator!=(const ClipDescriptor &other) const { return !(*this == other); }
};

// What a copy has staged between begin() and commit(); defined with the clipboard.
struct ClipboardStaging;

class ApplicationClipboard : public QObject
{
    Q_OBJECT

public:
    enum ContentFlag : quint32
    {
        HasText = 0x1,
        HasHtml = 0x2,
        HasUrls = 0x4,
        HasItems = 0x8,
        HasSheets = 0x10,
        HasSingleImageItem = 0x20,
        HasSingleTextItem = 0x40,
        HasSingleImageData = 0x80,
        HasTextStyle = 0x100,
        HasTextFormat = 0x200,
        HasImageStyle = 0x400,
        HasImageEffects = 0x800,
        HasApplicationHtml = 0x1000,
    };
    Q_DECLARE_FLAGS(ContentFlags, ContentFlag)
    Q_FLAG(ContentFlags)

    // Payloads read from the system clipboard are bounded: XML above this many bytes reads as
    // nothing (an image record above DbFile::MaximumBlobBytes makes its list read as nothing).
    static constexpr qint64 MaximumXmlPayloadBytes = qint64(256) * 1024 * 1024;

    // Created without parent on the first call; lives until the process ends.
    static ApplicationClipboard *instance();

    // ---- copying (GUI thread): begin(), any of the setters, commit(). Staged objects are live
    // model objects that must stay alive until the commit; each setter replaces its value.
    void begin();
    void setSheets(const QList<Sheet *> &sheets);
    // One screenshot per item, in item order; with another count no screenshots are published.
    void setItems(const QList<Item *> &items, const QList<QPixmap> &screenshots);
    void setText(const QString &text);
    void setHtml(const QString &html);
    void setApplicationHtml(const QString &html);
    void setTextStyle(ItemStyle *style);
    void setImageStyle(ItemStyle *style);
    // Taken over by the commit only together with an image style.
    void setImageEffects(const ImageEffectContainer &effects);
    // Keeps the staged styles; publishes sheets, items, photos and texts as one QMimeData (a
    // copy of styles alone leaves the system clipboard as it was and emits clipboardChanged).
    void commit();

    // ---- reading (GUI thread): update first, within the same command.
    void updateFromSystemClipboard();
    // Tests: how often `updateFromSystemClipboard` has run in this process.
    int updateCountForTesting() const { return mUpdateCount; }
    ContentFlags contentFlags() const { return mContentFlags; }
    ClipDescriptor descriptor() const { return mDescriptor; }
    QString text() const;
    QString html() const;
    // New objects read from the payloads; the caller owns them.
    QList<Sheet *> sheets() const;
    QList<Item *> items() const;
    QList<ImageDataEntry> imageDataRecords() const;
    QList<QPixmap> itemScreenshots() const;
    QString applicationHtml() const;
    // New styles read from the held documents; the caller owns them. Null without one.
    ItemStyle *textStyle() const;
    ItemStyle *imageStyle() const;
    ImageEffectContainer imageEffects() const;

    // ---- the animation flag; safe to read from any thread. True while any holder has a share.
    bool isAnimating() const { return mAnimating.load(); }
    // Takes (true) or gives back (false) the share of `holder` (GUI thread); taking it twice or
    // giving back none changes nothing. Emits animationChanged when the flag changes.
    void setAnimating(const void *holder, bool animating);
    // The share of the application itself (callers without a view of their own).
    void setAnimating(bool animating) { setAnimating(nullptr, animating); }
    bool holdsAnimationShare(const void *holder) const;

signals:
    void clipboardChanged();
    void animationChanged(bool animating);

private slots:
    void onQApplicationClipboardChanged();

private:
    ApplicationClipboard();
    ~ApplicationClipboard() override;

    // False, with a warning naming `signature`, when no staging record exists.
    bool ensureBegun(const char *signature) const;
    void discardStaging();
    // The staged steps of commit(); they may throw whatever the writers throw.
    void commitStaged();
    // The bytes of `format` on the clipboard at the last update; empty without.
    QByteArray payload(const QString &format) const;

    int mUpdateCount = 0;
    ContentFlags mContentFlags;
    QPointer<const QMimeData> mMimeData;
    ClipDescriptor mDescriptor;
    std::unique_ptr<ClipboardStaging> mStaging;
    QDomDocument mTextStyleDocument;
    QDomDocument mImageStyleDocument;
    ImageEffectContainer mImageEffects;
    std::atomic<bool> mAnimating{false};
    QSet<const void *> mAnimationHolders;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ApplicationClipboard::ContentFlags)
