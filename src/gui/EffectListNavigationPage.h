// The page of the effect editor's "Create Effect" tab: one row per effect of the list being
// edited (the effect layer's working copy), in list order, to switch effects on and off and tune
// them. Its title-bar menu saves the list as a user preset, starts again from the built-in
// "Custom" preset or applies the list; its context menu also exports the list to a presets file.
// The page never changes the image box itself: "Apply Effect" only emits `applyEffect`.
#pragma once

#include "gui/NavigationPage.h"

#include <QPointer>

class DrawingProjectWidget;
class EffectDisplayGraphics;
class ImageEffect;
class QScrollArea;

class EffectListNavigationPage : public NavigationPage
{
    Q_OBJECT

public:
    EffectListNavigationPage(DrawingProjectWidget *context, NavigationWidget *owner,
                             NavigationPage *openerPage = nullptr);
    ~EffectListNavigationPage() override;

    QString title() const override;
    // Rebuilds the rows from the edited list (none while no box is shown).
    void viewWillAppear() override;
    // The menu button "effectMenuButton".
    QWidget *titleBarWidget() override;

    // `base`, or, when a preset of that name exists, `base` with "(1)", "(2)" ... appended: one
    // pass over every preset in order, each match raising the suffix.
    static QString uniquePresetName(const QString &base);

    EffectDisplayGraphics *effectLayer() const;
    QScrollArea *scrollArea() const { return mScrollArea; }
    // The rows in the order in which they stand.
    QList<QWidget *> rows() const;

signals:
    void applyEffect();

public slots:
    void onEffectPresetChanged();
    void onDeleteEffect(ImageEffect *effect);
    void onSaveAsPreset();
    void onExport();
    void onMenuButtonClicked();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The first preset named "Custom" becomes the edited list; the rows are rebuilt in any case.
    void resetEffect();

    QPointer<DrawingProjectWidget> mContext;
    QPointer<EffectDisplayGraphics> mEffectLayer;
    QScrollArea *mScrollArea = nullptr;
};
