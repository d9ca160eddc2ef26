// The panel that tells how well the photo of the selected image box will print: its effective
// resolution in dots per inch, marked as an error below the product's minimum (the dynamic
// property "resolutionError" of the resolution label, coloured by the style sheet), and the
// pixel size of the source photo. It changes nothing in the model. Only a box of the class
// `ImageItem` itself is shown; the box is kept guarded, so that a refresh after its deletion
// leaves the labels as they were.
#pragma once

#include "gui/PropertyWidget.h"

#include <QPointer>

class ImageItem;
class QLabel;
class SideBarContainerWidget;

class ImageInformationPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ImageInformationPropertyWidget(QWidget *parent = nullptr);
    ~ImageInformationPropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;

    // Fills both labels from the shown box; nothing once it is gone or without project.
    void refreshLabels();

    SideBarContainerWidget *section() const { return mSection; }
    QLabel *resolutionLabel() const { return mResolutionLabel; }
    QLabel *sizeLabel() const { return mSizeLabel; }
    ImageItem *imageBox() const;

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private:
    SideBarContainerWidget *mSection = nullptr;
    QPointer<ImageItem> mImageBox;
    QLabel *mResolutionLabel = nullptr;
    QLabel *mSizeLabel = nullptr;
};
