// The application controller: product links of the news screen and the broken-installation hint.
#include "gui/DocumentManager.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "gui/MainWindow.h"
#include "gui/NoMasterThemepackOverlayWidget.h"
#include "model/Product.h"
#include "model/ProductManager.h"
#include "model/Project.h"
#include "model/ThemePack.h"
#include "util/DataTypes.h"
#include "util/ThemePackManager.h"
#include "util/Utilities.h"

#include <QDebug>
#include <QUrl>

namespace {

const QString kNoMasterOverlayId = QStringLiteral("google-analytics");

} // namespace

// Disposes of a document that was not taken up by addDocument(). The path has to come from close()
// before the delete, because the DbFile is reached through the document. A file that is not
// temporary is neither closed nor removed here, and a null document is ignored.
void DocumentManager::discardUnregisteredDocument(Document *document)
{
    if (!document)
        return;
    DbFile *file = document->dbFile();
    const bool temporary = worksOnTemporaryFile(document);
    const QString path = file && temporary ? file->close() : QString();
    delete document;
    if (!path.isEmpty()) {
        removeFileIfExists(path);
        // SQLite names a rollback journal after the database file plus this suffix, so one left by
        // the temporary file goes with it.
        removeFileIfExists(path + QStringLiteral("-journal"));
    }
}

void DocumentManager::openCustomUrl(const QUrl &url)
{
    const QString target = url.toString()
                               .toLower()
                               .remove(QStringLiteral("tavi://"))
                               .toLower()
                               .remove(QStringLiteral("tavi-direct://"));
    const bool direct = url.scheme().toLower() == QLatin1String("tavi-direct");

    Project *created = nullptr;
    const QList<Product *> products = ProductManager::instance()->products();
    for (Product *product : products) {
        if (!product || target.isEmpty() || product->productId().toLower() != target)
            continue;
        const bool usesTemplate = product->useTemplate() && !themePackDesignerMode();
        const bool cards = product->marketingType() == QLatin1String("cards");
        const bool calendars = product->marketingType() == QLatin1String("calendars");
        // Template products other than cards and calendars are skipped for a plain tavi link
        // outside designer mode. If nothing else matches, created stays null and the link goes to
        // the main window below.
        if (!calendars && usesTemplate && !direct && !cards)
            continue;

        QString error;
        if (cards) {
            ThemePack *master = ThemePackManager::instance()->masterThemePack();
            if (!master) {
                showNoMasterThemepackHint();
                return;
            }
            // value(0) yields a null design when the master pack has none for this product, where
            // at(0) would be out of range.
            const QList<Project *> designs = master->projectsForProduct(product);
            created = Project::createForProduct(product, designs.value(0), false, product->pageCountDefault(),
                                                -1, nullptr, error);
        } else {
            created = Project::createEmpty(product, false, error);
        }
        if (created) {
            created->setupWithAttributes({});
            break;
        }
        // A failed creation does not end the search: a later product with the same id still gets
        // its turn.
        qDebug() << "can not create project" << error;
    }

    if (!created) {
        if (mMainWindow)
            mMainWindow->switchTAVILink(url);
        return;
    }
    if (!addDocument(created, false)) {
        // Refused (a theme pack stays open): nothing of the new project is kept.
        discardUnregisteredDocument(created);
        return;
    }
    if (!worksOnTemporaryFile(created))
        return;
    // A new project on a temporary file takes over the album links of the other open projects,
    // each link once.
    for (Project *other : std::as_const(mProjects)) {
        if (other == created)
            continue;
        for (const AlbumLink &album : other->albums()) {
            if (!created->albums().contains(album))
                created->addAlbum(album);
        }
    }
}

void DocumentManager::showNoMasterThemepackHint()
{
    if (!mMainWindow)
        return;
    OverlayOptions options;
    options.showCloseButton = true;
    options.closeOnClickOutside = false;
    options.fillOverlay = false;
    mMainWindow->showOverlay(new NoMasterThemepackOverlayWidget(mMainWindow), kNoMasterOverlayId, options);
    mShownOverlays.append(kNoMasterOverlayId);
    writeTestRecord();
}
