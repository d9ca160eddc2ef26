/*
 * Shows the open projects of the document manager and keeps itself centred in a host widget. The
 * manager's signals reach the slots here, which edit the combo box entries; except for a removal
 * they then call updateState(), which picks the visible control and refreshes the label. Entries
 * are matched to projects by position alone, so the box must keep the order of the manager's list.
 * Placement follows visibility, because placeInHost() reads which controls are hidden; a resize of
 * the host places everything again.
 */
#include "gui/ProjectSelector.h"

#include "core/DbFile.h"
#include "gui/ComboBox.h"
#include "gui/DocumentManager.h"
#include "gui/ProjectCountIndicator.h"
#include "gui/ProjectLabel.h"
#include "gui/SvgImageButton.h"
#include "model/Project.h"

#include <QEvent>
#include <QFontMetrics>

namespace {

constexpr int kCloseButtonSide = 18;
constexpr int kBadgeSide = 16;
constexpr int kElisionMargin = 30;

// The path the user knows the project's file by; empty for a new project's temporary file.
QString userPathOf(const Project *project)
{
    const DbFile *file = project ? project->dbFile() : nullptr;
    return file ? file->userPath() : QString();
}

} // namespace

// Accepts a null manager: nothing is connected then and the count stays 0, so both name controls
// stay hidden.
ProjectSelector::ProjectSelector(DocumentManager *manager, QWidget *parent)
    : TransparentWidget(parent), mDocumentManager(manager), mHost(parent)
{
    setObjectName(QStringLiteral("ProjectSelector"));
    mComboBox = new ComboBox(this);
    mComboBox->setObjectName(QStringLiteral("projectSelectionBox"));
    mComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    mComboBox->setMinimumWidth(400);
    mComboBox->setToolTip(tr("overview of open projects"));

    mLabel = new ProjectLabel(this);
    mLabel->setObjectName(QStringLiteral("ProjectSelectorLabel"));
    mLabel->setMinimumWidth(265);
    mLabel->setAlignment(Qt::AlignCenter);

    mCloseButton = new SvgImageButton(this);
    mCloseButton->setObjectName(QStringLiteral("closeProjectButton"));
    mCloseButton->setFlat(true);
    mCloseButton->setFixedSize(kCloseButtonSide, kCloseButtonSide);

    mCountIndicator = new ProjectCountIndicator(manager, this);
    mCountIndicator->setFixedSize(kBadgeSide, kBadgeSide);

    if (manager) {
        // activated comes from a choice by the user, not from setCurrentIndex(), so following the
        // active project does not ask the manager to activate it again.
        connect(mComboBox, qOverload<int>(&QComboBox::activated), manager, &DocumentManager::onActiveateProject);
        connect(mCloseButton, &QAbstractButton::clicked, manager, &DocumentManager::onCloseCurrent);
        connect(manager, &DocumentManager::projectAdded, this, &ProjectSelector::onDocumentManagerProjectAdded);
        connect(manager, &DocumentManager::willRemoveProject, this,
                &ProjectSelector::onDocumentManagerWillRemoveProject);
        connect(manager, &DocumentManager::projectNameChanged, this,
                &ProjectSelector::onDocumentManagerProjectNameChanged);
        connect(manager, &DocumentManager::activeProjectChanged, this,
                &ProjectSelector::onDocumentManagerActiveProjectChanged);
    }
    if (parent)
        parent->installEventFilter(this);
    updateState();
}

ProjectSelector::~ProjectSelector()
{
    // The host may outlive the selector: no filter is left on it.
    if (QWidget *host = mHost.data())
        host->removeEventFilter(this);
}

void ProjectSelector::setHostWidget(QWidget *host)
{
    if (host == parentWidget())
        return;
    // Read before setParent(), which hides the widget. isHidden() tells whether the selector
    // itself was hidden, even while its host is not on screen.
    const bool visible = !isHidden();
    if (QWidget *old = mHost.data())
        old->removeEventFilter(this);
    mHost = host;
    setParent(host);
    if (!host) {
        // Without a host it would become a window of its own.
        hide();
        return;
    }
    host->installEventFilter(this);
    setVisible(visible);
    placeInHost();
}

int ProjectSelector::projectCount() const
{
    return mDocumentManager ? int(mDocumentManager->projects().size()) : 0;
}

QString ProjectSelector::displayName(Project *project) const
{
    if (!project)
        return QString();
    QString name = project->displayTitle();
    if (!mDocumentManager)
        return name;
    const QString title = project->title();
    // Clashes are sought by title(), while the text shown starts from displayTitle(). One other
    // project with the same title is enough, so the first match ends the search.
    for (const Project *other : mDocumentManager->projects()) {
        if (other != project && other->title() == title) {
            // A project still in its temporary file has no path to tell it apart by.
            const QString path = userPathOf(project);
            if (!path.isEmpty())
                name += QStringLiteral(" (") + path + QLatin1Char(')');
            break;
        }
    }
    return name;
}

QString ProjectSelector::elided(const QString &name, const QFont &font, int width)
{
    QString line = name;
    for (QChar &c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    // A box narrower than the margin would give a negative width, such as 20 - 30 = -10, which is
    // raised to 0.
    return QFontMetrics(font).elidedText(line, Qt::ElideMiddle, qMax(0, width));
}

QString ProjectSelector::elidedEntry(Project *project) const
{
    return elided(displayName(project), mComboBox->font(), mComboBox->width() - kElisionMargin);
}

void ProjectSelector::onDocumentManagerProjectAdded(Project *project)
{
    // Goes to the end, so the entry's index fits only if the manager lists the new project last.
    mComboBox->addItem(elidedEntry(project));
    updateState();
}

void ProjectSelector::onDocumentManagerWillRemoveProject(Project *project)
{
    // The project is still in the controller's list; the next change of the active project
    // brings the rest up to date.
    const int index = mDocumentManager ? int(mDocumentManager->projects().indexOf(project)) : -1;
    // indexOf() gives -1 for a project not in the list, and the box may hold fewer entries than
    // the list; neither case touches the box.
    if (index >= 0 && index < mComboBox->count())
        mComboBox->removeItem(index);
}

void ProjectSelector::onDocumentManagerProjectNameChanged(Project *project)
{
    const int index = mDocumentManager ? int(mDocumentManager->projects().indexOf(project)) : -1;
    if (index >= 0 && index < mComboBox->count())
        mComboBox->setItemText(index, elidedEntry(project));
    updateState();
}

void ProjectSelector::onDocumentManagerActiveProjectChanged(Project *project)
{
    if (!mDocumentManager)
        return;
    const QList<Project *> projects = mDocumentManager->projects();
    // A project not in the list, null included, gives -1, which leaves the box without a current
    // entry.
    mComboBox->setCurrentIndex(int(projects.indexOf(project)));
    // Each entry is written again, since a title clash may have appeared or ended. The width limit
    // is so large that names stay whole here, though line breaks still become spaces.
    for (int i = 0; i < mComboBox->count() && i < projects.size(); ++i)
        mComboBox->setItemText(i, elided(displayName(projects.at(i)), mComboBox->font(), QWIDGETSIZE_MAX));
    mComboBox->setToolTip(userPathOf(project));
    updateState();
}

void ProjectSelector::updateState()
{
    const int count = projectCount();
    mComboBox->setVisible(count > 1);
    mLabel->setVisible(count == 1);
    // Hidden before the badge is updated, because the badge gives way to a visible button; the
    // next enter event brings the button back.
    mCloseButton->hide();
    updateCountIndicator();
    mCountIndicator->update();
    Project *active = mDocumentManager ? mDocumentManager->activeProject() : nullptr;
    if (count > 0 && active)
        mLabel->setText(elided(displayName(active), mLabel->font(), mLabel->width() - kElisionMargin));
    placeInHost();
}

void ProjectSelector::updateCountIndicator()
{
    // Badge and button share one place, so they never show together; with a single project there
    // is no badge at all.
    mCountIndicator->setVisible(projectCount() >= 2 && mCloseButton->isHidden());
}

void ProjectSelector::placeInHost()
{
    QWidget *host = parentWidget();
    const int count = projectCount();
    if (!host || count == 0)
        return;
    QWidget *main = count == 1 ? static_cast<QWidget *>(mLabel) : mComboBox;
    main->adjustSize();
    QSize size = host->size();
    const int hostWidth = size.width();
    // Name control, gap of 4 and button side by side: with a box 400 wide and the button 18 wide
    // the selector is 422 wide and the button starts at 404.
    size.setWidth(mCloseButton->width() + main->width() + 4);
    main->move(0, (size.height() - main->height()) / 2);
    const int badgeTop = (main->height() + 4) / 2 - mCloseButton->height() / 2;
    const int buttonX = size.width() - mCloseButton->width();
    mCloseButton->move(buttonX, !mCountIndicator->isHidden()
                                    ? badgeTop
                                    : size.height() / 2 - mCloseButton->height() / 2);
    mCountIndicator->move(buttonX, badgeTop);
    setFixedSize(size);
    // Centres the name control, not the whole selector: in a host 1000 wide a box 400 wide starts
    // at 300 and the button hangs over to its right.
    move((hostWidth - main->width()) / 2, 0);
}

bool ProjectSelector::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        placeInHost();
    return TransparentWidget::eventFilter(watched, event);
}

void ProjectSelector::enterEvent(QEnterEvent *event)
{
    TransparentWidget::enterEvent(event);
    // The button closes the active project, so without one it stays hidden.
    if (mDocumentManager && mDocumentManager->activeProject())
        mCloseButton->show();
    updateCountIndicator();
}

void ProjectSelector::leaveEvent(QEvent *event)
{
    TransparentWidget::leaveEvent(event);
    mCloseButton->hide();
    updateCountIndicator();
}
