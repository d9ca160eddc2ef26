// The controller's hint panels (automatic layout, manual mode, favourites, no layout found, object
// position) and the Expert Mode switch. Every panel but the automatic-layout hint shares one
// layout: a picture beside a text column, above a bar with the "Dont show this anymore" box and the
// buttons. Each panel is built anew for every showing; the overlay host owns and deletes it.
#include "gui/DocumentManager.h"

#include "core/UserDefault.h"
#include "gui/CheckBox.h"
#include "gui/HighlightButton.h"
#include "gui/MainWindow.h"
#include "gui/SecondaryButton.h"
#include "model/Product.h"
#include "model/Project.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "util/Utilities.h"

#include <QAbstractButton>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Every panel in these methods is shown under this one id, and the same id goes into the list of
// shown overlays, so the list does not tell the hints apart.
const QString kHintOverlayId = QStringLiteral("image-picker");
// From the no-layout hint's "Change to Manual Mode" until the switch, once the panel has closed.
constexpr int kManualModeDelayMs = 300;

// One panel of the shared hint layout while it is being built.
struct HintPanel
{
    // Parent of the labels, the check box and the buttons, which are therefore deleted together
    // with it. It is also the context of the signal connections, so none of them outlives the
    // panel.
    QWidget *content = nullptr;
    // Set by beginHintPanel() only. headline() and description() write into it and must not be
    // used on a panel that was put together without it.
    QVBoxLayout *column = nullptr;
    // Stays null when addHintBar() gets no store function, just as `secondary` stays null without
    // a text for it. `ok` is always created there.
    CheckBox *dontShow = nullptr;
    SecondaryButton *secondary = nullptr;
    HighlightButton *ok = nullptr;

    void headline(const QString &text)
    {
        auto *label = new QLabel(text, content);
        label->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetHeadline"));
        column->addWidget(label);
    }

    // Long texts wrap instead of widening the panel. The extra gap comes on top of the column's
    // own spacing; the default of 0 adds none.
    void description(const QString &text, int spacingAfter = 0)
    {
        auto *label = new QLabel(text, content);
        label->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetDescription"));
        label->setWordWrap(true);
        column->addWidget(label);
        if (spacingAfter > 0)
            column->addSpacing(spacingAfter);
    }
};

// The content widget with its picture and an empty text column of the given margins and spacing.
HintPanel beginHintPanel(QWidget *parent, const QString &picture, const QMargins &margins, int spacing)
{
    // The button fields are still null on return; addHintBar() has to run before a caller connects
    // to them.
    HintPanel panel;
    panel.content = new QWidget(parent);
    panel.content->setObjectName(QStringLiteral("DeactiveAutoLayoutWidget"));
    auto *layout = new QVBoxLayout(panel.content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *top = new QHBoxLayout();
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    auto *pixmap = new QLabel(panel.content);
    pixmap->setObjectName(QStringLiteral("DeactiveAutoLayoutWidgetPixmap"));
    pixmap->setPixmap(loadPixmap(picture));
    top->addWidget(pixmap);
    panel.column = new QVBoxLayout();
    panel.column->setContentsMargins(margins);
    panel.column->setSpacing(spacing);
    top->addLayout(panel.column);
    // The picture and the text go in as the first row. addHintBar() later appends to this same
    // outer layout, which is what puts the bar at the bottom.
    layout->addLayout(top);
    return panel;
}

// The bottom bar: the check box when `store` is given (it stores the negation of the box's state),
// a stretch, then the optional secondary button and "OK".
void addHintBar(QBoxLayout *layout, HintPanel &panel, std::function<void(bool)> store,
                const QString &secondaryText = QString())
{
    auto *bar = new QHBoxLayout();
    bar->setContentsMargins(20, 10, 20, 10);
    bar->setSpacing(0);
    // An empty function means a hint that cannot be switched off: no check box is made, and the
    // stretch below still pushes the buttons to the right.
    if (store) {
        panel.dontShow = new CheckBox(DocumentManager::tr("Dont show this anymore"), panel.content);
        // The setting is written the moment the box changes, not when the panel closes. Ticking it
        // calls store(false), which turns the hint off; unticking it calls store(true). Leaving
        // the panel by another way than "OK" does not undo this.
        QObject::connect(panel.dontShow, &QCheckBox::stateChanged, panel.content,
                         [store](int state) { store(state != Qt::Checked); });
        bar->addWidget(panel.dontShow);
    }
    bar->addStretch();
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    if (!secondaryText.isEmpty()) {
        panel.secondary = new SecondaryButton(secondaryText, panel.content);
        buttons->addWidget(panel.secondary);
    }
    // The buttons have no effect yet. Each caller connects them after the panel has been shown,
    // because the handlers need the wrapper that showing returns.
    panel.ok = new HighlightButton(QStringLiteral("OK"), panel.content);
    buttons->addWidget(panel.ok);
    bar->addLayout(buttons);
    layout->addLayout(bar);
}

// For panels from beginHintPanel(), whose outer layout is a QVBoxLayout, so the cast to QBoxLayout
// succeeds.
void addHintBar(HintPanel &panel, std::function<void(bool)> store, const QString &secondaryText = QString())
{
    addHintBar(qobject_cast<QBoxLayout *>(panel.content->layout()), panel, std::move(store), secondaryText);
}

// With both arguments false the user is led to answer with the panel's own buttons; with both true
// the hint may simply be dismissed.
OverlayOptions hintOptions(bool closeButton, bool outsideClick)
{
    OverlayOptions options;
    options.showCloseButton = closeButton;
    options.closeOnClickOutside = outsideClick;
    options.fillOverlay = false;
    return options;
}

// Closes the panel through its wrapper (nothing when the wrapper is gone), then runs `done`.
void closeHint(const QPointer<StartScreenOverlayContentWidget> &wrapper, std::function<void()> done = {})
{
    // If the wrapper is already gone, `done` is not run either, so work that must happen in any
    // case does not belong in it.
    if (wrapper)
        StartScreenOverlayWidget::closeParentOverlay(wrapper, std::move(done));
}

} // namespace

// Needs a main window; the callers check for one before they build their panel. The returned
// wrapper is the handle for closing, and callers hold it in a QPointer because the overlay can
// disappear without their buttons.
StartScreenOverlayContentWidget *DocumentManager::showHintOverlay(QWidget *content, const OverlayOptions &options)
{
    StartScreenOverlayContentWidget *wrapper = mMainWindow->showOverlay(content, kHintOverlayId, options);
    mShownOverlays.append(kHintOverlayId);
    writeTestRecord();
    return wrapper;
}

// Switches automatic layout the other way. Turning it on happens at once. Turning it off first
// shows the manual mode hint, and then the change waits for "OK"; with the hint disabled or no
// main window it happens at once too.
void DocumentManager::onAutoLayoutChange()
{
    ++mAutoLayoutChanges;
    Project *project = activeProject();
    if (!project) {
        qDebug().noquote() << "DocumentManager::onAutoLayoutChange -" << "No Active Project For Auto Layout Change!";
        return;
    }
    // The wanted state is fixed before the hint question. With automatic layout on, `target` is
    // false, and the three-part test below decides between acting and asking.
    const bool target = !project->autoLayoutActive();
    if (target || !UserDefault::showManualHint() || !mMainWindow) {
        project->setAutoLayoutActive(target);
        return;
    }

    // The entry that asked checked itself; nothing has changed until the hint's OK.
    updateProjectMenu();
    HintPanel panel = beginHintPanel(mMainWindow, QStringLiteral(":/images/deactivate_auto_layout_hint.jpg"),
                                     QMargins(20, 20, 20, 20), 0);
    panel.headline(tr("The manual mode"));
    panel.column->addSpacing(20);
    // The German strings are the lookup keys for tr(), so rewording one here detaches it from its
    // existing translations.
    panel.description(QStringLiteral("- ") + tr("Freie Grösse und Position für Bild- und Textboxen"), 5);
    panel.description(QStringLiteral("- ") + tr("Freies Gestalten"), 5);
    panel.description(QStringLiteral("- ") + tr("Eigene Layouts anlegen"), 5);
    panel.column->addStretch();
    panel.description(tr("For automatic image assignment..."));
    // This flag is the one tested at the top. Once the box is ticked, even if "Cancel" follows,
    // the next switch to manual mode happens without a question.
    addHintBar(panel, [](bool show) { UserDefault::setShowManualHint(show); }, tr("Cancel"));

    const QPointer<StartScreenOverlayContentWidget> wrapper =
        showHintOverlay(panel.content, hintOptions(false, false));
    // Sets the state directly instead of calling onAutoLayoutChange() again, which would flip
    // whatever state it finds and could bring up this same hint. The project is looked up anew
    // because another one may have become active while the panel was open.
    connect(panel.ok, &QAbstractButton::clicked, panel.content, [this, wrapper]() {
        closeHint(wrapper);
        // The project active now; nothing when none is left.
        if (Project *active = activeProject())
            active->setAutoLayoutActive(false);
    });
    // "Cancel" closes the panel and leaves the project's layout mode as it was.
    connect(panel.secondary, &QAbstractButton::clicked, panel.content, [wrapper]() { closeHint(wrapper); });
}

// Builds its own layout, a picture above three steps side by side, and borrows only the bottom bar
// from the shared panels.
void DocumentManager::showAutoLayoutHint()
{
    ++mAutoLayoutHintRequests;
    if (!UserDefault::autoLayoutHint() || !mMainWindow)
        return;
    auto *content = new QWidget(mMainWindow);
    content->setObjectName(QStringLiteral("AutoLayoutHintWidget"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 10, 20, 10);
    layout->setSpacing(10);
    // Created under the main window, but addWidget() moves it under `content`, the owner of the
    // layout, so it is deleted with the panel.
    auto *picture = new QLabel(mMainWindow);
    picture->setObjectName(QStringLiteral("AutoLayoutHintWidgetPixmap"));
    picture->setPixmap(loadPixmap(QStringLiteral(":/images/autolayout_hint.jpg")));
    layout->addWidget(picture, 0, Qt::AlignTop | Qt::AlignHCenter);
    auto *steps = new QHBoxLayout();
    steps->setContentsMargins(0, 0, 0, 0);
    steps->setSpacing(0);
    const QStringList texts = {QStringLiteral("1. ") + tr("Drop Images on page"),
                               QStringLiteral("2. ") + tr("Switch layout"),
                               QStringLiteral("3. ") + tr("Already done")};
    for (const QString &text : texts) {
        auto *label = new QLabel(text, mMainWindow);
        label->setObjectName(QStringLiteral("AutoLayoutHintWidgetDescription"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        steps->addWidget(label);
    }
    // Adding the row to the layout of `content` also makes `content` the parent of the three
    // labels. Without this step they would stay children of the main window and outlive the hint.
    layout->addLayout(steps);
    // Only `content` is filled in, which is all that addHintBar() needs when the layout is passed
    // separately. It then fills in the check box and the "OK" button.
    HintPanel panel;
    panel.content = content;
    addHintBar(layout, panel, [](bool show) { UserDefault::setAutoLayoutHint(show); });
    panel.ok->setMinimumWidth(100);

    const QPointer<StartScreenOverlayContentWidget> wrapper = showHintOverlay(content, hintOptions(true, true));
    connect(panel.ok, &QAbstractButton::clicked, content, [wrapper]() { closeHint(wrapper); });
}

// Only explains favourites; no picture is marked here. The click is counted even when no project
// is open or the hint has been switched off.
void DocumentManager::onAddToFavoriteClicked()
{
    ++mAddToFavoriteClicks;
    if (!activeProject() || !UserDefault::addToFavoritesHint() || !mMainWindow)
        return;
    HintPanel panel = beginHintPanel(mMainWindow, QStringLiteral(":/images/add_to_favorites_hint.jpg"),
                                     QMargins(20, 20, 20, 20), 0);
    panel.headline(tr("Favorites"));
    panel.column->addSpacing(20);
    panel.description(QStringLiteral("- ") + tr("Markieren Sie Ihre Lieblingsbilder als Favoriten"), 5);
    panel.description(QStringLiteral("- ") + tr("Bessere Bildübersicht durch Filterung nach Favoriten-Bilder"), 5);
    panel.description(QStringLiteral("- ") + tr("Ihre Favoriten-Bilder landen automatisch im Favoriten-Ordner"),
                      5);
    panel.column->addStretch();
    // The setter belongs to the same flag that is tested on entry, so a ticked box makes later
    // clicks end there.
    addHintBar(panel, [](bool show) { UserDefault::setAddToFavoritesHint(show); });

    const QPointer<StartScreenOverlayContentWidget> wrapper =
        showHintOverlay(panel.content, hintOptions(false, false));
    connect(panel.ok, &QAbstractButton::clicked, panel.content, [wrapper]() { closeHint(wrapper); });
}

void DocumentManager::showNoLayoutFoundHint()
{
    ++mNoLayoutFoundHintRequests;
    if (!UserDefault::noLayoutFoundHint() || !mMainWindow)
        return;
    // The column spacing of 20 separates the texts here, so the descriptions below pass no gap of
    // their own, unlike the hints that use spacing 0 with gaps of 5.
    HintPanel panel = beginHintPanel(mMainWindow, QStringLiteral(":/images/no_layout_hint.png"),
                                     QMargins(20, 45, 20, 20), 20);
    panel.headline(tr("No Layout found"));
    Project *project = activeProject();
    // Without a project or a product the pointer is null and the general text is used; only a
    // calendar gets the other one.
    const Product *product = project ? project->product() : nullptr;
    if (product && product->isCalendar())
        panel.description(tr("Maximale Anzahl an Bilder erreicht. Für mehr Bilder wechseln sie bitte in den "
                             "manuellen Modus."));
    else
        panel.description(tr("For your new image no layout was found. Please note that automatic layouting is "
                             "only for max 6 Images."));
    panel.description(tr("Please change to manual mode if you would like to add more images.."));
    panel.column->addStretch();
    addHintBar(panel, [](bool show) { UserDefault::setNoLayoutFoundHint(show); }, tr("Change to Manual Mode"));

    const QPointer<StartScreenOverlayContentWidget> wrapper =
        showHintOverlay(panel.content, hintOptions(true, true));
    connect(panel.ok, &QAbstractButton::clicked, panel.content, [wrapper]() { closeHint(wrapper); });
    // The switch runs in steps: the panel closes, the active project is noted, and after the delay
    // onAutoLayoutChange() is called. That method may open the manual mode hint under the same
    // overlay id, so automatic layout can remain on until the "OK" of that second panel.
    connect(panel.secondary, &QAbstractButton::clicked, panel.content, [this, wrapper]() {
        closeHint(wrapper, [this]() {
            // The switch turns automatic layout off, never on: the project may have left it
            // meanwhile, or another project may be shown.
            const QPointer<Project> asked = activeProject();
            // Passing `this` as context drops the call if the manager is destroyed during the
            // wait. `asked` becomes null if the project is deleted in that time, so the first test
            // covers a closed project.
            QTimer::singleShot(kManualModeDelayMs, this, [this, asked] {
                if (asked && asked == activeProject() && asked->autoLayoutActive())
                    onAutoLayoutChange();
            });
        });
    });
}

// Each request is recorded with its kind, even without a main window. The flag picks the picture,
// the headline and the advice: one text for embossing boxes, two for objects near the edge.
void DocumentManager::showOutstandingHint(bool embossing)
{
    mOutstandingHintRequests.append(embossing);
    if (!mMainWindow)
        return;
    HintPanel panel = beginHintPanel(mMainWindow,
                                     embossing ? QStringLiteral(":/images/embossing_outstanding_hint.jpg")
                                               : QStringLiteral(":/images/outstanding_hint.jpg"),
                                     QMargins(20, 45, 20, 20), 0);
    panel.headline(embossing ? tr("Object at invalid position") : tr("Object too close to the final format"));
    panel.column->addSpacing(20);
    panel.description(tr("Please change the position of the object. "), 5);
    if (embossing) {
        panel.description(tr("Place the embossing boxes in the designated areas."), 5);
    } else {
        panel.description(tr("Move it further into the trimming area (dark gray area) or increase the distance to "
                             "the edge. "),
                          5);
        panel.description(tr("Otherwise, when cropping a project with narrow margins, it can lead to undesirable "
                             "results."),
                          5);
    }
    panel.column->addStretch();
    // No store function is passed, so there is no check box and the hint comes up on every request
    // while a main window exists.
    addHintBar(panel, {});

    const QPointer<StartScreenOverlayContentWidget> wrapper =
        showHintOverlay(panel.content, hintOptions(true, true));
    connect(panel.ok, &QAbstractButton::clicked, panel.content, [wrapper]() { closeHint(wrapper); });
}
