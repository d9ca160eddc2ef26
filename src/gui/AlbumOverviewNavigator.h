// The root page of a document's photo browser, one per open document, made by the controller.
// So far the empty page: it hides its stack's title bar and relays `indexDoubleClicked`; the
// album list and the source chooser come with the photo browser.
#pragma once

#include "gui/NavigationPage.h"
#include "util/LinkInformation.h"

#include <QPointer>

class Document;
class NavigationWidget;

class AlbumOverviewNavigator : public NavigationPage
{
    Q_OBJECT

public:
    AlbumOverviewNavigator(Document *document, NavigationWidget *navigationWidget,
                           NavigationWidget *parentNavigationWidget, bool imagePickerMode);

    Document *document() const { return mDocument; }
    NavigationWidget *parentNavigation() const { return mParentNavigationWidget; }
    bool imagePickerMode() const { return mImagePickerMode; }

    QString title() const override { return QString(); }

signals:
    // A photo of one of the page's grids was double-clicked.
    void indexDoubleClicked(const LinkInformation &info);

private:
    Document *mDocument = nullptr;
    QPointer<NavigationWidget> mParentNavigationWidget;
    bool mImagePickerMode = false;
};
