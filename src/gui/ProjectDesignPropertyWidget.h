// The "Project Design" panel of the Details side bar: one collapsible section holding the
// background colour, background image and design style panels, one below the other. It has no
// control of its own and hands the panel protocol on to the three, in that order; each of them
// follows the project by itself.
#pragma once

#include "gui/PropertyWidget.h"

#include <functional>

class BackgroundColorWidget;
class BackgroundImageWidget;
class ProjectDesignStyleWidget;
class SideBarContainerWidget;

class ProjectDesignPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ProjectDesignPropertyWidget(QWidget *parent = nullptr);
    ~ProjectDesignPropertyWidget() override;

    // The base's, then the same state to the colour, image and style panels.
    void setSelectionState(const EditorSelectionState &state) override;
    // The state to the colour, image and style panels.
    void updateFromSelection(const EditorSelectionState &state) override;

    SideBarContainerWidget *section() const { return mSection; }
    BackgroundColorWidget *colorPanel() const { return mColorPanel; }
    BackgroundImageWidget *imagePanel() const { return mImagePanel; }
    ProjectDesignStyleWidget *stylePanel() const { return mStylePanel; }

    // Test seam: told each call handed to a child ("setSelectionState" or "updateFromSelection")
    // just before it is made; an empty function removes it.
    using ForwardObserver = std::function<void(const char *call, PropertyWidget *child)>;
    static void setForwardObserverForTesting(ForwardObserver observer);

private:
    QList<PropertyWidget *> childPanels() const;

    SideBarContainerWidget *mSection = nullptr;
    BackgroundColorWidget *mColorPanel = nullptr;
    BackgroundImageWidget *mImagePanel = nullptr;
    ProjectDesignStyleWidget *mStylePanel = nullptr;
};
