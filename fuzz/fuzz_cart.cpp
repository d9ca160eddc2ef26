// Fuzz target of the cart file: the input is the XML of a cart file, read as the cart reads the
// file it finds in the cart folder (the document checks, then every entry against the built-in
// catalogue). Every entry that is kept must have a plain id, a product, an embossing count within
// its bound and order files directly in the cart folder; its prices and shop title are asked as the
// cart view asks them, and the cart must write a file that reads back with the same entries.
//
// "--write-seeds=<folder>" writes cart files made by the cart's own writer.
#include "FuzzSupport.h"

#include "cart/CartItem.h"
#include "cart/CartItemFile.h"
#include "cart/CartOrder.h"
#include "core/ApplicationFolders.h"
#include "model/Product.h"
#include "model/ProductManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace velmora::fuzz;

namespace {

QString g_cartFolder;

bool liesDirectlyInCartFolder(const QString &path)
{
    return QFileInfo(QDir::cleanPath(path)).absolutePath() == g_cartFolder;
}

quint64 askEntry(CartItem *item)
{
    checkBound(CartItem::isPlainItemId(item->itemId()), "a kept cart entry has a plain id");
    checkBound(item->product() != nullptr, "a kept cart entry has a catalogue product");
    checkBound(item->embossingCount() >= 0 && item->embossingCount() <= CartItem::MaximumEmbossingCount,
               "the embossing count of a cart entry lies within its bound");
    for (const QString &path : item->pdfFiles())
        checkBound(liesDirectlyInCartFolder(path), "the order files of a cart entry lie in the cart folder");
    for (const CartItemFile *file : item->files())
        checkBound(liesDirectlyInCartFolder(file->localPath()),
                   "the upload records of a cart entry name files in the cart folder");
    quint64 sum = quint64(item->shopTitle().size()) + quint64(item->unitPriceText(true).size());
    for (const bool forceLocal : {true, false}) {
        const double amount = item->totalPrice(forceLocal).value();
        sum += quint64(std::isfinite(amount));
    }
    for (const ProductAttributeKey key : item->product()->attributeKeys())
        sum += quint64(item->attributeValue(key).id().size());
    sum += quint64(item->contentPdfInfo().size) + quint64(item->coverPdfInfo().size);
    return sum;
}

void readCart(const QByteArray &bytes)
{
    std::unique_ptr<CartOrder> cart(CartOrder::createWithoutCartFile());
    if (!cart->initFromData(bytes, Storable::File))
        return;
    quint64 sum = 0;
    for (CartItem *item : cart->items())
        sum += askEntry(item);
    sum += quint64(std::isfinite(cart->totalAmount(true)));

    const QByteArray written = cart->toXmlData(Storable::File);
    checkBound(!written.isEmpty(), "a cart that was read can be written");
    std::unique_ptr<CartOrder> again(CartOrder::createWithoutCartFile());
    checkBound(again->initFromData(written, Storable::File), "a written cart file reads back");
    checkBound(again->items().size() == cart->items().size(), "a written cart file keeps its entries");
    consume(sum);
}

// Entries of catalogue products with the options and records the writer stores.
QList<QPair<QString, QByteArray>> seeds()
{
    QList<QPair<QString, QByteArray>> written;
    std::unique_ptr<CartOrder> cart(CartOrder::createWithoutCartFile());
    cart->setCartId(QStringLiteral("4711"));
    cart->setShopURL(QStringLiteral("https://127.0.0.1/cart"));
    QList<CartItem *> items;
    int index = 0;
    for (Product *product : ProductManager::instance()->products()) {
        if (index >= 4)
            break;
        auto *item = new CartItem;
        item->setCartOrder(cart.get());
        item->setItemId(QStringLiteral("entry%1").arg(index));
        item->setProduct(product);
        item->setPageCount(quint64(24 + 2 * index));
        item->setQuantity(quint64(1 + index));
        CartItem::Options options;
        for (const ProductAttributeKey key : product->attributeKeys())
            options.insert(key, product->defaultAttributeValue(key));
        item->setProductAttributes(options);
        item->setEmbossingCount(index);
        item->setTitle(QStringLiteral("Summer <2024>. {%1}").arg(index));
        item->setStatisticInfo({CartOrder::statisticEntry(QStringLiteral("images"), 12 * index)});
        item->updateFiles();
        items.append(item);
        ++index;
    }
    cart->setItems(items);
    // The process's own root is made anew for every run: the seed names a fixed one instead.
    QByteArray entries = cart->toXmlData(Storable::File);
    const QByteArray root = qgetenv("VELMORA_TEST_ROOT");
    if (!root.isEmpty())
        entries.replace(root, QByteArrayLiteral("/home/user/velmora"));
    written.append({QStringLiteral("entries.cart"), entries});
    written.append(
        {QStringLiteral("hostile-records.cart"),
         QByteArray(
             "<?xml version=\"1.0\" encoding=\"utf-8\"?><CartOrder checkoutState=\"x\" ordered=\"1\">"
             "<item itemId=\"../up\" product=\"x\"/><item itemId=\"ok1\" product=\"\" quantity=\"-3\"/>"
             "<item itemId=\"ok2\" quantity=\"99999999999999999999\" pageCount=\"1e9\" "
             "embossingCount=\"101\"><pdfFiles><string>/etc/passwd</string></pdfFiles>"
             "<CartFiles><CartFile localPath=\"/etc/passwd\" fileSize=\"-1\" baseName=\"../x\"/>"
             "</CartFiles><productAttributes><size id=\"nope\"/></productAttributes></item>"
             "<other/></CartOrder>\n")});
    cart->setItems({});
    qDeleteAll(items);
    return written;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_cart");
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->buildGroups();
    g_cartFolder = QDir::cleanPath(QFileInfo(cartDirectory()).absoluteFilePath());
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readCart(inputBytes(data, size));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
