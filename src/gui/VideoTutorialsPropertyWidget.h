// The panel "Tutorials and FAQ" of the Details side bar: two pictures, one opening the video
// tutorials page, the other the FAQ page, in the desktop's browser. A release of any mouse button
// counts for the picture under the release point, wherever the press was. It edits nothing and
// does not follow the selection.
#pragma once

#include "gui/PropertyWidget.h"

class PixmapLabel;
class SideBarContainerWidget;

class VideoTutorialsPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit VideoTutorialsPropertyWidget(QWidget *parent = nullptr);
    ~VideoTutorialsPropertyWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;

    SideBarContainerWidget *section() const { return mSection; }
    PixmapLabel *tutorialsLabel() const { return mTutorialsLabel; }
    PixmapLabel *faqLabel() const { return mFaqLabel; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    SideBarContainerWidget *mSection = nullptr;
    PixmapLabel *mTutorialsLabel = nullptr;
    PixmapLabel *mFaqLabel = nullptr;
};
