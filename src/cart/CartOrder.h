// The application's cart: the entries waiting to be uploaded and ordered, and what the shop told
// about its online cart. It keeps itself in one XML file in the cart folder ("<fileId>.cart"),
// written whole after each change it makes; the cart folder also holds the entries' order files
// and thumbnails. Reached through CartManager::instance.
//
// The cart file comes from disk and is read as outside input: bounded in size, parsed with the
// document checks, and a file that cannot be read is renamed aside ("<name>.damaged") instead of
// being overwritten. Removing an entry deletes only regular files directly in the cart folder.
#pragma once

#include "core/Storable.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class CartItem;
class QFile;
class QSaveFile;
struct PdfRenderInfo;

class CartOrder : public QObject, public Storable
{
    Q_OBJECT

public:
    // Cart files above this size are not read.
    static constexpr qint64 MaximumCartFileBytes = 32 * 1024 * 1024;

    // Loads the first cart file of the cart folder (name order ignoring case), or starts an empty
    // cart under a new file id. The checkout state starts at 0 whatever the file held.
    explicit CartOrder(QObject *parent = nullptr);
    // The element form alone: an empty cart with a new file id that reads no file (the model class
    // factory's form).
    static CartOrder *createWithoutCartFile();
    // Destroys the entries still held.
    ~CartOrder() override;

    // Plain setters, in field order; none emits or saves.
    virtual void setFileId(const QString &fileId);
    virtual void setCartId(const QString &cartId);
    virtual void setItems(const QList<CartItem *> &items);
    virtual void setCheckoutState(int state);
    virtual void setShopURL(const QString &url);
    virtual void setOrdered(bool ordered);

    QString fileId() const { return mFileId; }
    QString cartId() const { return mCartId; }
    QList<CartItem *> items() const { return mItems; }
    int checkoutState() const { return mCheckoutState; }
    QString shopURL() const { return mShopURL; }
    bool ordered() const { return mOrdered; }

    // <cart folder>/<fileId>.cart
    QString cartFilePath() const;
    // Writes the cart file through a temporary file renamed into place; on failure the previous
    // file stays as it was and a warning box names the cart folder. True when written.
    bool save();

    // Makes a new entry of a finished order job (the job's name is the entry's id and the base
    // name of its files), appends it, saves and emits itemCountChanged.
    void addProject(const PdfRenderInfo &info);
    // Takes every occurrence of the entry out of the cart, saves when asked, deletes the entry's
    // thumbnail and files, emits quantityChanged and itemCountChanged. The entry is deleted later
    // (deleteLater), once the views that show it have been rebuilt.
    void removeItem(CartItem *item, bool save);
    // removeItem (with saving) for each entry.
    void removeAllItems();
    // The sum of the entries' totals in the current currency.
    double totalAmount(bool forceLocal) const;

    // One statistic of an entry: key, ";" and value.
    static QString statisticEntry(const QString &key, const QString &value);
    static QString statisticEntry(const QString &key, int value);

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    // Tests: replaces opening the cart file for reading (false: it cannot be opened) and writing
    // its bytes into the temporary file (false: the write failed). Empty functions restore both.
    using Opener = std::function<bool(QFile &file)>;
    static void setOpenerForTesting(Opener opener);
    using Writer = std::function<bool(QSaveFile &file, const QByteArray &data)>;
    static void setWriterForTesting(Writer writer);

signals:
    void itemCountChanged(int count);
    void quantityChanged();
    void currentProductPriceChanged(QString price);

private:
    struct NoCartFile
    {
    };
    explicit CartOrder(NoCartFile);

    void load();
    // Moves an unreadable cart file out of the way and starts the empty cart under a new id.
    void setAside(const QString &path, const QString &reason);
    void clearItems();
    // Deletes one file of an entry: only a regular file directly in the cart folder.
    static void removeEntryFile(const QString &path);

    QString mFileId;
    QString mCartId;
    QList<CartItem *> mItems;
    int mCheckoutState = 0;
    QString mShopURL;
    bool mOrdered = false;
};
