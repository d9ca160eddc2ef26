// The Details page: decision table, debounced rebuild and panel cache.
#include "gui/SensitiveSideBar.h"

#include "core/ApplicationConstants.h"
#include "core/UserDefault.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ItemGraphics.h"
#include "gui/DocumentManager.h"
#include "gui/DrawingProjectWidget.h"
#include "gui/EditorSelectionState.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/PropertyWidget.h"
#include "gui/PropertyWidgetRegistry.h"
#include "model/CoverSheet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/EmbossingTextItem.h"
#include "model/ImageItem.h"
#include "model/Item.h"
#include "model/MaterialCoverSheet.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/SpineTextItem.h"
#include "model/TextItem.h"
#include "util/AnimationTiming.h"

#include <QDebug>
#include <QMetaObject>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Keeps the Details page in step with the editor's selection. `scheduleRebuild` starts a
// single-shot timer; when it fires, the cached panels are taken out of the old layout, the
// selection state is read afresh, `choosePanels` turns it into an ordered list of class names, and
// `buildContent` stacks the panel of each name. Panels are cached in `mPanels` through weak
// pointers and are meant to outlast the content widget that shows them. That is why they must be
// detached before the scroll area deletes the old content.
const QString kEffectCorrectionPanel = QStringLiteral("EffectCorrectionPropertyWidget");

// The content is narrower than the page by the scroll bar and the frame.
constexpr int kContentWidthReduction = 12;

// Several rules can ask for the same panel, for instance TextStyleWidget for a text box that is
// both selected and being edited. The first request fixes its place and later ones change nothing.
void appendOnce(QStringList &names, const char *name)
{
    const QString className = QString::fromLatin1(name);
    if (!names.contains(className))
        names.append(className);
}

bool themePackIsOpen()
{
    return DocumentManager::hasInstance() && DocumentManager::instance()->themePack() != nullptr;
}

// The text box whose text the scene edits; null when none is edited (or it is gone).
TextItem *editedTextItem(const EditorSelectionState &state)
{
    if (!state.editFlags.has(SceneFlags::Editing) || !state.editFlags.has(SceneFlags::EditingTextBox))
        return nullptr;
    // The bits date from when the state was taken, but the graphics are looked up now, so editing
    // may have ended in between and the result may be null.
    ItemGraphics *graphics = state.editFlags.editingItemGraphics();
    return graphics ? qobject_cast<TextItem *>(graphics->item()) : nullptr;
}

// The geometry panel: every selected item allows its geometry to be changed, no embossing sits on
// the spine and the first embossing is neither static nor on the spine. Items deleted since the
// summary was taken count as absent; with none left there is nothing to edit.
bool geometryApplies(const SelectionSummary &selection)
{
    if (selection.has(SelectionSummary::ReferenceLines))
        return false;
    const QList<Item *> items = selection.items(QString());
    if (items.isEmpty())
        return false;
    if (!std::all_of(items.cbegin(), items.cend(),
                     [](const Item *item) { return item->allowsGeometryChange(); }))
        return false;
    const QList<EmbossingTextItem *> embossings = selection.embossingTextItems(QString());
    if (std::any_of(embossings.cbegin(), embossings.cend(),
                    [](const EmbossingTextItem *embossing) { return embossing->isOnSpine(); }))
        return false;
    // EmbossingTexts is set only for a selection of one class, so `isStatic` is not asked in a
    // mixed selection.
    if (selection.has(SelectionSummary::EmbossingTexts) && !embossings.isEmpty()) {
        const EmbossingTextItem *first = embossings.constFirst();
        if (first->isStatic() || first->isOnSpine())
            return false;
    }
    return true;
}

} // namespace

SensitiveSideBar::SensitiveSideBar(DrawingProjectWidget *editor, NavigationWidget *navigationWidget,
                                   NavigationPage *openerPage)
    : NavigationPage(navigationWidget, openerPage), mEditor(editor)
{
    setObjectName(QStringLiteral("SensitiveSideBar"));
    pageLayout()->setSpacing(0);

    mScrollArea = addSideBarScrollArea();

    setAcceptDrops(true);

    mRebuildTimer.setSingleShot(true);
    // Never earlier than asked: a coarse timer may fire 5 % early.
    mRebuildTimer.setTimerType(Qt::PreciseTimer);
    mRebuildTimer.setInterval(animationDuration(kRebuildDelayMs));
    connect(&mRebuildTimer, &QTimer::timeout, this, &SensitiveSideBar::onTimerTimeOut);

    // Queued, so the slot runs from the event loop and not inside the code that changes the
    // setting.
    connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
            &SensitiveSideBar::onPreviewModeChanged, Qt::QueuedConnection);
}

SensitiveSideBar::~SensitiveSideBar()
{
    mRebuildTimer.stop();
    // Each panel leaves the cache before it goes, so that nothing it triggers finds it there.
    while (!mPanels.isEmpty()) {
        const auto first = mPanels.begin();
        // Copied out of the cache because `erase` invalidates the iterator. A panel already
        // deleted elsewhere reads as null, and deleting null does nothing.
        QPointer<PropertyWidget> panel = first.value();
        mPanels.erase(first);
        delete panel.data();
    }
    mEditor.clear();
}

QString SensitiveSideBar::title() const
{
    return tr("Details");
}

void SensitiveSideBar::scheduleRebuild()
{
    if (!mEditor)
        return;
    // Starting a running timer restarts it, so a burst of requests ends in one rebuild. With a
    // delay d, requests at 0 and d/2 give a single rebuild at 1.5d. The duration is computed anew
    // on each call.
    mRebuildTimer.start(animationDuration(kRebuildDelayMs));
}

// The order of the appends is the order of the panels from top to bottom. The theme pack answer
// comes in as a parameter, so this overload decides without asking the document manager.
SensitiveSideBar::PanelChoice SensitiveSideBar::choosePanels(const EditorSelectionState &state,
                                                             bool themePackOpen)
{
    using S = SelectionSummary;
    const SelectionSummary &selection = state.selection;
    const Project *project = state.project;
    PanelChoice choice;
    QStringList &names = choice.classNames;

    const bool itemsSelected = selection.has(S::HasPageObjects);
    const bool single = selection.has(S::SingleObject);

    if (!itemsSelected) {
        appendOnce(names, "ProjectDesignPropertyWidget");
        if (project && project->calendar())
            appendOnce(names, "CalendarPropertyWidget");
    }

    // Follows the text being edited, whatever the selection bits say. Embossing texts are left out
    // here; a selected one has its own panel below.
    if (TextItem *edited = editedTextItem(state); edited && !qobject_cast<EmbossingTextItem *>(edited))
        appendOnce(names, "TextStyleWidget");

    if (itemsSelected) {
        // The branches can exclude one another because class bits are set only for a selection of
        // one class. A mixed selection has none of them, passes through without adding a panel,
        // and can still get the geometry panel.
        if (selection.has(S::ImageBoxes)) {
            const QList<ImageItem *> boxes = selection.imageItems(QString());
            // One photo strip border among the boxes is enough to withhold the panel. The empty
            // filter also brings in subclasses of ImageItem.
            if (std::none_of(boxes.cbegin(), boxes.cend(),
                             [](const ImageItem *box) { return box->isPhotoStripBorder(); }))
                appendOnce(names, "StyleChangePropertyWidget");
            if (single && selection.has(S::SingleWithContent)) {
                appendOnce(names, "EffectCorrectionPropertyWidget");
                appendOnce(names, "ImageInformationPropertyWidget");
            }
        } else if (selection.has(S::EmbossingTexts)) {
            appendOnce(names, "EmbossingPropertyWidget");
            choice.embossingHint = true;
        } else if (!selection.has(S::TextBoxes)) {
            if (selection.has(S::LineItems)) {
                appendOnce(names, "LineItemPropertyWidget");
            } else if (selection.has(S::ReferenceLines)) {
                appendOnce(names, "ReferenceLinePropertyWidget");
                choice.showDetailsTab = true;
            }
        } else if (selection.has(S::SameStyleClass)) {
            appendOnce(names, "TextStyleWidget");
        }
        // A spine text sets no class bit, so the chain above adds nothing for it and it is looked
        // up by class.
        if (single && selection.firstSpineTextItem())
            appendOnce(names, "TextStyleWidget");
        if (geometryApplies(selection))
            appendOnce(names, "GeometryPropertyWidget");
    } else if (selection.has(S::HasProject)) {
        if (themePackOpen)
            appendOnce(names, "ThemePackPropertyWidget");
    } else if (selection.has(S::HasSheets)) {
        const QList<Sheet *> sheets = selection.sheets();
        const bool materialCover = std::any_of(sheets.cbegin(), sheets.cend(), [](Sheet *sheet) {
            return qobject_cast<MaterialCoverSheet *>(sheet) != nullptr;
        });
        if (materialCover) {
            // A material cover gets the hint only when it is the single entry in single-sheet
            // mode; in the overview the hint stays off.
            choice.embossingHint = single && state.displayModeFlags.has(SceneFlags::SheetShown);
        } else if (single && sheets.size() == 1) {
            // Only a cover whose spine text uses a DefaultTextItemStyle offers the text style
            // panel. Other sheets, and covers without a spine text, add nothing here.
            const auto *cover = qobject_cast<CoverSheet *>(sheets.constFirst());
            const SpineTextItem *spine = cover ? cover->spineTextItem() : nullptr;
            if (spine && qobject_cast<DefaultTextItemStyle *>(spine->itemStyle()))
                appendOnce(names, "TextStyleWidget");
        }
    }

    if (!itemsSelected)
        appendOnce(names, "ProjectFunctionsPropertyWidget");

    // Sheets and selected items do not occur in one summary, so this panel disappears as soon as
    // an item on the sheet is selected.
    if (project && project->productType() != int(Product::ProductType::Canvas) && project->pagination() &&
        !selection.sheets().isEmpty())
        appendOnce(names, "PaginationPropertyWidget");

    appendOnce(names, "VideoTutorialsPropertyWidget");
    return choice;
}

SensitiveSideBar::PanelChoice SensitiveSideBar::choosePanels(const EditorSelectionState &state)
{
    return choosePanels(state, themePackIsOpen());
}

QWidget *SensitiveSideBar::buildContent(const EditorSelectionState &state)
{
    // Created without a parent; the caller passes it to the scroll area, which then owns it.
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("sideBarWidget"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 5, 0);
    layout->setSpacing(0);

    const PanelChoice choice = choosePanels(state);
    for (const QString &className : choice.classNames) {
        // Adding a panel to the layout makes it a child of `content`. A name without a usable
        // panel is skipped and leaves no gap.
        if (PropertyWidget *panel = panelFor(className, state))
            layout->addWidget(panel, 0);
    }
    // The hint or the stretch takes the spare height, which keeps the panels together at the top.
    if (choice.embossingHint) {
        auto *hint = new EmptyHelpWidget(content);
        hint->setObjectName(QStringLiteral("embossingHelpLabel"));
        layout->addWidget(hint, 1, Qt::AlignHCenter | Qt::AlignBottom);
    } else {
        layout->addStretch(1);
    }
    // A side bar 300 pixels wide would get content 288 pixels wide.
    content->setFixedWidth(sideBarWidth() - kContentWidthReduction);
    // Remembered so that the next rebuild can find the panels it has to take out.
    mContentLayout = layout;

    if (choice.showDetailsTab && DocumentManager::hasInstance())
        DocumentManager::instance()->onDetailsClicked();
    return content;
}

PropertyWidget *SensitiveSideBar::panelFor(const QString &className, const EditorSelectionState &state)
{
    // Runs for every requested name, whichever panel is wanted, once the correction panel is
    // cached. The call goes by name, so `enablePreview` must remain a slot or invokable method;
    // the compiler does not check it.
    if (PropertyWidget *correction = mPanels.value(kEffectCorrectionPanel).data())
        QMetaObject::invokeMethod(correction, "enablePreview");

    // A name never cached and a panel deleted since both read as null here, and both lead to a new
    // panel. The pointer stays weak because the calls below may delete the panel.
    QPointer<PropertyWidget> panel = mPanels.value(className);
    if (!panel) {
        // Asked first, so that the registry does not warn on every rebuild.
        if (PropertyWidgetRegistry::contains(className))
            panel = PropertyWidgetRegistry::create(className);
        if (!panel) {
            // Each missing class is reported once for the life of this page, not on every rebuild.
            if (!mReportedMissing.contains(className)) {
                mReportedMissing.insert(className);
                qWarning().noquote() << "SensitiveSideBar::panelFor - no panel of class" << className;
            }
            mPanels.remove(className);
            return nullptr;
        }
        mPanels.insert(className, panel);
        // Given once, at creation, and ahead of the first `updateFromSelection`; a reused panel
        // gets only the latter. The panel may be gone afterwards, hence the check that follows.
        panel->setSelectionState(state);
        if (!panel) {
            mPanels.remove(className);
            return nullptr;
        }
        // Connected only at creation. Connecting on each reuse would call the slot several times
        // per signal.
        connect(panel.data(), &PropertyWidget::updateSideBar, this, &SensitiveSideBar::onUpdateSideBar);
    }
    panel->updateFromSelection(state);
    if (!panel) {
        // The panel deleted itself: the cache forgets it.
        mPanels.remove(className);
        return nullptr;
    }
    return panel.data();
}

PropertyWidget *SensitiveSideBar::cachedPanel(const QString &className) const
{
    return mPanels.value(className).data();
}

QList<PropertyWidget *> SensitiveSideBar::cachedPanels() const
{
    QList<PropertyWidget *> panels;
    for (const QPointer<PropertyWidget> &panel : mPanels) {
        if (panel)
            panels.append(panel.data());
    }
    return panels;
}

bool SensitiveSideBar::isCachedPanel(const QWidget *widget) const
{
    const auto *panel = qobject_cast<const PropertyWidget *>(widget);
    // Without this return, a null `panel` would equal a cache entry whose panel has been deleted,
    // and any other widget would pass as cached.
    if (!panel)
        return false;
    return std::any_of(mPanels.cbegin(), mPanels.cend(),
                       [panel](const QPointer<PropertyWidget> &cached) { return cached.data() == panel; });
}

QList<QPointer<PropertyWidget>> SensitiveSideBar::takeCachedPanels()
{
    QList<QPointer<PropertyWidget>> taken;
    QVBoxLayout *layout = mContentLayout.data();
    if (!layout)
        return taken;
    // The index advances only past entries that stay, since taking one moves the next into its
    // place. With panels A and B and a stretch, both panels are taken at index 0 and the stretch
    // remains.
    for (int index = 0; index < layout->count();) {
        QLayoutItem *entry = layout->itemAt(index);
        QWidget *widget = entry ? entry->widget() : nullptr;
        if (widget && isCachedPanel(widget)) {
            // Deletes the layout's entry, not the widget, which is still a child of the old
            // content.
            delete layout->takeAt(index);
            taken.append(QPointer<PropertyWidget>(static_cast<PropertyWidget *>(widget)));
            continue;
        }
        ++index;
    }
    return taken;
}

void SensitiveSideBar::onTimerTimeOut()
{
    if (!mEditor)
        return;
    // Has to come before `buildContent`, which points `mContentLayout` at the new layout and so
    // loses the way to the old one.
    const QList<QPointer<PropertyWidget>> taken = takeCachedPanels();
    const EditorSelectionState state(mEditor.data());
    QWidget *content = buildContent(state);
    // The panels not shown now leave the old content before it goes: parentless and hidden.
    for (const QPointer<PropertyWidget> &panel : taken) {
        // A panel still parented to the old content would be deleted along with it. Panels reused
        // in this rebuild already belong to `content`, and those deleted meanwhile read as null.
        if (panel && panel->parentWidget() != content)
            panel->setParent(nullptr);
    }
    // The scroll area deletes the previous content widget.
    mScrollArea->setWidget(content);
}

void SensitiveSideBar::onPreviewModeChanged(bool on)
{
    mScrollArea->setEnabled(!on);
}

void SensitiveSideBar::onUpdateSideBar()
{
    update();
}

void SensitiveSideBar::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the page itself ends editing in the scene before the base class handles
    // it. The editor may be gone or have no scene; the base class gets the event in either case.
    if (DrawingProjectWidget *editor = mEditor.data()) {
        if (GraphicsScene *scene = editor->graphicsScene())
            scene->setEditingItemGraphics(nullptr, QPointF(), false);
    }
    NavigationPage::mousePressEvent(event);
}
