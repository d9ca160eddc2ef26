// The side bar on the right of an editor page: a 3-px border line and a stack of two tabbed
// pages, the document page (My Photos, Details, Design) for the page overview and the single
// sheet, and the effect editor's page for the effect mode. The pages are made on the editor's
// first activation and then kept; every activation rebuilds their tab pages. The effect page's
// request to apply its effect comes out as `applyEffect`. Its width is the property
// "mCustomWidth", which the editor view animates during the preview transition.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class DocumentSideBarWidget;
class DrawingProjectWidget;
class EffectSideBarWidget;
class ImageItem;
class PixelWidget;
class QStackedWidget;
class ToolbarNavigationWidget;

class DrawingProjectWidgetSideBar : public StyleAbleWidget
{
    Q_OBJECT
    Q_PROPERTY(int mCustomWidth READ customWidth WRITE setCustomWidth)

public:
    static constexpr int kSideBarWidth = 310;

    // The editor page is owner and parent.
    explicit DrawingProjectWidgetSideBar(DrawingProjectWidget *editor);

    int customWidth() const { return width(); }
    void setCustomWidth(int width);

    // Makes the pages that do not exist yet (with their tab tool tips), then lets both build
    // their tab pages with My Photos active, the effect page first.
    void createPages();
    // The effect page in the effect mode (refreshed for the current image), else the document page.
    void updateCurrentPage();
    // Selects a tab (`DataTypes::ActivatedTab`: 0 Details, 1 My Photos, 2 Design) of the current
    // page; nothing when it is not a tabbed page. The tab bar announces only a change.
    void setActiveTab(int tab);
    // The current page's active tab; -1 without a tabbed page.
    int activeTab() const;
    // Hands the image box to the effect page; null clears it.
    void setEffectTarget(ImageItem *item);

    DrawingProjectWidget *editor() const { return mEditor.data(); }
    PixelWidget *borderLine() const { return mBorderLine; }
    QStackedWidget *stack() const { return mStack; }
    // Null until `createPages`.
    DocumentSideBarWidget *documentSideBar() const;
    EffectSideBarWidget *effectSideBar() const;
    // The stack's current page when it is a tabbed one; else null.
    ToolbarNavigationWidget *currentPage() const;

signals:
    void applyEffect();

private:
    QPointer<DrawingProjectWidget> mEditor;
    PixelWidget *mBorderLine = nullptr;
    QStackedWidget *mStack = nullptr;
    QPointer<DocumentSideBarWidget> mDocumentPage;
    QPointer<EffectSideBarWidget> mEffectPage;
};
