// The tutorials panel.
#include "gui/VideoTutorialsPropertyWidget.h"

#include "core/ApplicationConstants.h"
#include "gui/PixmapLabel.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/WidgetStyles.h"
#include "services/GoogleAnalyticsManager.h"
#include "util/ExternalUrl.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The style sheet sizes the pictures by this name.
const char *const kPictureName = "VideoTutorialsPropertyWidgetPixmapLabel";

// The picture's rectangle in the panel's coordinates.
QRect rectInPanel(const QWidget *panel, const QWidget *picture)
{
    // The pictures lie inside the section, so their own geometry is relative to another widget.
    // `mapTo` requires the panel to be an ancestor of the picture.
    return QRect(picture->mapTo(panel, QPoint(0, 0)), picture->size());
}

} // namespace

VideoTutorialsPropertyWidget::VideoTutorialsPropertyWidget(QWidget *parent) : PropertyWidget(parent)
{
    mSection = new SideBarContainerWidget(tr("Tutorials and FAQ"), this);
    setContainer(mSection);

    // The panel is the first parent; `addWrappedWidget` below hands each picture to the section.
    mTutorialsLabel = new PixmapLabel(QStringLiteral(":/images/videotutorials_link.png"), QSize(), this);
    mFaqLabel = new PixmapLabel(QStringLiteral(":/images/faq_link.png"), QSize(), this);
    for (PixmapLabel *picture : {mTutorialsLabel, mFaqLabel}) {
        picture->setHoverColor(accentColor());
        picture->setObjectName(QString::fromLatin1(kPictureName));
        // The sheet's rule selects the name given after construction.
        repolish(picture);
        mSection->addWrappedWidget(picture);
    }
    // Zero margins let the pictures reach the edges of the section's content area.
    mSection->contentLayout()->setContentsMargins(0, 0, 0, 0);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSection);

    // Child widgets without a cursor of their own inherit it, so the hand is not limited to the
    // pictures.
    setCursor(Qt::PointingHandCursor);
}

VideoTutorialsPropertyWidget::~VideoTutorialsPropertyWidget() = default;

void VideoTutorialsPropertyWidget::updateFromSelection(const EditorSelectionState &state)
{
    PropertyWidget::updateFromSelection(state);
}

void VideoTutorialsPropertyWidget::mouseReleaseEvent(QMouseEvent *event)
{
    PropertyWidget::mouseReleaseEvent(event);
    // The global position is mapped back to the panel, so the result does not depend on which
    // widget the event was first meant for. The fractional point is rounded: 10.6 becomes 11.
    const QPoint point = mapFromGlobal(event->globalPosition()).toPoint();
    // A picture at (0, 40) of 200 x 60 covers y from 40 to 99, so a release at y = 100 misses it.
    // After a press the panel keeps receiving the mouse, so the point may even lie outside it;
    // then neither branch runs. The tutorials picture is tested first, and one release opens at
    // most one page.
    if (rectInPanel(this, mTutorialsLabel).contains(point)) {
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App,
                                                      QStringLiteral("OpenTutorialsSidebar"), QString(), -1);
        ExternalUrl::open(QUrl(tutorialsSidebarUrl()));
    } else if (rectInPanel(this, mFaqLabel).contains(point)) {
        // As above, the event is reported before the page is opened.
        GoogleAnalyticsManager::instance()->sendEvent(AnalyticsCategory::App,
                                                      QStringLiteral("OpenFAQSidebar"), QString(), -1);
        ExternalUrl::open(faqSidebarUrl());
    }
}
