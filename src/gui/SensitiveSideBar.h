// The "Details" page of an editor's side bar. After 100 ms without a new trigger it reads the
// editor's selection state, picks the property panels that apply to it (`choosePanels`) and shows
// them one under the other in a scroll area of the side bar's width. Panels are created by class
// name (`PropertyWidgetRegistry`) the first time they are asked for and kept until the side bar
// goes: between rebuilds a panel that is not shown is parentless and hidden. Once the editor is
// gone every operation does nothing and the content stays as it was. GUI thread only.
#pragma once

#include "gui/NavigationPage.h"
#include "gui/NavigationWidget.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVBoxLayout>

class DrawingProjectWidget;
class PropertyWidget;
class QScrollArea;
struct EditorSelectionState;

class SensitiveSideBar : public NavigationPage
{
    Q_OBJECT

public:
    // The debounce of the rebuild, before the animation-time factor.
    static constexpr int kRebuildDelayMs = 100;

    // What a selection asks of the side bar: the panel class names from top to bottom (each
    // once), whether the embossing hint closes the list and whether the Details tab is to be shown.
    struct PanelChoice
    {
        QStringList classNames;
        bool embossingHint = false;
        bool showDetailsTab = false;
    };

    SensitiveSideBar(DrawingProjectWidget *editor, NavigationWidget *navigationWidget,
                     NavigationPage *openerPage = nullptr);
    ~SensitiveSideBar() override;

    QString title() const override;

    // (Re)starts the rebuild timer; nothing once the editor is gone.
    void scheduleRebuild();

    // The decision table: the panels for the state. `themePackOpen` says whether the application
    // controller has a theme pack open.
    static PanelChoice choosePanels(const EditorSelectionState &state, bool themePackOpen);
    // The same with the controller's theme pack.
    static PanelChoice choosePanels(const EditorSelectionState &state);
    // A new content widget for the state, holding the chosen panels (the caller owns it). Asks the
    // controller for the Details tab when the choice says so.
    QWidget *buildContent(const EditorSelectionState &state);
    // The cached panel of the class, created and handed the state once on first use, refilled
    // from the state on every call; null for a class without a registered panel (one warning per
    // name) and for a panel that deleted itself while refilling.
    PropertyWidget *panelFor(const QString &className, const EditorSelectionState &state);

    DrawingProjectWidget *editor() const { return mEditor.data(); }
    QScrollArea *scrollArea() const { return mScrollArea; }
    QTimer *rebuildTimer() { return &mRebuildTimer; }
    QVBoxLayout *contentLayout() const { return mContentLayout.data(); }
    // The cached panel of the class; null when none was made (or it is gone).
    PropertyWidget *cachedPanel(const QString &className) const;
    // Every cached panel that is still alive.
    QList<PropertyWidget *> cachedPanels() const;

public slots:
    // The rebuild: cached panels are taken out of the old content, then a fresh state gives the
    // new content, which replaces the old one in the scroll area.
    void onTimerTimeOut();
    // Disables the scroll area while the preview mode is on.
    void onPreviewModeChanged(bool on);
    // Repaints the side bar (a panel's `updateSideBar()`).
    void onUpdateSideBar();

protected:
    // Ends the editing of any item in the editor's scene, then handles the press as usual.
    void mousePressEvent(QMouseEvent *event) override;

private:
    // Takes the cached panels out of the last content's layout; they stay its children until
    // the new content is built, so that a panel shown again changes its parent only once.
    QList<QPointer<PropertyWidget>> takeCachedPanels();
    bool isCachedPanel(const QWidget *widget) const;

    QPointer<DrawingProjectWidget> mEditor;
    QPointer<QVBoxLayout> mContentLayout;
    QScrollArea *mScrollArea = nullptr;
    QHash<QString, QPointer<PropertyWidget>> mPanels;
    QSet<QString> mReportedMissing;
    QTimer mRebuildTimer;
};
