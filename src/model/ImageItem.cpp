// Image box: construction state and the undoable photo properties.
#include "model/ImageItem.h"

#include "core/ApplicationConstants.h"
#include "core/DbFile.h"
#include "graphics/GraphicsScene.h"
#include "graphics/ImageItemGraphics.h"
#include "model/BorderImageItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/ImageEffects/FaceDetector.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageItemContent.h"
#include "model/Product.h"
#include "model/Project.h"
#include "model/Sheet.h"
#include "services/Flickr.h"
#include "util/ImageManager.h"
#include "util/ResourceDefinition.h"
#include "util/ResourceFactory.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDomDocument>
#include <QThread>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

// Holds the photo of one box: which stored picture it shows, how it lies in the frame and which
// effects are laid over it. Plain setters go straight through setUndoable; rotation, scale,
// effects and correction hand the change over while undo is active and do the dependent work
// themselves while it is suspended. The register methods fill an ImageRegisterPayload, and
// onRegisterImageUrlAsyncFinished fits and assigns the result in one macro. For drawing,
// renderEffects builds a fresh chain of clones that also becomes part of the cache key.
ImageItem::ImageItem() = default;

ImageItem::~ImageItem() = default;

QString ImageItem::imageHash() const
{
    return mImageHash;
}

// Changes the hash alone. Position, size and effects stay, so a caller that brings in a different
// picture sets them in the same macro.
void ImageItem::setImageHash(const QString &hash)
{
    setUndoable(this, mImageHash, hash, PropertyKey::imageHash, QT_TR_NOOP("Image changed"));
}

// A plain assignment: no undo step and no notification, unlike the neighbouring setters.
void ImageItem::setOriginalImageHash(QString hash)
{
    mOriginalImageHash = std::move(hash);
}

QString ImageItem::externalImageHash() const
{
    return mExternalImageHash;
}

// While this hash is not empty it wins over imageHash in effectiveImageHash; emptying it brings
// the picture of imageHash back.
void ImageItem::setExternalImageHash(const QString &hash)
{
    setUndoable(this, mExternalImageHash, hash, PropertyKey::externalImageHash, QT_TR_NOOP("Image changed"));
}

QString ImageItem::imageUniqueId() const
{
    return mImageUniqueId;
}

void ImageItem::setImageUniqueId(const QString &id)
{
    setUndoable(this, mImageUniqueId, id, PropertyKey::imageUniqueId, QT_TR_NOOP("Image changed"));
}

QPointF ImageItem::imagePos() const
{
    return mImagePos;
}

// The point where the photo's own top-left corner lies after the rotation about its centre, in
// frame coordinates. Only at rotation 0 is it the top-left of the visible rectangle.
void ImageItem::setImagePos(const QPointF &pos)
{
    setUndoable(this, mImagePos, pos, PropertyKey::imagePos, QT_TR_NOOP("Image position changed"));
}

QSizeF ImageItem::imageSize() const
{
    return mImageSize;
}

// The extent before rotation, with the scale already worked in: setImageScale multiplies this
// size, so it must not be multiplied by the scale again. It is in millimetres, as
// effectiveResolution divides it by 25.4 to get inches.
void ImageItem::setImageSize(const QSizeF &size)
{
    setUndoable(this, mImageSize, size, PropertyKey::imageSize, QT_TR_NOOP("Image size changed"));
}

bool ImageItem::optimizeImageInPdf() const
{
    return mOptimizeImageInPdf;
}

void ImageItem::setOptimizeImageInPdf(bool optimize)
{
    setUndoable(this, mOptimizeImageInPdf, optimize, PropertyKey::optimizeImageInPdf,
                QT_TR_NOOP("Optimize image in PDF changed"));
}

bool ImageItem::imageFlipHorizontal() const
{
    return mImageFlipHorizontal;
}

void ImageItem::setImageFlipHorizontal(bool flip)
{
    setUndoable(this, mImageFlipHorizontal, flip, PropertyKey::imageFlipHorizontal,
                QT_TR_NOOP("Image flipped horizontally"));
}

bool ImageItem::imageFlipVertical() const
{
    return mImageFlipVertical;
}

void ImageItem::setImageFlipVertical(bool flip)
{
    setUndoable(this, mImageFlipVertical, flip, PropertyKey::imageFlipVertical,
                QT_TR_NOOP("Image flipped vertically"));
}

int ImageItem::typeNumber() const
{
    return mTypeNumber;
}

void ImageItem::setTypeNumber(int typeNumber)
{
    setUndoable(this, mTypeNumber, typeNumber, PropertyKey::typeNumber, QT_TR_NOOP("type number changed"));
}

QString ImageItem::imageLabel() const
{
    return mImageLabel;
}

void ImageItem::setImageLabel(const QString &label)
{
    setUndoable(this, mImageLabel, label, PropertyKey::imageLabel, QT_TR_NOOP("Image Label changed"));
}

// Assigned without an undo step. The next real change of the effects overwrites it with the name
// of the new container.
void ImageItem::setEffectPresetName(QString name)
{
    mEffectPresetName = std::move(name);
}

// The live object, not a copy, and possibly null. Whoever wants to keep it for another box clones
// it, as assignImage does.
ImageEffect *ImageItem::imageCorrectionEffect() const
{
    return mImageCorrectionEffect;
}

ImageEffectContainer ImageItem::imageEffects() const
{
    return mImageEffects;
}

// ---- item operations

namespace {

const char kImageItemClass[] = "ImageItem";
// SLOT turns the signature into text that Qt looks up at run time. Renaming the slot or its
// parameter type still compiles, but the answer would no longer arrive.
const char *const kRegistrationSlot = SLOT(onRegisterImageUrlAsyncFinished(ImageRegisterPayload));

// Compares the run-time class name, so subclasses do not match, unlike with qobject_cast.
bool isExactClass(const QObject *object, const char *name)
{
    return qstrcmp(object->metaObject()->className(), name) == 0;
}

// Follows QVariant: an empty text, "0" and "false" in any case are false, and every other text is
// true.
bool textToBool(const QString &text)
{
    return QVariant(text).toBool();
}

// Keeps NaN and infinity from a read file out of the geometry, where they would spread through
// every later calculation.
double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// Gives 32 lower-case hex digits. Used as the source key, so the same URL or photo id yields the
// same key each time.
QString md5Hex(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

// The point with each component that is not a finite number read as 0.
QPointF finitePoint(const QPointF &point)
{
    return QPointF(finiteOrZero(point.x()), finiteOrZero(point.y()));
}

QSizeF finiteSize(const QSizeF &size)
{
    return QSizeF(finiteOrZero(size.width()), finiteOrZero(size.height()));
}

} // namespace

// True only for a border style with a border id whose resource is known and belongs to the
// photostrip group. applyNewImageEffects uses it to choose the default effects.
bool ImageItem::isPhotoStripBorder() const
{
    const auto *border = qobject_cast<const BorderImageItemStyle *>(itemStyle());
    if (!border || border->borderId().isEmpty())
        return false;
    const ResourceDefinition *resource =
        ResourceFactory::instance()->resource(ResourceFactory::Border, border->borderId());
    return resource && resource->groupName == QLatin1String("photostrip");
}

void ImageItem::initialize(const QPointF &pos, const QSizeF &size)
{
    Item::initialize(pos, size);
    // From here the fields are written directly instead of through their setters, so these resets
    // make no undo steps and send no notifications.
    mImageHash.clear();
    mOriginalImageHash.clear();
    mExternalImageHash.clear();
    mImageUniqueId.clear();
    mImagePos = QPointF(0, 0);
    mImageSize = QSizeF(0, 0);
    mOptimizeImageInPdf = true;
    mImageFlipHorizontal = false;
    mImageFlipVertical = false;
    mTypeNumber = 1;
    mImageLabel.clear();
    mEffectPresetName.clear();
    mImageRotation = 0.0;
    // Starts at 1, not 0, because setImageScale divides the new scale by the old one.
    mImageScale = 1.0;
    mImageEffects = ImageEffectContainer();
    mCorrectionEffectPreview = true;
    mChangingImage = mIsImageScaling = mIsImagePartMoving = mIsImageRotating = false;
    mImageState = 0;
    resetCorrectionEffect();
}

// Either hash is enough: a box with just an external image also counts as filled.
bool ImageItem::hasContent() const
{
    return !effectiveImageHash().isEmpty();
}

QString ImageItem::iconPath() const
{
    return QStringLiteral(":/images/baseline-photo_camera-24px.svg");
}

bool ImageItem::canEditContent() const
{
    return hasContent() && !isOnMaterialCoverSheet();
}

bool ImageItem::canStartEditing() const
{
    return hasContent() && !isOnMaterialCoverSheet();
}

// Automatic layout locks plain image boxes only. The exact class test lets subclasses go straight
// to the base rule.
bool ImageItem::isEditable() const
{
    if (isExactClass(this, kImageItemClass)) {
        if (const Project *owner = project(); owner && owner->autoLayoutActive())
            return false;
    }
    return Item::isEditable();
}

// The same lock as for editing: while automatic layout is active a plain image box cannot be
// resized, and subclasses follow the base rule.
bool ImageItem::isResizable() const
{
    if (isExactClass(this, kImageItemClass)) {
        if (const Project *owner = project(); owner && owner->autoLayoutActive())
            return false;
    }
    return Item::isResizable();
}

// Empties the box as one undo step. The frame, the photo's position and size and the list of image
// effects are kept; the correction effect goes back to its defaults.
void ImageItem::clearContent()
{
    if (!hasContent())
        return;
    // Comes first, since an answer arriving later would put a picture back into the emptied box.
    dropRunningRegistration();
    // Copied before setImageHash clears the member; the size cache is addressed by this hash
    // further down.
    const QString hash = mImageHash;
    beginMacro(this, tr("Image removed"));
    setImageUniqueId(QString());
    setImageHash(QString());
    // Without this, effectiveImageHash would still return the external image and the box would not
    // be empty.
    setExternalImageHash(QString());
    setOptimizeImageInPdf(true);
    if (isExactClass(this, "BackgroundImageItem"))
        setItemStyle(ItemStyle::createDefaultItemStyle(this));
    ImageManager::removeCachedImageSize(hash);
    if (mImageCorrectionEffect)
        mImageCorrectionEffect->applyDefaultValues();
    endMacro(this);
}

// A null scene counts as a non-editor context, so the graphics are then built without the editor
// flag.
QGraphicsItem *ImageItem::createGraphics(GraphicsScene *scene)
{
    const bool editor = scene && scene->context() == GraphicsScene::EditorContext;
    return adoptChildGraphics(new ImageItemGraphics(this, editor, scene), scene);
}

// Answers false whenever the question cannot be decided: an empty box, an unknown resolution (-1),
// no product, or a minimum that is not finite.
bool ImageItem::isResolutionTooLow() const
{
    if (!hasContent())
        return false;
    const double resolution = effectiveResolution();
    if (resolution < 0)
        return false;
    const Project *owner = project();
    const Product *product = owner ? owner->product() : nullptr;
    if (!product)
        return false;
    const double minimum = product->minImageResolution();
    if (!std::isfinite(minimum))
        return false;
    const double rounded = std::round(resolution);
    // The minimum is cut and the resolution rounded, in favour of the photo. With a minimum of
    // 150.9, which counts as 150, a resolution of 149.5 rounds to 150 and passes, while 149.4
    // becomes 149 and is too low.
    return std::trunc(minimum) > rounded;
}

// ---- references and queries

QString ImageItem::effectiveImageHash() const
{
    return mExternalImageHash.isEmpty() ? mImageHash : mExternalImageHash;
}

// Null for a box outside a project, so callers have to test it.
ImageManager *ImageItem::imageManager() const
{
    Project *owner = project();
    return owner ? owner->imageManager() : nullptr;
}

DefaultImageItemStyle *ImageItem::defaultImageItemStyle() const
{
    return qobject_cast<DefaultImageItemStyle *>(itemStyle());
}

// An empty box reports 0 whatever state is stored.
int ImageItem::imageState() const
{
    return hasContent() ? mImageState : 0;
}

// ---- photo geometry

QTransform ImageItem::imageRotationTransform() const
{
    const QPointF half(mImageSize.width() * 0.5, mImageSize.height() * 0.5);
    QTransform transform;
    // QTransform applies the last call first: the centre is moved to the origin, the photo turned,
    // then moved back. For a 100 x 50 photo turned by 90 degrees the corner (0, 0) lands on (75,
    // -25).
    transform.translate(half.x(), half.y());
    transform.rotate(mImageRotation);
    transform.translate(-half.x(), -half.y());
    return transform;
}

// Turns the photo about its centre. As imagePos follows the rotated top-left corner, the position
// has to change together with the angle.
void ImageItem::setImageRotation(double rotation)
{
    if (rotation == mImageRotation)
        return;
    // With undo active the change is only handed over, without touching the position. The code
    // below is for a suspended undo.
    if (!isUndoSuspended(this)) {
        setUndoable(this, mImageRotation, rotation, PropertyKey::imageRotation,
                    QT_TR_NOOP("Image rotation changed"));
        return;
    }
    const double old = mImageRotation;
    suspendChangeRecording(this);
    // Takes out the corner offset of the old angle, which leaves the unrotated top-left. It must
    // run before mImageRotation changes, because the transform reads that member.
    QPointF p = mImagePos - imageRotationTransform().map(QPointF(0, 0));
    mImageRotation = rotation;
    // Adds the corner offset of the new angle. A 100 x 50 photo at (0, 0) going from 0 to 90
    // degrees gets the position (75, -25), and its centre stays at (50, 25).
    p += imageRotationTransform().map(QPointF(0, 0));
    setImagePos(p);
    resumeChangeRecording(this);
    // Sent last, so a receiver that reads the position already finds the one that fits the new
    // angle.
    notifyPropertyDidChange(this, this, PropertyKey::imageRotation, old, rotation);
}

// Sets the angle and leaves imagePos alone, so the photo's top-left corner stays in place instead
// of its centre.
void ImageItem::setImageRotationDirect(double rotation)
{
    setUndoable(this, mImageRotation, rotation, PropertyKey::imageRotationDirect,
                QT_TR_NOOP("Image rotation changed"));
}

// Resizes the photo about its centre by the ratio of new to old scale. As in setImageRotation, the
// geometry is worked out only while undo is suspended.
void ImageItem::setImageScale(double scale)
{
    if (scale == mImageScale)
        return;
    if (!isUndoSuspended(this)) {
        setUndoable(this, mImageScale, scale, PropertyKey::imageScale, QT_TR_NOOP("Image scale changed"));
        return;
    }
    suspendChangeRecording(this);
    const double old = mImageScale;
    mImageScale = scale;
    // An old scale of 0 has no ratio, so the size is then kept and only the number changes.
    const double factor = old != 0.0 ? scale / old : 1.0;
    // If the ratio is infinite or NaN, the geometry stays as it is, though the scale is still
    // stored and reported.
    if (std::isfinite(factor)) {
        // The top-left the photo would have without rotation. The rectangles below are compared in
        // this unrotated frame.
        const QPointF q = mImagePos - imageRotationTransform().map(QPointF(0, 0));
        const QRectF before(q, mImageSize);
        const QSizeF scaled = mImageSize * factor;
        QRectF after(QPointF(0, 0), scaled);
        // Keeps the centre: a 100 x 50 photo at (0, 0) going from scale 1 to 2 becomes 200 x 100
        // at (-50, -25), with its centre still at (50, 25).
        after.moveCenter(before.center());
        setImagePos(after.topLeft());
        setImageSize(after.size());
        // The position is set a second time because the rotation transform depends on the photo
        // size. The corner offset is right only after setImageSize.
        setImagePos(after.topLeft() + imageRotationTransform().map(QPointF(0, 0)));
    }
    resumeChangeRecording(this);
    notifyPropertyDidChange(this, this, PropertyKey::imageScale, old, scale);
}

// Changes the number alone, leaving the photo's size and position untouched.
void ImageItem::setImageScaleDirect(double scale)
{
    setUndoable(this, mImageScale, scale, PropertyKey::imageScaleDirect, QT_TR_NOOP("Image scale changed"));
}

// The smallest size with the picture's proportions that covers the whole frame: 4000 x 3000 pixels
// in a 100 x 100 frame give about 133.3 x 100. If either size is empty the result is an invalid
// size, which callers test with isEmpty.
QSizeF ImageItem::coverSize(const QSize &pixelSize, const QSizeF &frameSize)
{
    if (pixelSize.isEmpty() || frameSize.isEmpty())
        return QSizeF();
    return QSizeF(pixelSize).scaled(frameSize, Qt::KeepAspectRatioByExpanding);
}

void ImageItem::fitImageToFrame()
{
    if (!hasContent())
        return;
    const QSizeF s = coverSize(originalImageSize(), size());
    if (s.isEmpty())
        return;
    beginMacro(this, tr("Image fitted to Frame"));
    // Scale and rotation are reset first because their setters move or resize the photo. Set
    // afterwards, they would disturb the position and size assigned below.
    setImageScale(1);
    setImageRotation(0);
    // Centres the overhang: with a 100 x 100 frame and a 133.3 x 100 photo, x is about -16.7 and y
    // is 0.
    setImagePos(QPointF((width() - s.width()) * 0.5, (height() - s.height()) * 0.5));
    setImageSize(s);
    endMacro(this);
}

void ImageItem::fitFrameToImage()
{
    if (!hasContent() || mImageSize.isEmpty())
        return;
    beginMacro(this, tr("Frame fitted to Image"));
    // The direct setter keeps the photo's current size, which the frame is about to take over.
    // setImageScale would rescale the photo here.
    setImageScaleDirect(1);
    setImageRotation(0);
    // Follows the rotation reset, which shifts the position to keep the centre.
    setImagePos(QPointF(0, 0));
    setSize(mImageSize);
    endMacro(this);
}

void ImageItem::rotate90Degrees()
{
    // An empty box or a frame without area has no cover size: nothing to turn.
    if (!hasContent() || coverSize(originalImageSize(), size()).isEmpty())
        return;
    // Read now, because fitImageToFrame resets the rotation to 0.
    const double a = mImageRotation;
    beginMacro(this, tr("Rotate 90 Degrees"));
    fitImageToFrame();
    // Goes to the next lower quarter turn: 0 becomes 270, then 180, 90 and 0 again. Angles in
    // between snap, so 100 becomes 90. The value 270 also serves negative angles and those above
    // 270.
    double b = 270;
    if (a > 0 && a <= 90)
        b = 0;
    else if (a > 90 && a <= 180)
        b = 90;
    else if (a > 180 && a <= 270)
        b = 180;
    setImageRotation(b);
    const QSizeF s = coverSize(originalImageSize(), size());
    // The bounding box of the fitted photo after the turn, used to find the scale at which it
    // covers the frame again. In a 150 x 100 frame a 150 x 100 photo turned by 90 degrees measures
    // 100 x 150, so the scale is max(100 / 150, 150 / 100) = 1.5.
    const QRectF r = imageRotationTransform().mapRect(QRectF(QPointF(0, 0), s));
    if (!r.isEmpty())
        setImageScale(std::max(height() / r.height(), width() / r.width()));
    endMacro(this);
}

// Finds the position that brings the face as near to the middle of the frame as possible without
// baring an edge. The centre is given as fractions of the picture, and the result holds for
// rotation 0. An empty pixelSize or photoSize is replaced by that of the current image; if it
// stays empty, the present position is returned.
QPointF ImageItem::imagePosForFaceCentre(const QPointF &centre, QSize pixelSize, QSizeF photoSize) const
{
    if (pixelSize.isEmpty()) {
        const ImageManager *manager = imageManager();
        pixelSize = manager ? manager->imageSize(mImageHash) : QSize();
    }
    if (photoSize.isEmpty())
        photoSize = mImageSize;
    if (pixelSize.isEmpty() || photoSize.isEmpty())
        return mImagePos;
    // Frame units per pixel. The frame is converted to pixels so that the face and the limits can
    // be compared there, and the result is scaled back at the end.
    const double k = photoSize.width() / pixelSize.width();
    const QSizeF frame(width() / k, height() / k);
    const QPointF face(pixelSize.width() * centre.x(), pixelSize.height() * centre.y());
    // For 4000 x 3000 pixels shown at 133.3 x 100 in a 100 x 100 frame, the frame is 3000 pixels
    // wide. A face at 0.75 wants 1500 - 3000 = -1500, which is limited to 3000 - 4000 = -1000,
    // about -33.3 in frame units. The inner min keeps the lower limit from exceeding 0, as
    // std::clamp requires, when the photo is narrower than the frame.
    const double x =
        std::clamp(frame.width() * 0.5 - face.x(), std::min(frame.width() - pixelSize.width(), 0.0), 0.0);
    const double y =
        std::clamp(frame.height() * 0.5 - face.y(), std::min(frame.height() - pixelSize.height(), 0.0), 0.0);
    return QPointF(k * x, k * y);
}

// Moves the photo so that a face lies near the middle of the frame. Returns true only if a centre
// was known or found; force skips the stored result and runs the detection again.
bool ImageItem::detectFaces(bool force)
{
    if (!hasContent() || !FaceDetector::isEnabled(force))
        return false;
    ImageManager *manager = imageManager();
    if (!manager)
        return false;
    QPointF centre;
    bool known = false;
    if (!force) {
        // A stored kind of 1 ends the search and 2 supplies the centre; with any other kind the
        // detection below runs.
        const ImageManager::FaceInfo info = manager->faceInfo(mImageHash);
        if (info.kind == 1)
            return false;
        if (info.kind == 2) {
            centre = QPointF(info.centerX, info.centerY);
            known = true;
        }
    }
    if (!known) {
        Project *owner = project();
        DbFile *file = owner ? owner->dbFile() : nullptr;
        const QByteArray bytes = file ? file->imageData(mImageHash) : QByteArray();
        if (bytes.isEmpty())
            return false;
        const FaceDetector::Result result =
            FaceDetector::instance()->detect(bytes, mImageHash, force, QStringLiteral("doFaceDetection"));
        // Stored before the state is judged, so a result without a usable face is remembered too.
        manager->setFaceInfo(mImageHash, result.state, result.center.x(), result.center.y());
        if (result.state != 3)
            return false;
        centre = result.center;
    }
    beginMacro(this, tr("Face Detection"));
    // imagePosForFaceCentre works for an unrotated photo. The angle is therefore taken off, the
    // position set, and the angle put back by the setter that adjusts the position for it.
    const double r = mImageRotation;
    setImageRotation(0);
    setImagePos(imagePosForFaceCentre(centre));
    setImageRotation(r);
    endMacro(this);
    return true;
}

// ---- content

void ImageItem::assignImage(const ImageItemContent &content)
{
    // Content without an image hash empties the box, which lets exchangeImages swap a filled box
    // with an empty one.
    if (content.imageHash.isEmpty()) {
        clearContent();
        return;
    }
    // A registration still under way would otherwise overwrite the assigned image when its answer
    // comes.
    dropRunningRegistration();
    beginMacro(this, tr("Image assigned"));
    const QSizeF s = coverSize(content.imageSize, size());
    setImageScale(1);
    setImageRotation(0);
    setImagePos(QPointF((width() - s.width()) * 0.5, (height() - s.height()) * 0.5));
    setImageSize(s);
    // The setter adopts the pointer it is given, so a clone goes in and the content keeps its own
    // effect.
    if (content.correctionEffect)
        setImageCorrectionEffect(content.correctionEffect->clone());
    else if (mImageCorrectionEffect)
        mImageCorrectionEffect->applyDefaultValues();
    applyNewImageEffects(content.effects);
    // Without a source identity the image hash takes its place, so the id is not left empty.
    setImageUniqueId(content.imageUniqueId.isEmpty() ? content.imageHash : content.imageUniqueId);
    setImageHash(content.imageHash);
    setExternalImageHash(content.externalImageHash);
    setImageState(0);
    endMacro(this);
}

void ImageItem::exchangeImages(ImageItem *other)
{
    if (!other || other == this)
        return;
    // Both contents are captured before either box changes; otherwise the second assignment would
    // read what the first has just written.
    const ImageItemContent mine(this);
    const ImageItemContent theirs(other);
    beginMacro(this, tr("Image exchanged"));
    other->assignImage(mine);
    assignImage(theirs);
    endMacro(this);
}

// An empty container on a photostrip border is replaced by the preset named "Greyscale". If no
// such preset exists the empty container is applied, and a container that holds effects is used as
// given.
void ImageItem::applyNewImageEffects(const ImageEffectContainer &container)
{
    if (container.effects().isEmpty() && isPhotoStripBorder()) {
        const QList<ImageEffectContainer> presets = ImageEffectFactory::effectContainerList();
        for (const ImageEffectContainer &preset : presets) {
            if (preset.name() == QLatin1String("Greyscale")) {
                setImageEffects(preset);
                return;
            }
        }
    }
    setImageEffects(container);
}

void ImageItem::setImageEffects(const ImageEffectContainer &container)
{
    if (!(mImageEffects != container))
        return;
    // With undo active the container goes to setUndoable, with an equality test built from the
    // container's own != operator. The rest runs only while undo is suspended.
    if (!isUndoSuspended(this)) {
        setUndoable(this, mImageEffects, container, PropertyKey::imageEffects,
                    QT_TR_NOOP("Image effects changed"),
                    [](const ImageEffectContainer &a, const ImageEffectContainer &b) { return !(a != b); });
        return;
    }
    // Copied before the member is overwritten, because the notification carries both the old and
    // the new container.
    const ImageEffectContainer old(mImageEffects);
    mImageEffects = container;
    // Keeps the saved preset name in step with the effects, also when the change comes from undo
    // handling.
    mEffectPresetName = container.name();
    notifyPropertyDidChange(this, this, PropertyKey::imageEffects, QVariant::fromValue(old),
                            QVariant::fromValue(ImageEffectContainer(mImageEffects)));
}

// Takes the given object itself, not a copy, and makes it an observed child of the box. Null is
// accepted and leaves the box without a correction.
void ImageItem::setImageCorrectionEffect(ImageEffect *effect)
{
    if (effect == mImageCorrectionEffect)
        return;
    if (!isUndoSuspended(this)) {
        setUndoable(this, mImageCorrectionEffect, effect, PropertyKey::imageCorrectionEffect,
                    QT_TR_NOOP("Image corrected"));
        return;
    }
    // The previous effect is not destroyed here; its pointer travels on in the notification.
    ImageEffect *old = mImageCorrectionEffect;
    mImageCorrectionEffect = effect;
    if (effect) {
        // The parent is set before the connection to the root. A box that has no root observer yet
        // leaves that connection out.
        setObserverParent(effect, this);
        if (rootObserver(this))
            effect->connectToRoot();
    }
    notifyPropertyDidChange(this, this, PropertyKey::imageCorrectionEffect, QVariant::fromValue(old),
                            QVariant::fromValue(effect));
}

void ImageItem::resetCorrectionEffect()
{
    setImageCorrectionEffect(ImageEffectFactory::createEffect(QStringLiteral("ImageCorrectionEffect")));
}

// A display switch rather than a document change: it announces itself but makes no undo step.
// renderEffects leaves out the correction while it is off.
void ImageItem::setCorrectionEffectPreview(bool preview)
{
    if (preview == mCorrectionEffectPreview)
        return;
    const bool old = mCorrectionEffectPreview;
    mCorrectionEffectPreview = preview;
    emitPropertyDidChange(this, this, PropertyKey::correctionEffectPreview, old, preview);
}

// Covers the effects of the container only; the correction effect stays in its thread.
void ImageItem::moveEffectsToThread(QThread *thread)
{
    mImageEffects.moveToThread(thread);
}

// ---- rendering queries

QSize ImageItem::originalImageSize() const
{
    const ImageManager *manager = imageManager();
    if (!hasContent() || !manager)
        return QSize();
    // Measures the external image when there is one, since that is the picture shown.
    return storedImageSize(*manager, effectiveImageHash());
}

// Remembers the size of the last hash that had one, so repeated queries while drawing skip the
// manager. It relies on a hash always naming the same picture.
QSize ImageItem::storedImageSize(const ImageManager &manager, const QString &hash) const
{
    if (!hash.isEmpty() && hash == mKnownSizeHash)
        return mKnownSize;
    const QSize size = manager.imageSize(hash);
    // An unknown size is asked for again: the image may be stored later.
    if (size.isValid()) {
        mKnownSizeHash = hash;
        mKnownSize = size;
    }
    return size;
}

// Dots per inch at the current photo size, or -1 when it cannot be told.
double ImageItem::effectiveResolution() const
{
    if (!hasContent())
        return -1;
    const QSize pixels = originalImageSize();
    // A box read without a usable photo size has no resolution (never a division by zero).
    if (pixels.isEmpty() || mImageSize.isEmpty() || !std::isfinite(mImageSize.width()) ||
        !std::isfinite(mImageSize.height()))
        return -1;
    // The weaker direction counts: 3000 x 2000 pixels on 254 x 127 mm give 300 across and 400
    // down, so the result is 300.
    const double resolution = std::min(pixels.width() / (mImageSize.width() / 25.4),
                                       pixels.height() / (mImageSize.height() / 25.4));
    return std::isfinite(resolution) ? resolution : -1;
}

// Chooses the pixel size at which to load the picture: 300 dots per inch at most, no more than the
// original has, and no wider than the requested width, or 1.5 times that when generous. A width of
// 0 or less sets no such limit. An empty box uses its placeholder and the given rectangle.
QSize ImageItem::loadSize(int width, const QRectF &rect, bool generous, bool capped) const
{
    const bool content = hasContent();
    const QString hash = content ? effectiveImageHash() : dummyImageName();
    const QSizeF shown = content ? mImageSize : rect.size();
    if (shown.isEmpty() || !std::isfinite(shown.width()) || !std::isfinite(shown.height()))
        return QSize();
    const ImageManager *manager = imageManager();
    const QSize pixels = manager && !hash.isEmpty() ? storedImageSize(*manager, hash) : QSize();
    // A photo 127 mm wide gives 1500 pixels here. With a requested width of 400 and generous set,
    // the limit of 600 wins, and a height of 63.5 mm leads to 600 x 300.
    double d = 300.0 * shown.width() / 25.4;
    if (capped)
        d = std::min(d, 4000.0);
    if (pixels.isValid())
        d = std::min(d, double(pixels.width()));
    const double f = generous ? 1.5 * width : double(width);
    const double w = width > 0 ? std::min(d, f) : d;
    double h = w / shown.width() * shown.height();
    if (pixels.isValid())
        h = std::min(h, double(pixels.height()));
    if (capped)
        h = std::min(h, 4000.0);
    // Tested before the conversion, because turning a double beyond the int range into an int is
    // undefined.
    if (!std::isfinite(w) || !std::isfinite(h) || w > std::numeric_limits<int>::max() ||
        h > std::numeric_limits<int>::max())
        return QSize();
    // Rounded up, so a small positive extent never becomes 0 pixels.
    const QSize result(int(std::ceil(w)), int(std::ceil(h)));
    if (pixels.isValid() && result.width() > pixels.width())
        qDebug().noquote() << "ImageItem::loadSize - bigger size returned than original size";
    return result;
}

// Covers resizing and rotating the box, scaling the photo and scaling the project's view. Moving
// or rotating the photo inside its frame does not count.
bool ImageItem::isInLiveTransform() const
{
    if (isResizing() || isRotating() || mIsImageScaling)
        return true;
    const Project *owner = project();
    return owner && owner->isDrawingViewScaling();
}

// Builds the chain in a fixed order: the correction, the box's own effects, then those of the
// style. Inactive effects are left out. The chain holds clones, so it stays as it was when the
// live effects change later.
ImageEffectContainer ImageItem::renderEffects() const
{
    ImageEffectContainer chain;
    auto addClone = [&chain](const ImageEffect *effect) {
        if (effect && effect->isActive()) {
            if (ImageEffect *copy = effect->clone())
                chain.addEffect(copy);
        }
    };
    // The preview switch affects the correction alone; the other effects are added regardless.
    if (mCorrectionEffectPreview)
        addClone(mImageCorrectionEffect);
    for (const ImageEffect *effect : mImageEffects.effects())
        addClone(effect);
    if (const DefaultImageItemStyle *style = defaultImageItemStyle()) {
        for (const ImageEffect *effect : style->imageStyleEffects().effects())
            addClone(effect);
    }
    return chain;
}

// Looks only at the effects that would really be drawn, so inactive ones do not matter and an
// empty chain gives true.
bool ImageItem::hasOnlyScaleIndependentEffects() const
{
    const ImageEffectContainer chain = renderEffects();
    for (const ImageEffect *effect : chain.effects()) {
        if (effect->isScaleDependent())
            return false;
    }
    return true;
}

CacheKey ImageItem::imageCacheKey(const QSize &pixelSize) const
{
    if (!hasContent())
        return CacheKey(dummyImageName(), pixelSize);
    const ImageEffectContainer chain = renderEffects();
    // Without active effects the key names only picture and size, so boxes showing the same
    // picture at the same size get equal keys.
    if (chain.effects().isEmpty())
        return CacheKey(effectiveImageHash(), pixelSize);
    return CacheKey(effectiveImageHash(), chain, pixelSize, QRect(), 1.0);
}

QImage ImageItem::imageWithEffects(const QSize &pixelSize, const QRect &crop, double opacity) const
{
    const ImageManager *manager = imageManager();
    if (!hasContent() || !manager)
        return QImage();
    return manager->image(CacheKey(effectiveImageHash(), renderEffects(), pixelSize, crop, opacity));
}

QImage ImageItem::renderedImage(const QSize &pixelSize, const QRect &crop) const
{
    return imageWithEffects(pixelSize, crop, 1.0);
}

// Returns a null image for an empty box or one without a project.
QImage ImageItem::enhancedImage(const QSize &pixelSize, const QRect &crop, double opacity,
                                const QImage &source, bool cache, bool brightness, bool sharpen,
                                const ImageEnhancement &enhancement, bool forRenderScene) const
{
    const ImageManager *manager = imageManager();
    if (!hasContent() || !manager)
        return QImage();
    // The suffix keeps enhanced pictures apart from the plain ones, which could otherwise have the
    // same hash, effects, size, crop and opacity.
    const CacheKey key(effectiveImageHash() + QStringLiteral("_enhanced"), renderEffects(), pixelSize, crop,
                       opacity);
    return manager->enhancedImage(key, source, cache, brightness, sharpen, enhancement, forRenderScene);
}

QString ImageItem::imageFormat() const
{
    const ImageManager *manager = imageManager();
    if (!hasContent() || !manager)
        return QString();
    return manager->imageFormat(effectiveImageHash());
}

QString ImageItem::dummyImageName() const
{
    if (mDummyImageName.isEmpty()) {
        // The name is drawn from the sheet's list on first use and then kept, so the box does not
        // change its placeholder from one drawing to the next. Without a sheet it stays empty and
        // is asked for again.
        if (Sheet *owner = sheet())
            const_cast<ImageItem *>(this)->mDummyImageName = owner->dummyImageList().next();
    }
    return mDummyImageName;
}

// ---- interaction flags

void ImageItem::setChangingImage(bool changing)
{
    // The signal is sent only on a real change, so setting the flag repeatedly is harmless.
    if (changing == mChangingImage)
        return;
    mChangingImage = changing;
    emit changingImage(changing);
}

void ImageItem::setIsImageScaling(bool scaling)
{
    mIsImageScaling = scaling;
}

void ImageItem::setIsImagePartMoving(bool moving)
{
    mIsImagePartMoving = moving;
}

void ImageItem::setIsImageRotating(bool rotating)
{
    mIsImageRotating = rotating;
}

// ---- registration

ImageRegisterPayload ImageItem::registrationPayload(bool asynchronous, bool resizeFrame) const
{
    // Only an asynchronous payload carries the box as receiver. The finishing slot uses this to
    // tell a registration's answer from a direct call.
    ImageRegisterPayload payload =
        asynchronous ? ImageRegisterPayload(const_cast<ImageItem *>(this), kRegistrationSlot)
                     : ImageRegisterPayload();
    payload.imageType = 0;
    payload.resizeItem = resizeFrame;
    // Null without a project; the callers test it before they start.
    payload.imageManager = imageManager();
    return payload;
}

// Asks both managers, because a registration into another document runs in that document's manager
// and not in the one of this box.
void ImageItem::dropRunningRegistration(ImageManager *manager)
{
    if (ImageManager *own = imageManager())
        own->forgetRegistration(this);
    if (manager)
        manager->forgetRegistration(this);
    setChangingImage(false);
}

// Starts the registration and returns at once; the box changes when the answer reaches
// onRegisterImageUrlAsyncFinished.
void ImageItem::registerImageUrlAsync(const QUrl &url, bool resizeFrame)
{
    ImageRegisterPayload payload = registrationPayload(true, resizeFrame);
    if (!payload.imageManager) {
        qDebug().noquote() << "ImageItem::registerImageUrlAsync - the box belongs to no project";
        return;
    }
    payload.url = url;
    payload.sourceKey = md5Hex(url.toString());
    if (isOnMaterialCoverSheet())
        payload.detectFaces = false;
    payload.imageManager->registerImageAsync(payload);
    setChangingImage(true);
}

// Hands over the photo id without a URL; the source key is made from the id.
void ImageItem::registerFlickrPhotoAsync(const QString &photoId)
{
    ImageRegisterPayload payload = registrationPayload(true, false);
    if (!payload.imageManager) {
        qDebug().noquote() << "ImageItem::registerFlickrPhotoAsync - the box belongs to no project";
        return;
    }
    payload.flickrPhotoId = photoId;
    payload.sourceKey = md5Hex(photoId);
    payload.imageManager->registerImageAsync(payload);
    setChangingImage(true);
}

// Works in two steps: storeUrlImage puts the picture into the store without changing the box, then
// assignStoredUrlImage shows it.
bool ImageItem::registerImageUrl(const QUrl &url, bool resizeFrame)
{
    ImageManager *manager = imageManager();
    if (!manager) {
        qDebug().noquote() << "ImageItem::registerImageUrl - the box belongs to no project";
        return false;
    }
    DbFile::FaceInfo faceInfo;
    const QString imageId = storeUrlImage(manager, url, !isOnMaterialCoverSheet(), false, &faceInfo);
    return assignStoredUrlImage(url, imageId, faceInfo, resizeFrame);
}

// Returns the id of the stored image, empty on failure. It touches no state of the box. Both
// output pointers may be null, and without faceInfo no face is looked for.
QString ImageItem::storeUrlImage(ImageManager *manager, const QUrl &url, bool detectFaces, bool hold,
                                 DbFile::FaceInfo *faceInfo, QByteArray *bytesOut)
{
    // Reset first, so the caller never reads an old result after an early return.
    if (faceInfo)
        *faceInfo = DbFile::FaceInfo();
    if (!manager)
        return QString();
    QByteArray bytes;
    const QString imageId = hold ? manager->registerHeldImageFromUrl(url, 0, QString(), &bytes)
                                 : manager->registerImageFromUrl(url, 0, QString(), &bytes);
    if (bytesOut)
        *bytesOut = bytes;
    if (imageId.isEmpty() || !detectFaces || !faceInfo || !FaceDetector::isEnabled(false))
        return imageId;
    *faceInfo = manager->faceInfo(imageId);
    // Detection runs only for kind 0 and when the bytes are at hand; any other stored result is
    // taken over as it is.
    if (faceInfo->kind == 0 && !bytes.isEmpty()) {
        const FaceDetector::Result result =
            FaceDetector::instance()->detect(bytes, imageId, false, QStringLiteral("registerImageUrl"));
        manager->setFaceInfo(imageId, result.state, result.center.x(), result.center.y());
        *faceInfo = ImageManager::faceInfoFromDetection(result.state, result.center.x(), result.center.y());
    }
    return imageId;
}

bool ImageItem::assignStoredUrlImage(const QUrl &url, const QString &imageId,
                                     const DbFile::FaceInfo &faceInfo, bool resizeFrame)
{
    ImageRegisterPayload payload = registrationPayload(false, resizeFrame);
    if (!payload.imageManager)
        return false;
    payload.url = url;
    payload.sourceKey = md5Hex(url.toString());
    payload.imageId = imageId;
    payload.faceInfo = faceInfo;
    onRegisterImageUrlAsyncFinished(payload);
    // The finishing step may leave the box unchanged, for instance when the pixel size is unknown
    // or the change is deferred. The hash is therefore compared instead of assuming success.
    return !imageId.isEmpty() && mImageHash == imageId;
}

// Waits for the source address and the stored picture. If Flickr gives no address, the box is left
// as it is.
void ImageItem::registerFlickrPhoto(const QString &photoId, bool resizeFrame)
{
    ImageRegisterPayload payload = registrationPayload(false, resizeFrame);
    ImageManager *manager = payload.imageManager;
    if (!manager) {
        qDebug().noquote() << "ImageItem::registerFlickrPhoto - the box belongs to no project";
        return;
    }
    payload.flickrPhotoId = photoId;
    payload.sourceKey = md5Hex(photoId);
    const QString source = Flickr::instance()->photoSourceUrl(photoId);
    if (source.isEmpty())
        return;
    payload.url = QUrl(source);
    payload.imageId = manager->registerImageFromUrl(payload.url, 0, QString());
    onRegisterImageUrlAsyncFinished(payload);
}

// Copies a picture from the source document into the target, or into the box's own project when no
// target is given, and assigns it at once.
void ImageItem::registerImageData(const QString &hash, Document *source, bool resizeFrame, Document *target)
{
    ImageRegisterPayload payload = registrationPayload(false, resizeFrame);
    payload.imageId = hash;
    payload.sourceDocument = source;
    Document *into = target ? target : static_cast<Document *>(project());
    if (!into || !into->imageManager()) {
        // The id is cleared instead of returning, so the finishing step still runs and ends any
        // registration under way.
        payload.imageId.clear();
    } else {
        payload.imageManager = into->imageManager();
        payload.imageId = payload.imageManager->registerImageFromDocument(hash, source);
    }
    onRegisterImageUrlAsyncFinished(payload);
}

void ImageItem::registerImageFromDocumentAsync(const QString &hash, Document *source, bool resizeFrame,
                                               Document *target)
{
    ImageRegisterPayload payload = registrationPayload(true, resizeFrame);
    payload.imageId = hash;
    payload.sourceDocument = source;
    // The target's manager replaces the box's own one, so a target also serves a box that has no
    // project.
    if (target)
        payload.imageManager = target->imageManager();
    if (!payload.imageManager) {
        qDebug().noquote() << "ImageItem::registerImageFromDocumentAsync - no document to register into";
        return;
    }
    payload.imageManager->registerImageFromDocumentAsync(payload);
    setChangingImage(true);
}

// Brings in an edited version of the present picture. True means that the registration was
// started, not that it has succeeded.
bool ImageItem::registerExternallyEditedImage(const QUrl &url)
{
    ImageRegisterPayload payload = registrationPayload(true, false);
    if (!project() || !payload.imageManager)
        return false;
    payload.url = url;
    payload.sourceKey = md5Hex(url.toString());
    // This type makes the finishing slot write to externalImageHash and leave imageHash, which
    // refId passes along, as it is.
    payload.imageType = 4;
    payload.refId = mImageHash;
    payload.imageManager->registerImageAsync(payload);
    return true;
}

// Assigns an image by a hash the project should already hold. The correction effect is cloned in
// the finishing step, so the caller keeps its own; null resets the box's correction.
void ImageItem::assignPastedImage(const QString &hash, const QString &urlText, ImageEffect *correctionEffect)
{
    if (!project())
        return;
    ImageRegisterPayload payload = registrationPayload(false, false);
    payload.imageId = hash;
    payload.url = QUrl(urlText);
    // The copied record's source identity goes along, so photo views still mark the photo as used.
    payload.sourceKey = urlText.isEmpty() ? hash : urlText;
    payload.correctionEffect = correctionEffect;
    setChangingImage(true);
    onRegisterImageUrlAsyncFinished(payload);
}

// The common end of all registrations, with or without a receiver. Everything that changes the
// picture happens in one macro, so it is undone as a whole.
void ImageItem::onRegisterImageUrlAsyncFinished(ImageRegisterPayload info)
{
    // During a grouped change the call is put off. The lambda holds its own copy of the payload
    // because this call's argument is gone by then.
    if (deferWhileGroupedChange(this, [this, info] { onRegisterImageUrlAsyncFinished(info); }))
        return;
    // The payload's manager goes first, as the picture may have been registered in another
    // document.
    ImageManager *manager = info.imageManager ? info.imageManager : imageManager();
    // Called here and now rather than as a registration's answer.
    if (!info.receiver())
        dropRunningRegistration(manager);
    // Set again because dropRunningRegistration has just cleared it on a direct call.
    setChangingImage(true);
    const QSize pixels = info.isValid() && manager ? manager->imageSize(info.imageId) : QSize();
    // A hash without a known pixel size cannot be fitted: the box keeps its image.
    if (info.isValid() && !pixels.isEmpty()) {
        beginMacro(this, tr("Image assigned"));
        const int type = info.imageType;
        // The geometry was fitted to the picture shown now, which may be an earlier edit.
        const bool keep = type == 4 && manager && pixels == manager->imageSize(effectiveImageHash());
        const QSizeF s = coverSize(pixels, size());
        // Stays (0, 0) when the frame takes the photo's size, as there is no overhang to centre.
        QPointF offset;
        if (info.resizeItem)
            setSize(s);
        else
            offset = QPointF((width() - s.width()) * 0.5, (height() - s.height()) * 0.5);
        applyNewImageEffects(ImageEffectContainer());
        if (info.correctionEffect)
            setImageCorrectionEffect(info.correctionEffect->clone());
        else if (mImageCorrectionEffect)
            mImageCorrectionEffect->applyDefaultValues();
        // An edit with the same pixel size as the shown picture keeps the user's crop, scale and
        // rotation. An edit cropped from 4000 x 3000 to 3000 x 3000 is fitted anew.
        if (!keep) {
            setImageScale(1);
            setImageRotation(0);
            setImagePos(offset);
            setImageSize(s);
            // Replaces the centred position when a face is known. Pixel and photo size are passed
            // in because mImageHash still names the previous picture at this point.
            if (info.faceInfo.kind == 2)
                setImagePos(
                    imagePosForFaceCentre(QPointF(info.faceInfo.centerX, info.faceInfo.centerY), pixels, s));
        }
        if (type == 4) {
            setExternalImageHash(info.imageId);
        } else {
            setImageUniqueId(info.sourceKey);
            setImageHash(info.imageId);
            if (themePackDesignerMode())
                setOriginalImageHash(info.imageId);
            // An earlier external edit belongs to the previous picture and would hide the new one.
            setExternalImageHash(QString());
            // Pictures taken from another document are left unoptimised, here and in the project's
            // setting for the hash.
            setOptimizeImageInPdf(info.sourceDocument == nullptr);
            if (info.sourceDocument) {
                if (Project *owner = project())
                    owner->setOptimizeImageInPdfForHash(info.imageId, false);
            }
        }
        setImageState(0);
        endMacro(this);
    }
    // Reached without a usable picture too, so the box does not stay marked as waiting.
    setChangingImage(false);
}

// ---- XML

bool ImageItem::initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode mode)
{
    if (tagName != QLatin1String("imageCorrectionEffect"))
        return Item::initFromNodeNamedChild(tagName, child, mode);
    const QDomElement first = child.firstChildElement();
    // An empty holder element is reported as not handled.
    if (first.isNull())
        return false;
    ImageEffect *effect = ImageEffectFactory::createEffect(first.tagName());
    if (!effect) {
        // Not an effect class: skipped, the box gets a fresh correction after reading.
        qWarning().noquote() << "ImageItem::initFromNodeNamedChild - no effect class:" << first.tagName();
        return true;
    }
    effect->initFromNode(first, mode);
    // With undo suspended the setter attaches the effect directly, and reading a document leaves
    // no undo step behind.
    suspendUndo(this);
    setImageCorrectionEffect(effect);
    resumeUndo(this);
    return true;
}

// Effects standing directly under the box element join the container in reading order; other
// children go to the base class.
bool ImageItem::appendInitFromNodeStorableChild(Storable *child)
{
    if (auto *effect = dynamic_cast<ImageEffect *>(child)) {
        mImageEffects.addEffect(effect);
        return true;
    }
    return Item::appendInitFromNodeStorableChild(child);
}

void ImageItem::initFromNode(const QDomElement &element, SaveMode mode)
{
    delete mImageCorrectionEffect;
    // Cleared before the base reading, which can attach a new correction through
    // initFromNodeNamedChild. The test further down relies on null meaning that none was read.
    mImageCorrectionEffect = nullptr;
    // Must be emptied before the base reading as well, since the effects found there are appended
    // to it.
    mImageEffects = ImageEffectContainer();
    Item::initFromNode(element, mode);
    mImageHash = element.attribute(QStringLiteral("imageHash"));
    mOriginalImageHash = element.attribute(QStringLiteral("originalImageHash"));
    mExternalImageHash = element.attribute(QStringLiteral("externalImageHash"));
    mImageUniqueId = element.attribute(QStringLiteral("imageUniqueId"));
    mImagePos = finitePoint(loadPointFromElement(element, QStringLiteral("imagePos")));
    mImageSize = finiteSize(loadSizeFromElement(element, QStringLiteral("imageSize")));
    // A missing attribute means optimised, the same default as in initialize.
    mOptimizeImageInPdf =
        textToBool(element.attribute(QStringLiteral("optimizeImageInPdf"), QStringLiteral("1")));
    mImageFlipHorizontal =
        textToBool(element.attribute(QStringLiteral("imageFlipHorizontal"), QStringLiteral("0")));
    mImageFlipVertical =
        textToBool(element.attribute(QStringLiteral("imageFlipVertical"), QStringLiteral("0")));
    mImageRotation =
        finiteOrZero(numberFromText(element.attribute(QStringLiteral("imageRotation"), QStringLiteral("0"))));
    const double scale = numberFromText(element.attribute(QStringLiteral("imageScale"), QStringLiteral("1")));
    // A scale of 0, below 0 or not a number would make the next rescaling infinite.
    mImageScale = std::isfinite(scale) && scale > 0 ? scale : 1.0;
    mImageLabel = element.attribute(QStringLiteral("imageLabel"));
    mEffectPresetName = element.attribute(QStringLiteral("effectPresetName"));
    mTypeNumber = element.attribute(QStringLiteral("typeNumber"), QStringLiteral("1")).toInt();
    // A box without a readable correction gets a fresh one with default values.
    if (!mImageCorrectionEffect)
        resetCorrectionEffect();
    // Done after the effects are read; the container was replaced at the start and has no name
    // yet.
    mImageEffects.setName(mEffectPresetName);
    mCorrectionEffectPreview = true;
    setIsOutstanding(false);
}

void ImageItem::saveToNode(XmlElement &element, SaveMode mode)
{
    Item::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("imageHash"), mImageHash);
    element.setAttribute(QStringLiteral("originalImageHash"), mOriginalImageHash);
    element.setAttribute(QStringLiteral("externalImageHash"), mExternalImageHash);
    element.setAttribute(QStringLiteral("imageUniqueId"), mImageUniqueId);
    savePointToElement(element, mImagePos, QStringLiteral("imagePos"));
    saveSizeToElement(element, mImageSize, QStringLiteral("imageSize"));
    // Written as 1 or 0, which textToBool reads back.
    element.setAttribute(QStringLiteral("optimizeImageInPdf"), mOptimizeImageInPdf ? 1 : 0);
    element.setAttribute(QStringLiteral("imageFlipHorizontal"), mImageFlipHorizontal ? 1 : 0);
    element.setAttribute(QStringLiteral("imageFlipVertical"), mImageFlipVertical ? 1 : 0);
    element.setAttribute(QStringLiteral("imageRotation"), numberToText(mImageRotation));
    element.setAttribute(QStringLiteral("imageScale"), numberToText(mImageScale));
    element.setAttribute(QStringLiteral("imageLabel"), mImageLabel);
    element.setAttribute(QStringLiteral("effectPresetName"), mEffectPresetName);
    element.setAttribute(QStringLiteral("typeNumber"), mTypeNumber);
    if (mImageCorrectionEffect) {
        // The extra holder element tells the correction from the ordinary effects, which are
        // written directly under the box.
        const XmlElement holder = appendChildElement(element, QStringLiteral("imageCorrectionEffect"));
        saveToChildElement(mImageCorrectionEffect, holder, mode);
    }
    for (ImageEffect *effect : mImageEffects.effects())
        saveToChildElement(effect, element, mode);
}

// Walks the item and all its descendants and replaces each image hash found as a key by its value.
// External hashes are not looked up, and a null item is ignored.
void repointImages(Item *item, const QHash<QString, QString> &stored)
{
    if (!item)
        return;
    if (auto *box = qobject_cast<ImageItem *>(item)) {
        // Looked up once per box: with a to b and b to c in the table, a box showing a ends at b.
        const auto found = stored.constFind(box->imageHash());
        if (found != stored.constEnd())
            box->setImageHash(found.value());
    }
    const QList<Item *> children = item->items();
    for (Item *child : children)
        repointImages(child, stored);
}
