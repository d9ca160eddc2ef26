/*
 * Draws the image an element's value names and, when editable, lets a drop replace that value. A
 * drag is first judged by the type of its data, which turns the border red; the hash itself is
 * read only at the drop, which writes it to the element, redraws the picture and marks the pack
 * modified. Pack and element are held by guarded pointers, so drawing and dropping check both
 * before use.
 */
#include "gui/ThemePackPresetImage.h"

#include "gui/ChangePresetsWidget.h"
#include "model/ThemePack.h"
#include "model/ThemePackChangeElement.h"
#include "util/CacheKey.h"
#include "util/DragMimeData.h"
#include "util/ImageManager.h"
#include "util/Utilities.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kPictureSize = 75;

// The theme-pack image a drag carries: a background first, else a sticker; empty for any other.
QString draggedImageHash(const QMimeData *data)
{
    if (const auto *background = qobject_cast<const BackgroundDragMimeData *>(data))
        return background->imageHash();
    if (const auto *sticker = qobject_cast<const StickerDragMimeData *>(data))
        return sticker->imageHash();
    return QString();
}

// The casts match the concrete class of the data object, which survives only a drag inside this
// program; files or pictures dragged in from elsewhere are refused.
bool carriesThemePackImage(const QMimeData *data)
{
    return qobject_cast<const BackgroundDragMimeData *>(data) ||
           qobject_cast<const StickerDragMimeData *>(data);
}

} // namespace

ThemePackPresetImage::ThemePackPresetImage(bool editable, ThemePackChangeElement *element, QWidget *parent)
    : QWidget(parent), mEditable(editable), mElement(element),
      mThemePack(ChangePresetsWidget::openThemePack())
{
    setAcceptDrops(editable);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    mGridLabel = new QLabel(this);
    mGridLabel->setFixedSize(kPictureSize, kPictureSize);
    mGridLabel->setPixmap(loadPixmap(QStringLiteral(":/images/grid.png")));
    mImageLabel = new QLabel(this);
    mImageLabel->setFixedSize(kPictureSize, kPictureSize);
    mImageLabel->setAlignment(Qt::AlignCenter);
    grid->addWidget(mGridLabel, 0, 0);
    // Both labels share cell 0, 0, so the picture lies over the grid, which shows through wherever
    // the picture is transparent or does not fill the square.
    grid->addWidget(mImageLabel, 0, 0);
    layout->addLayout(grid);
    mNameLabel = new QLabel(element ? element->value() : QString(), this);
    mNameLabel->setFixedWidth(kPictureSize);
    layout->addWidget(mNameLabel);
    updateImage();
}

// Sets the label only when an image was obtained and never clears it, so a caller that changes the
// value must clear the old picture first.
void ThemePackPresetImage::updateImage()
{
    ThemePack *pack = ChangePresetsWidget::livePack(mThemePack);
    ImageManager *images = pack ? pack->imageManager() : nullptr;
    if (!images || !mElement)
        return;
    const QString hash = mElement->value();
    // The longer side becomes 75: 300 x 150 gives 75 x 37, and smaller pictures are enlarged. A
    // very flat one such as 1000 x 5 gives 75 x 0, which is empty, so no image is requested.
    const QSize size = images->imageSize(hash).scaled(kPictureSize, kPictureSize, Qt::KeepAspectRatio);
    QImage image;
    if (!hash.isEmpty() && !size.isEmpty()) {
        image = images->image(CacheKey(hash, size));
    }
    if (!image.isNull())
        mImageLabel->setPixmap(QPixmap::fromImage(image));
}

void ThemePackPresetImage::setBorderStyle(const QString &styleSheet)
{
    setStyleSheet(styleSheet);
    style()->unpolish(this);
    style()->polish(this);
}

void ThemePackPresetImage::dragEnterEvent(QDragEnterEvent *event)
{
    if (!mEditable || !carriesThemePackImage(event->mimeData()))
        return;
    setBorderStyle(QStringLiteral("QWidget {border: 2px solid red;}"));
    event->acceptProposedAction();
}

void ThemePackPresetImage::dragLeaveEvent(QDragLeaveEvent *event)
{
    setBorderStyle(QStringLiteral("QWidget {border: none;}"));
    QWidget::dragLeaveEvent(event);
}

void ThemePackPresetImage::dropEvent(QDropEvent *event)
{
    const QString hash = draggedImageHash(event->mimeData());
    ThemePack *pack = ChangePresetsWidget::livePack(mThemePack);
    if (mEditable && !hash.isEmpty() && pack && mElement) {
        mElement->setValue(hash);
        // The picture follows the new value: a hash the store does not hold shows none.
        mImageLabel->clear();
        updateImage();
        mNameLabel->setText(hash);
        // A silently lost image at closing otherwise: the pack asks to be saved.
        pack->setModified(true);
    }
    // Qt sends no leave event after a drop, so the red border has to be removed here too, whether
    // or not the element changed.
    setBorderStyle(QStringLiteral("QWidget {border: none;}"));
    event->accept();
}
