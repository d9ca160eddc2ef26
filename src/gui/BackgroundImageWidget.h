// The background image panel of the project design panel: the opacity of the selected sheets'
// background photos, their optimisation in the print PDF, the effect editor and their removal, per
// page part. A sheet with one background over the whole sheet shows the full group, a sheet with
// one per page the left and right groups; only a group whose part holds a photo is shown. The
// "Change Background" button only explains how a background photo is given (by dropping one).
//
// A slider drag is one undo step through the base's drag steps; a value typed into a slider's box
// is one step per photo.
#pragma once

#include "gui/PropertyWidget.h"
#include "model/Product.h"
#include "util/DataTypes.h"

#include <QList>
#include <QPointer>
#include <QString>

class BackgroundImageItem;
class GraphicsScene;
class NonHideAbleSideBarContainerWidget;
class Project;
class QLabel;
class Sheet;
class SliderValueWidget;
class SvgImageButton;
class SwitchCheckBox;
class TransparentWidget;

class BackgroundImageWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // The controls of one page part: title, effect and delete buttons, opacity slider and the
    // optimisation row.
    struct ImageGroup
    {
        TransparentWidget *widget = nullptr;
        QLabel *title = nullptr;
        SvgImageButton *effectButton = nullptr;
        SvgImageButton *deleteButton = nullptr;
        SliderValueWidget *slider = nullptr;
        SwitchCheckBox *optimizeSwitch = nullptr;
        SvgImageButton *optimizeInfoButton = nullptr;
    };

    explicit BackgroundImageWidget(QWidget *parent = nullptr);
    ~BackgroundImageWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // Fills the groups from the model; nothing while the panel is inactive, without sheets,
    // editor or project, or during an update.
    void updateControls();
    // The background boxes of the position that show a photo, one per listed sheet at most, in
    // sheet order; empty without editor widget, project or sheets.
    QList<BackgroundImageItem *> backgroundImageItems(DataTypes::BackgroundPosition position) const;
    // True when every box optimises its photo in the PDF (true for none).
    static bool allOptimizeImageInPdf(const QList<BackgroundImageItem *> &items);
    // The opacity (0 … 100) of every listed sheet's background photo at the position; boxes
    // without a background style are skipped. Inside a drag the changes join its step; outside
    // one, the changes of several sheets are one step.
    void applyAlpha(DataTypes::BackgroundPosition position, double value);
    // The PDF optimisation of the position's photos, as one undo step.
    void applyOptimizeImageInPdf(DataTypes::BackgroundPosition position, bool on);
    // The change-background button and its line follow the project's editing lock and automatic
    // layout; hidden, they take both areas with them.
    void updateChangeButton();

    // The modal hint on giving a sheet a background photo, worded for the product type; its "My
    // Photos" button asks the side bar for the photos tab.
    static void showDropHint(Product::ProductType type);
    static QString dropHintText(Product::ProductType type);

    bool isInactive() const { return mInactive; }
    // The listed sheets that still exist.
    QList<Sheet *> sheets() const;

    // ---- the controls (tests)
    const ImageGroup &group(DataTypes::BackgroundPosition position) const;
    NonHideAbleSideBarContainerWidget *section() const { return mSection; }
    TransparentWidget *fullArea() const { return mFullArea; }
    TransparentWidget *pagesArea() const { return mPagesArea; }
    QLabel *fullTitle() const { return mGroups[DataTypes::FullPage].title; }
    SvgImageButton *changeButton() const { return mChangeButton; }
    QWidget *changeButtonLine() const { return mChangeLine; }

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private slots:
    void fullAlphaSliderPressed();
    void leftAlphaSliderPressed();
    void rightAlphaSliderPressed();
    void alphaSliderReleased();
    void onChangeBackgroundClicked();
    void onControlValueChanged();

private:
    TransparentWidget *createImageGroup(const QString &title, ImageGroup &group);
    void beginAlphaDrag(DataTypes::BackgroundPosition position);
    // The step of an opacity change of several sheets at the position.
    static QString alphaStepText(DataTypes::BackgroundPosition position);
    void fillGroup(ImageGroup &group, const QList<BackgroundImageItem *> &items);
    void onDeleteClicked(DataTypes::BackgroundPosition position);
    void openEffectEditor(DataTypes::BackgroundPosition position);
    // The listed sheets agree on a background mode the panel knows; that mode in `mode`.
    bool commonKnownMode(const QList<Sheet *> &sheets, int *mode) const;
    bool isListed(const Sheet *sheet) const;
    // The box is the background of its own position on a listed sheet.
    bool isListedBackground(const BackgroundImageItem *item) const;
    Project *editedProject() const;

    NonHideAbleSideBarContainerWidget *mSection = nullptr;
    bool mInactive = true;
    QList<QPointer<Sheet>> mSheets;
    QPointer<GraphicsScene> mScene;
    QPointer<Project> mProject;
    // By `DataTypes::BackgroundPosition`: full, left, right.
    ImageGroup mGroups[3];
    TransparentWidget *mFullArea = nullptr;
    TransparentWidget *mPagesArea = nullptr;
    SvgImageButton *mChangeButton = nullptr;
    QWidget *mChangeRow = nullptr;
    QWidget *mChangeLine = nullptr;
};
