// The project functions panel.
#include "gui/ProjectFunctionsPropertyWidget.h"

#include "graphics/GraphicsScene.h"
#include "gui/ActionHandler.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/FlatImageButton.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/ProjectInformationWidget.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SvgImageButton.h"
#include "model/BookEndLeafSheet.h"
#include "model/MaterialCoverSheet.h"
#include "model/OrientationChangePayload.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// Builds a side bar section with a summary panel and a column of action buttons, and decides on
// each selection update which of the buttons are visible. The widgets are created once and stay
// for the panel's lifetime; only their visibility changes. Clicks leave through three routes: the
// document manager, the main window, or the project itself for an orientation change. The nested
// summary is a property panel too, so selection state and updates have to be passed on to it by
// hand. Editor, project and handler are fetched again for each use, since none of them is stored
// here.
const QString kPortrait = QStringLiteral("portrait");
const QString kLandscape = QStringLiteral("landscape");

} // namespace

ProjectFunctionsPropertyWidget::ProjectFunctionsPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Project Functions"), this);
    mSection->setCollapsible(true);
    setContainer(mSection);

    mInformation = new ProjectInformationWidget(mSection, this);
    mProductOptionsButton = new SvgImageButton(tr("Open Product Options"), this);
    mProductOptionsButton->setObjectName(QStringLiteral("ProjectPropertyWidgetOpenPOptionsButton"));
    mPreviewPdfButton = new FlatImageButton(tr("Create Preview PDF"), this);
    mExportImagesButton = new FlatImageButton(tr("Export Images"), this);
    mFormatChangeButton = new FlatImageButton(tr("Change Format"), this);
    mOrientationChangeButton = new FlatImageButton(tr("Change Format Orientation"), this);
    mApplyLayoutLabel = new QLabel(tr("Apply Layout:"), this);
    mDoublePagesButton = new FlatImageButton(tr("on all Double pages"), this);
    mLeftPagesButton = new FlatImageButton(tr("on all Left pages"), this);
    mRightPagesButton = new FlatImageButton(tr("on all Right pages"), this);

    // The casts give the braced list one element type; with the different pointer types the loop
    // could not deduce it. The order of the list is the order in which the widgets are added to
    // the section.
    for (QWidget *widget :
         {static_cast<QWidget *>(mInformation), static_cast<QWidget *>(mProductOptionsButton),
          static_cast<QWidget *>(mPreviewPdfButton), static_cast<QWidget *>(mExportImagesButton),
          static_cast<QWidget *>(mFormatChangeButton), static_cast<QWidget *>(mOrientationChangeButton),
          static_cast<QWidget *>(mApplyLayoutLabel), static_cast<QWidget *>(mDoublePagesButton),
          static_cast<QWidget *>(mLeftPagesButton), static_cast<QWidget *>(mRightPagesButton)})
        mSection->addWrappedWidget(widget);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);
}

ProjectFunctionsPropertyWidget::~ProjectFunctionsPropertyWidget() = default;

// The nested summary gets the state before the base class handles it for this panel.
void ProjectFunctionsPropertyWidget::setSelectionState(const EditorSelectionState &state)
{
    mInformation->setSelectionState(state);
    PropertyWidget::setSelectionState(state);
}

void ProjectFunctionsPropertyWidget::connectSignals()
{
    PropertyWidget::connectSignals();
    // The base call above runs each time, the button connections only once. Most of them are
    // lambdas, which Qt::UniqueConnection cannot recognise as duplicates, so without the flag a
    // second call would make one click create two PDFs.
    if (mButtonsConnected)
        return;
    mButtonsConnected = true;
    // The controller and its command handler are looked up at the time of the click.
    connect(mProductOptionsButton, &QPushButton::clicked, this,
            &ProjectFunctionsPropertyWidget::onProductOptionsClicked);
    connect(mPreviewPdfButton, &QPushButton::clicked, this,
            [] { DocumentManager::instance()->onCreatePreviewPdf(); });
    connect(mExportImagesButton, &QPushButton::clicked, this,
            [] { DocumentManager::instance()->onExportImages(); });
    connect(mFormatChangeButton, &QPushButton::clicked, this,
            [] { DocumentManager::instance()->onFormatChange(); });
    // Queued: the click ends before text editing is ended and the change starts.
    connect(mOrientationChangeButton, &QPushButton::clicked, this,
            &ProjectFunctionsPropertyWidget::startOrientationChange, Qt::QueuedConnection);
    connect(mDoublePagesButton, &QPushButton::clicked, this,
            [this] { onApplyLayoutClicked(DataTypes::FullPage); });
    connect(mLeftPagesButton, &QPushButton::clicked, this,
            [this] { onApplyLayoutClicked(DataTypes::LeftPage); });
    connect(mRightPagesButton, &QPushButton::clicked, this,
            [this] { onApplyLayoutClicked(DataTypes::RightPage); });
}

void ProjectFunctionsPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
    DrawingProjectWidget *editor = editorWidget();
    // Without an editor the buttons keep the visibility of the last update.
    if (!editor)
        return;
    mInformation->updateFromSelection(state);

    Project *project = editor->project();
    const Product *product = project ? project->product() : nullptr;

    // The layout buttons follow the one selected page.
    bool doublePages = false;
    bool leftPages = false;
    bool rightPages = false;
    const QList<Sheet *> selected = state.selection.sheets();
    // With no sheet, several sheets or a material cover selected, the three flags stay false and
    // both the buttons and their label are hidden. The size test comes first because constFirst()
    // needs a non-empty list.
    if (selected.size() == 1 && !qobject_cast<MaterialCoverSheet *>(selected.constFirst())) {
        const Sheet *sheet = selected.constFirst();
        // An end leaf has one side to offer: the first page of the book is a right page, the last
        // page a left one. Its type decides here, not its background items.
        if (qobject_cast<const BookEndLeafSheet *>(sheet)) {
            rightPages = sheet->type() == Sheet::FirstPage;
            leftPages = sheet->type() == Sheet::LastPage;
        } else {
            // On other sheets a button shows when the sheet has a background item at that
            // position. A sheet with left and right items but no full-page one offers two buttons:
            // left and right.
            doublePages = sheet->backgroundImageItem(DataTypes::FullPage) != nullptr;
            leftPages = sheet->backgroundImageItem(DataTypes::LeftPage) != nullptr;
            rightPages = sheet->backgroundImageItem(DataTypes::RightPage) != nullptr;
        }
    }
    const bool advent = product && product->isAdventCalendar();
    // Active auto layout and advent calendars override whatever the selected sheet would offer, so
    // this has to come after the flags are worked out.
    if ((project && project->autoLayoutActive()) || advent) {
        doublePages = leftPages = rightPages = false;
        mApplyLayoutLabel->setVisible(false);
    } else {
        mApplyLayoutLabel->setVisible(doublePages || leftPages || rightPages);
    }
    mDoublePagesButton->setVisible(doublePages);
    mLeftPagesButton->setVisible(leftPages);
    mRightPagesButton->setVisible(rightPages);

    // Without a product the button is hidden, as the null test is the first operand.
    mFormatChangeButton->setVisible(product && !product->isPhotoPrintProduct() && !product->isPhotoStrip() &&
                                    !advent);
    // The switch turns a one-sheet product's page; a product of several sheets, or of a sheet
    // that does not turn, keeps the orientation it was made with.
    const QList<Sheet *> sheets = project ? project->sheets() : QList<Sheet *>();
    // All conditions must hold: with portrait and landscape on offer and one turnable sheet the
    // button shows; with a second sheet, or only one orientation value, it does not. The count
    // test also protects constFirst() from an empty list.
    mOrientationChangeButton->setVisible(
        product && product->attributeValues(ProductAttribute::orientation).size() > 1 && sheets.size() == 1 &&
        sheets.constFirst()->isOrientationSwitchable());
    // Never shown again for this panel once hidden.
    if (advent)
        mProductOptionsButton->setVisible(false);

    mInformation->triggerAnimation();
    triggerAnimation();
}

void ProjectFunctionsPropertyWidget::onProductOptionsClicked()
{
    if (MainWindow *window = mainWindow())
        window->startProductOptionChange();
}

// The position arrives as a plain int and is cast back to the enum; the callers pass FullPage,
// LeftPage or RightPage. Without an action handler the click does nothing.
void ProjectFunctionsPropertyWidget::onApplyLayoutClicked(int position)
{
    if (ActionHandler *handler = DocumentManager::instance()->actionHandler())
        handler->onLayoutApply(DataTypes::BackgroundPosition(position));
}

void ProjectFunctionsPropertyWidget::startOrientationChange()
{
    // The slot runs from the event loop after the click, so the editor and its project are looked
    // up now and may be gone.
    DrawingProjectWidget *editor = editorWidget();
    Project *project = editor ? editor->project() : nullptr;
    if (!project)
        return;
    // An empty selection is what ends text editing in the scene. It has to happen before the
    // product and the orientation are read below, so that they reflect any change it causes.
    if (GraphicsScene *scene = editor->graphicsScene())
        scene->onSceneSelectionChanged({});
    // Ending the text editing may have changed the project; it is still the editor's.
    const Product *product = project->product();
    if (!product)
        return;
    // Compared by id: "portrait" asks for "landscape", while "landscape", an empty id or any other
    // id asks for "portrait".
    const QString current = project->attribute(ProductAttribute::orientation).id();
    const QString wanted = current == kPortrait ? kLandscape : kPortrait;
    OrientationChangePayload payload;
    // The lookup fills the payload's attribute value. If the product does not offer the wanted
    // orientation, the project is left unchanged.
    if (!product->findAttributeValue(ProductAttribute::orientation, wanted, payload.attributeValue))
        return;
    project->startOrientationChange(payload);
}
