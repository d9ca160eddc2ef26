/*
 * Shows one album as a table row with cover, name and a description line, and lets the user tick
 * it or remove it from the document. The widgets are built when the row first gets its table
 * context, and loading starts when it first becomes visible. From there a cover load or an album
 * refresh reports back, changes the state, link or cover, and updateContent redraws the row from
 * these. Two modes share the code: check mode toggles a selection kept by the table, while an
 * album already linked to the document shows a delete button instead.
 */
#include "gui/AlbumCell.h"

#include "gui/AnimationContentLabel.h"
#include "gui/AnimationLabel.h"
#include "gui/CheckBox.h"
#include "gui/ListWidgetDescriptionLabel.h"
#include "gui/ListWidgetHeadlineLabel.h"
#include "gui/SvgImageButton.h"
#include "gui/TableView.h"
#include "model/Document.h"
#include "services/AlbumRefreshManager.h"
#include "util/AnimationTiming.h"
#include "util/DisplayRatio.h"
#include "util/Utilities.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// The text form of a slot as Qt's SLOT() macro produces it, including the leading 1. It is matched
// by name at run time, so renaming onAlbumRefreshed or its parameter type requires the same change
// here.
const char kRefreshedSlot[] = "1onAlbumRefreshed(AlbumRefreshPayload)";

const QString kNoCoverPicture = QStringLiteral(":/images/no_album_cover.png");
const QString kWarningPicture = QStringLiteral(":/images/ic_warning_red_24px.png");
const QString kFacebookPicture = QStringLiteral(":/images/facebook.png");
const QString kInstagramPicture = QStringLiteral(":/images/instagram.png");
const QString kFlickrPicture = QStringLiteral(":/images/flickr.png");
const QString kGooglePicture = QStringLiteral(":/images/google.png");
const QString kPhotosFolderPicture = QStringLiteral(":/images/placeholder_photos_folder.png");

// The thumbnail mode of the covers.
constexpr int kCoverMode = 2;

// Groups the album types that share the "No Images" text and the folder placeholder in
// updateContent.
bool isPhotosOrPicker(int type)
{
    return type == AlbumLink::PhotosAlbumOld || type == AlbumLink::PhotosAlbum ||
           type == AlbumLink::GooglePhotos;
}

} // namespace

// Creates no widgets; setTableContext does. Methods that can run earlier therefore test their
// widget pointers.
AlbumCell::AlbumCell(Document *document, const AlbumLink &album, QAbstractScrollArea *table)
    : TableViewCell(table), mDocument(document), mAlbumLink(album)
{
}

AlbumCell::~AlbumCell() = default;

void AlbumCell::setFlag(AlbumCellFlag flag, bool on)
{
    if (on)
        mFlags |= flag;
    else
        mFlags &= ~flag;
}

// Zero is shown as "-- images", which also serves as the text while the count is still being
// fetched. 1 gives "1 image" and 12 gives "12 images".
QString AlbumCell::imageCountText(int count)
{
    if (count == 1)
        return tr("%1 image").arg(1);
    if (count == 0)
        return tr("%1 images").arg(QStringLiteral("--"));
    return tr("%1 images").arg(count);
}

// An unlisted type gives an empty name.
QString AlbumCell::sourceName(int sourceType)
{
    switch (sourceType) {
    case AlbumLink::Facebook:
        return tr("Facebook");
    case AlbumLink::Local:
        return tr("Local");
    case AlbumLink::IPhotoRoll:
        return tr("IPhoto Roll");
    case AlbumLink::IPhotoAlbum:
        return tr("iPhoto Album");
    case AlbumLink::ApertureAlbum:
        return tr("Aperture Album");
    case AlbumLink::Instagram:
        return tr("Instagram");
    case AlbumLink::Dropbox:
        return tr("Dropbox");
    case AlbumLink::Flickr:
        return tr("Flickr");
    case AlbumLink::PhotosAlbumOld:
    case AlbumLink::PhotosAlbum:
        return tr("Photos Album");
    case AlbumLink::GooglePhotos:
        return tr("Google Photos");
    default:
        return QString();
    }
}

// Can be called again with a new row: the base class takes the new context each time, while the
// cover label marks the widgets as built and stops a second layout and second connections.
void AlbumCell::setTableContext(QListWidgetItem *item, TableView *table, int row)
{
    TableViewCell::setTableContext(item, table, row);
    if (mCoverLabel)
        return;

    // An album whose key is already among the document's albums loses check mode, so it gets no
    // check box and its clicks toggle nothing. Empty keys are skipped on both sides, since two
    // albums without a key would otherwise count as equal.
    if (mDocument && !mAlbumLink.key.isEmpty()) {
        for (const AlbumLink &linked : mDocument->albums()) {
            if (!linked.key.isEmpty() && linked.key == mAlbumLink.key) {
                setFlag(AlreadyLinked);
                setFlag(CheckMode, false);
                break;
            }
        }
    }

    mCoverLabel = new AnimationLabel(this);
    mCoverLabel->setMaximumSize(kCoverSide, kCoverSide);
    mCoverLabel->setMinimumSize(kCoverSide, kCoverSide);
    mCoverLabel->setContentsMargins(0, 0, 0, 0);
    mCoverLabel->contentLabel()->setFixedSize(kCoverSide, kCoverSide);

    mDeleteButton = new SvgImageButton(this);
    mDeleteButton->setObjectName(QStringLiteral("toolbarTrashButton"));
    mDeleteButton->hide();

    mCheckBox = new CheckBox(this);
    mCheckBox->setChecked(false);
    mCheckBox->setVisible(!testFlag(AlreadyLinked));

    mNameLabel = new ListWidgetHeadlineLabel(this);
    mNameLabel->setWordWrap(true);
    mDescriptionLabel = new ListWidgetDescriptionLabel(this);

    auto *textColumn = new QVBoxLayout();
    textColumn->setContentsMargins(0, 0, 0, 5);
    textColumn->setSpacing(0);
    textColumn->addStretch();
    textColumn->addWidget(mNameLabel);
    textColumn->addWidget(mDescriptionLabel);
    textColumn->addStretch();

    auto *buttons = new QGridLayout();
    buttons->setContentsMargins(0, 0, 10, 0);
    buttons->setSpacing(0);
    // Both controls occupy the same grid cell. The check box is visible only for albums not yet
    // linked, and the delete button appears only on hovering over linked ones.
    buttons->addWidget(mDeleteButton, 0, 0);
    buttons->addWidget(mCheckBox, 0, 0);

    auto *rowLayout = new QHBoxLayout(this);
    rowLayout->setContentsMargins(5, 0, 3, 0);
    rowLayout->setSpacing(10);
    rowLayout->addWidget(mCoverLabel);
    rowLayout->addLayout(textColumn, 1);
    rowLayout->addLayout(buttons);

    connect(mDeleteButton, &SvgImageButton::clicked, this, &AlbumCell::onDeleteButtonClicked);
    connect(mCheckBox, &CheckBox::clicked, this, &AlbumCell::onCheckBoxClicked);

    updateContent();

    // A click toggles the check box only after this delay, which gives a double click time to
    // cancel it.
    mClickTimer.setSingleShot(true);
    mClickTimer.setTimerType(Qt::PreciseTimer);
    mClickTimer.setInterval(animationDuration(kClickIntervalMs));
    QPointer<AlbumCell> guard(this);
    connect(&mClickTimer, &QTimer::timeout, this, [guard] {
        if (guard)
            guard->toggleCheckBox();
    });
}

// Changes the check box from code and then passes the new state on to the table itself.
void AlbumCell::toggleCheckBox()
{
    if (!mCheckBox)
        return;
    mCheckBox->setChecked(!mCheckBox->isChecked());
    updateSelection(mCheckBox->isChecked());
}

void AlbumCell::updateSelection(bool checked)
{
    TableView *view = table();
    if (!view)
        return;
    if (checked)
        view->addSelectedLink(mAlbumLink);
    else
        view->removeSelectedLink(mAlbumLink);
}

// Starts loading once per cell, however often the row scrolls into view. Check mode needs only the
// cover; otherwise the album is refreshed first and the answer arrives in onAlbumRefreshed.
void AlbumCell::cellDidBecomeVisible()
{
    if (mLoadStarted)
        return;
    mLoadStarted = true;
    if (testFlag(CheckMode)) {
        QPixmap found =
            loadPixmap(mDocument, mAlbumLink.coverLink, QSize(kCoverSide, kCoverSide), kCoverMode);
        // A null result leaves the state as it is. When a pixmap arrives later, onPixmapLoaded
        // makes the row available.
        if (!found.isNull()) {
            found.setDevicePixelRatio(currentDevicePixelRatio());
            mCover = found;
            mState = Available;
            updateContent();
        }
        return;
    }
    AlbumRefreshPayload payload(this, kRefreshedSlot);
    payload.album = mAlbumLink;
    AlbumRefreshManager::startAlbumRefresher(mDocument, payload);
}

// Accepts the cover as a pixmap or as an image, which is converted here. If neither holds a
// picture, the placeholder is shown and NoCover is set, so updateContent does not request the
// cover again.
void AlbumCell::onPixmapLoaded(LinkPixmapLoadPayload payload)
{
    if (payload.isCancelled())
        return;
    QPixmap pixmap = payload.pixmap;
    if (pixmap.isNull() && !payload.image.isNull())
        pixmap = QPixmap::fromImage(payload.image);
    if (!pixmap.isNull()) {
        // The ratio makes the picture count in logical pixels: at a ratio of 2, a pixmap 100
        // pixels wide takes up 50.
        pixmap.setDevicePixelRatio(currentDevicePixelRatio());
        mCover = pixmap;
        if (testFlag(CheckMode)) {
            mState = Available;
            updateContent();
        }
    } else {
        mCover = ::loadPixmap(kNoCoverPicture);
        setFlag(NoCover);
    }
    if (!mCover.isNull() && mCoverLabel)
        mCoverLabel->setPixmap(mCover);
}

// Takes over the refreshed link only on success. After a failure the old link stays, so the row
// keeps its name and source next to the error text.
void AlbumCell::onAlbumRefreshed(AlbumRefreshPayload payload)
{
    mState = payload.result;
    if (mState == Available) {
        const int sentSize = payload.album.lastKnownSize;
        mAlbumLink = payload.refreshedAlbum;
        if (mAlbumLink.isPhotosLibrary() || mAlbumLink.isOnlineSource()) {
            // A sent size of -1 means the album had not been counted before. The cover is dropped
            // so that updateContent loads it by the refreshed cover link, and the document is
            // given the updated album.
            if (sentSize == -1) {
                mCover = QPixmap();
                if (mDocument)
                    mDocument->updateAlbum(mAlbumLink);
            }
        }
    }
    updateContent();
}

// Redraws the row in two passes: the state chooses detail text, cover and busy mark, then rules of
// the source may replace text and cover. An available Facebook album of 12 images reads "Facebook
// - 12 images".
void AlbumCell::updateContent()
{
    if (!mCoverLabel)
        return;
    const int type = mAlbumLink.type;
    QString detail;
    bool busy = false;
    switch (mState) {
    case 0:
        detail = imageCountText(0);
        busy = true;
        break;
    case Available:
        // Leaves the detail empty for an empty library album; for the Photos types the source
        // rules below then fill in "No Images".
        if (mAlbumLink.isPhotosLibrary() && mAlbumLink.lastKnownSize == 0)
            break;
        detail = imageCountText(mAlbumLink.lastKnownSize);
        // The cover is requested only while none is held, because this method runs after every
        // state change. The :: calls the loader that takes a picture path, not the one that takes
        // an album link.
        if (mCover.isNull()) {
            if (testFlag(NoCover)) {
                mCover = ::loadPixmap(kNoCoverPicture);
            } else {
                QPixmap found =
                    loadPixmap(mDocument, mAlbumLink.coverLink, QSize(kCoverSide, kCoverSide), kCoverMode);
                if (!found.isNull()) {
                    found.setDevicePixelRatio(currentDevicePixelRatio());
                    mCover = found;
                }
            }
        }
        busy = mCover.isNull();
        break;
    case Unavailable:
        detail = tr("Unavailible");
        mCover = ::loadPixmap(kWarningPicture);
        break;
    case FacebookFailed:
        if (type == AlbumLink::Facebook) {
            detail = tr("Not connected to Facebook");
            mCover = ::loadPixmap(kFacebookPicture);
        }
        break;
    case InstagramFailed:
        detail = tr("Not connected to Instagram");
        mCover = ::loadPixmap(kInstagramPicture);
        break;
    case FlickrFailed:
        detail = tr("Not connected to Flickr");
        mCover = ::loadPixmap(kFlickrPicture);
        break;
    case GooglePhotosFailed:
        if (type == AlbumLink::GooglePhotos) {
            detail = tr("Not connected to Google");
            mCover = ::loadPixmap(kGooglePicture);
        }
        break;
    default:
        break;
    }

    const QString source = sourceName(type);
    // The source's own rules; they never hide an unavailable folder, and a sign-in problem keeps
    // its text and picture.
    const bool connectionProblem = mState >= FacebookFailed && mState <= GooglePhotosFailed;
    if (mState != Unavailable) {
        if (type == AlbumLink::Instagram) {
            detail.clear();
            if (mState != 0 && !mAlbumLink.coverLink.isValid())
                mCover = ::loadPixmap(kInstagramPicture);
        } else if (isPhotosOrPicker(type) && !connectionProblem) {
            if (mAlbumLink.lastKnownSize == -1)
                detail.clear();
            else if (mAlbumLink.lastKnownSize == 0)
                detail = tr("No Images");
            if (mState != 0 && !mAlbumLink.coverLink.isValid())
                mCover = ::loadPixmap(kPhotosFolderPicture);
        }
    }

    mNameLabel->setText(mAlbumLink.lastUsedName);
    // Both texts go into a single arg() call, so a percent sign with a digit in one of them is not
    // taken for a placeholder.
    mDescriptionLabel->setText(detail.isEmpty() ? QStringLiteral("%1").arg(source)
                                                : QStringLiteral("%1 - %2").arg(source, detail));

    // A held cover wins over the busy mark. The animation is started only if it is not yet
    // running, so repeated updates do not restart it.
    if (!mCover.isNull())
        mCoverLabel->setPixmap(mCover);
    else if (busy) {
        if (!mCoverLabel->isAnimating())
            mCoverLabel->startAnimation();
    } else {
        mCoverLabel->stopAnimation();
    }
}

void AlbumCell::enterEvent(QEnterEvent *event)
{
    TableViewCell::enterEvent(event);
    if (testFlag(AlreadyLinked) && mDeleteButton)
        mDeleteButton->show();
}

// While the removal question is open the pointer leaves the row, but the delete button stays.
// onDeleteButtonClicked hides it afterwards.
void AlbumCell::leaveEvent(QEvent *event)
{
    TableViewCell::leaveEvent(event);
    if (!testFlag(Removing))
        leaveHandling();
}

void AlbumCell::leaveHandling()
{
    if (mDeleteButton)
        mDeleteButton->hide();
}

// A double click arrives as press, then double click. The first press starts the timer, the double
// click stops it and sets the mark, and the press forwarded by the base finds the mark and starts
// no new timer. The check box thus stays unchanged.
void AlbumCell::mousePressEvent(QMouseEvent *event)
{
    if (testFlag(CheckMode) && event->button() == Qt::LeftButton) {
        if (mDoubleClicked)
            mDoubleClicked = false;
        else
            mClickTimer.start();
    }
    TableViewCell::mousePressEvent(event);
}

void AlbumCell::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (testFlag(CheckMode)) {
        mClickTimer.stop();
        mDoubleClicked = true;
    }
    // The base hands the event on as a press, which clears the mark again.
    TableViewCell::mouseDoubleClickEvent(event);
}

void AlbumCell::onCheckBoxClicked()
{
    if (mCheckBox)
        updateSelection(mCheckBox->isChecked());
}

void AlbumCell::onDeleteButtonClicked()
{
    // The guard turns null if the cell is destroyed, and is tested again after each step that can
    // cause this: the question, the removal and the row's own removal.
    QPointer<AlbumCell> guard(this);
    // Keeps leaveEvent from hiding the button while the question is open.
    setFlag(Removing);
    // Copies: the question runs an event loop in which the cell may go (a table reload).
    const AlbumLink album = mAlbumLink;
    Document *const document = mDocument;
    // The box has no parent, so destroying the cell does not take the open question with it. No is
    // the default button.
    const int answer = QMessageBox::question(
        nullptr, tr("Remove Favorite"),
        tr("Do you really want to remove %1 from your favourites?").arg(album.lastUsedName),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes && guard && document) {
        document->removeAlbum(album);
        // The removal may have reloaded the table (the album list's change notification): the
        // row is then gone with every cell, and another cell may hold this row number.
        if (guard && guard->testFlag(RemovesOwnRow)) {
            TableView *view = guard->table();
            if (view && view->cellAt(guard->row()) == guard.data())
                view->removeRow(guard->row());
        }
    }
    // Reached for both answers, so declining also clears the mark and hides the button.
    if (guard) {
        guard->setFlag(Removing, false);
        guard->leaveHandling();
    }
}
