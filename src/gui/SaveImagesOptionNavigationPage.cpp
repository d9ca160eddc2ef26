/*
 * Builds the folder step of the photo export and decides when the user may go on. The field's text
 * is the state behind it: the chooser writes it, its change signal runs the check, and the check
 * sets the status text and the Next button. Pressing Next reads the field again, offers to create
 * a missing folder, and only then puts a progress page for that folder on the navigation stack.
 */
#include "gui/SaveImagesOptionNavigationPage.h"

#include "cart/WizardNavigationToolBar.h"
#include "core/ApplicationFolders.h"
#include "gui/CheckBox.h"
#include "gui/FlatImageButton.h"
#include "gui/GuiHelpers.h"
#include "gui/MainWindow.h"
#include "gui/RedShapedProgressButton.h"
#include "gui/SaveImagesDialog.h"
#include "gui/SaveImagesProgressNavigationPage.h"
#include "gui/TransparentWidget.h"
#include "util/Utilities.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// Both the check and the Next handler read the path through here, so they judge the same trimmed
// text.
QString folderOf(const QLineEdit *field)
{
    return field->text().trimmed();
}

} // namespace

SaveImagesOptionNavigationPage::SaveImagesOptionNavigationPage(SaveImagesDialog *dialog,
                                                               NavigationWidget *navigationWidget,
                                                               NavigationPage *context)
    : WizardNavigationPage(navigationWidget, context), mDialog(dialog)
{
    mFolderField = new QLineEdit(this);
    // Typing is blocked, so the path changes only through setText(), which still emits textChanged
    // and so runs the check.
    mFolderField->setReadOnly(true);
    mFolderField->setContentsMargins(0, 0, 0, 0);
    mFolderField->setFixedWidth(720);
    mChooseButton = new FlatImageButton(tr("..."), this);
    mChooseButton->setFixedSize(40, 22);
    connect(mChooseButton, &QAbstractButton::pressed, this, &SaveImagesOptionNavigationPage::onButtonClicked);

    mSourceCheckBox = new CheckBox(tr("Add images as source after export"), this);
    mSourceCheckBox->setChecked(false);

    mStatusLabel = new QLabel(this);
    mStatusLabel->setWordWrap(true);
    mStatusLabel->setObjectName(QStringLiteral("saveImagesStatusLabel"));

    auto *container = new TransparentWidget(this);
    auto *layout = new QVBoxLayout(container);

    auto *picture = new QLabel(container);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picture->setPixmap(loadPixmap(QStringLiteral(":/images/export_images.jpeg")));
    layout->addWidget(picture);

    auto *headline = new QLabel(tr("Export project photos"), container);
    headline->setObjectName(QStringLiteral("saveImagesHeadlineLabel"));
    layout->addWidget(headline);

    // A catalogue key: the English catalogue holds the text shown.
    auto *description = new QLabel(tr("export project photos description"), container);
    description->setWordWrap(true);
    description->setObjectName(QStringLiteral("saveImagesDescriptionLabel"));
    layout->addWidget(description);
    layout->addSpacing(5);

    auto *row = new TransparentWidget(container);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->addWidget(mFolderField, 0, Qt::AlignLeft);
    rowLayout->addWidget(mChooseButton, 0, Qt::AlignRight);
    layout->addWidget(row);

    layout->addWidget(mStatusLabel);
    layout->addWidget(mSourceCheckBox, 0, Qt::AlignLeft);
    layout->addStretch();

    // Index 0 places the content ahead of whatever the page's layout already holds.
    pageLayout()->insertWidget(0, container);

    toolBar()->nextButton()->setText(tr("Next"));
    toolBar()->nextButton()->setEnabled(false);

    connect(mFolderField, &QLineEdit::textChanged, this, &SaveImagesOptionNavigationPage::updatePathStatus);
    // The field starts empty and has sent no change signal yet, so the first check is run by hand
    // to show the prompt.
    updatePathStatus();

    // The folder dialog opens as soon as the dialog's event loop runs.
    QMetaObject::invokeMethod(this, &SaveImagesOptionNavigationPage::onButtonClicked, Qt::QueuedConnection);
}

void SaveImagesOptionNavigationPage::onButtonClicked()
{
    // A cancelled dialog returns an empty string, and the folder chosen before then stays in the
    // field.
    const QString folder = chooseExistingDirectory(mainWindow(), tr("Choose album"), documentsDirectory());
    if (!folder.isEmpty())
        mFolderField->setText(QDir::toNativeSeparators(folder));
}

void SaveImagesOptionNavigationPage::updatePathStatus()
{
    const QString path = folderOf(mFolderField);
    QString status;
    bool valid = false;
    if (path.isEmpty()) {
        status = tr("Please select a folder using the '...' button.");
    } else if (QDir::isRelativePath(path)) {
        status = tr("Please enter a valid folder path.");
    } else {
        const QFileInfo info(path);
        // A path that does not exist counts as valid, since the Next handler can create it. Only
        // an existing entry that is not a folder is refused: an absent "/home/photos" passes, an
        // existing file "/home/list.txt" does not, and "photos" has already failed as relative.
        if (!info.exists() || info.isDir())
            valid = true;
        else
            status = tr("The selected path is not a folder.");
    }
    mStatusLabel->setText(status);
    toolBar()->nextButton()->setEnabled(valid);
}

void SaveImagesOptionNavigationPage::onNextButtonClicked()
{
    const QString path = folderOf(mFolderField);
    if (path.isEmpty())
        return;
    // A second press while the progress page slides in starts no second export.
    if (navigationWidget() &&
        (navigationWidget()->animationIsRunning() || navigationWidget()->currentPage() != this))
        return;
    // The disk is asked again here because the folder may have been removed since the text was
    // last checked.
    if (!QFileInfo::exists(path)) {
        const QMessageBox::StandardButton answer = QMessageBox::question(
            mainWindow(), tr("Export project photos"),
            tr("The folder \"%1\" does not exist. Would you like to create it?").arg(path),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
        if (answer != QMessageBox::Yes)
            return;
        // mkpath() also creates missing parent folders. On failure the page stays open with its
        // text, so another folder can be chosen.
        if (!QDir().mkpath(path)) {
            QMessageBox::critical(mainWindow(), tr("Error"),
                                  tr("The folder could not be created. Please choose a different location."),
                                  QMessageBox::Ok);
            return;
        }
    }
    // At this point the path exists, found or just created. The checkbox is read at the press, so
    // its state at this moment is what the progress page receives.
    auto *progress = new SaveImagesProgressNavigationPage(path, mSourceCheckBox->isChecked(), mDialog,
                                                          navigationWidget(), this);
    pushNewWidgetToNavigationStack(progress, true);
}
