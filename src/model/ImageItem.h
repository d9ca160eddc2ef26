// An image box: an item whose frame shows part of one photo of the project. The box keeps only
// references to the stored photo and the geometry of the photo inside the frame, with its image
// effects and its correction.
#pragma once

#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/Item.h"
#include "util/CacheKey.h"
#include "util/ImageRegisterPayload.h"

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QUrl>

class DefaultImageItemStyle;
class Document;
class ImageEnhancement;
class ImageItemContent;
class ImageManager;
class QThread;

class ImageItem : public Item
{
    Q_OBJECT
    Q_PROPERTY(QString imageHash READ imageHash WRITE setImageHash)
    Q_PROPERTY(QString originalImageHash READ originalImageHash WRITE setOriginalImageHash)
    Q_PROPERTY(QString externalImageHash READ externalImageHash WRITE setExternalImageHash)
    Q_PROPERTY(QString imageUniqueId READ imageUniqueId WRITE setImageUniqueId)
    Q_PROPERTY(QPointF imagePos READ imagePos WRITE setImagePos)
    Q_PROPERTY(QSizeF imageSize READ imageSize WRITE setImageSize)
    Q_PROPERTY(bool optimizeImageInPdf READ optimizeImageInPdf WRITE setOptimizeImageInPdf)
    Q_PROPERTY(bool imageFlipHorizontal READ imageFlipHorizontal WRITE setImageFlipHorizontal)
    Q_PROPERTY(bool imageFlipVertical READ imageFlipVertical WRITE setImageFlipVertical)
    Q_PROPERTY(double imageRotation READ imageRotation WRITE setImageRotation)
    Q_PROPERTY(double imageRotationDirect READ imageRotation WRITE setImageRotationDirect)
    Q_PROPERTY(int typeNumber READ typeNumber WRITE setTypeNumber)
    Q_PROPERTY(QString imageLabel READ imageLabel WRITE setImageLabel)
    Q_PROPERTY(QString effectPresetName READ effectPresetName WRITE setEffectPresetName)
    Q_PROPERTY(double imageScale READ imageScale WRITE setImageScale)
    Q_PROPERTY(double imageScaleDirect READ imageScale WRITE setImageScaleDirect)
    Q_PROPERTY(ImageEffect *imageCorrectionEffect READ imageCorrectionEffect WRITE setImageCorrectionEffect)
    Q_PROPERTY(ImageEffectContainer imageEffects READ imageEffects WRITE setImageEffects)
    Q_PROPERTY(bool isImageScaling READ isImageScaling WRITE setIsImageScaling)
    Q_PROPERTY(bool isImagePartMoving READ isImagePartMoving WRITE setIsImagePartMoving)
    Q_PROPERTY(bool isImageRotating READ isImageRotating WRITE setIsImageRotating)

public:
    // The item part as constructed, empty hashes, unique id, label and preset name, the photo at
    // (0, 0) with an invalid size, an empty effect list, no correction effect and all interaction
    // flags off.
    ImageItem();
    ~ImageItem() override;

    // Undoable setters record one step each in the context "ImageItem"; equal values change
    // nothing (texts exactly, points and sizes with the toolkit's fuzzy comparison). The plain
    // setters only store, without notification or undo step.
    virtual QString imageHash() const;
    virtual void setImageHash(const QString &hash);
    // Plain.
    virtual void setOriginalImageHash(QString hash);
    virtual QString externalImageHash() const;
    // The box shows a stored image: its external hash, else its hash, is not empty.
    bool hasImage() const { return !externalImageHash().isEmpty() || !imageHash().isEmpty(); }
    virtual void setExternalImageHash(const QString &hash);
    virtual QString imageUniqueId() const;
    virtual void setImageUniqueId(const QString &id);
    virtual QPointF imagePos() const;
    virtual void setImagePos(const QPointF &pos);
    virtual QSizeF imageSize() const;
    virtual void setImageSize(const QSizeF &size);
    virtual bool optimizeImageInPdf() const;
    virtual void setOptimizeImageInPdf(bool optimize);
    virtual bool imageFlipHorizontal() const;
    virtual void setImageFlipHorizontal(bool flip);
    virtual bool imageFlipVertical() const;
    virtual void setImageFlipVertical(bool flip);
    virtual int typeNumber() const;
    virtual void setTypeNumber(int typeNumber);
    virtual QString imageLabel() const;
    virtual void setImageLabel(const QString &label);
    // Plain.
    virtual void setEffectPresetName(QString name);
    // The box's brightness, contrast and saturation correction, owned by the box; null until the
    // box is initialised or read.
    virtual ImageEffect *imageCorrectionEffect() const;
    // A copy of the effect list (the effects are cloned).
    virtual ImageEffectContainer imageEffects() const;

    QString originalImageHash() const { return mOriginalImageHash; }
    QString effectPresetName() const { return mEffectPresetName; }

    // ---- the item's operations

    // The item part, then empty references, the photo at (0, 0) with size (0, 0), scale 1,
    // rotation 0, type 1, PDF optimisation on, no effects and a fresh correction effect.
    void initialize(const QPointF &pos, const QSizeF &size) override;
    bool hasContent() const override;
    QString iconPath() const override;
    // With a photo, and not on a material cover.
    bool canEditContent() const override;
    // With content, and not on a material cover.
    bool canStartEditing() const override;
    // A plain image box (class name exactly "ImageItem") is not editable under automatic layout.
    bool isEditable() const override;
    // A plain image box is not resized under automatic layout.
    bool isResizable() const override;
    // Removes the image as one step ("Image removed"); geometry and effects stay.
    void clearContent() override;
    // The image box graphics, with the loading indicator in the editor.
    QGraphicsItem *createGraphics(GraphicsScene *scene) override;
    // The product's minimum resolution (integer part) is above the box's rounded resolution.
    virtual bool isResolutionTooLow() const;

    // ---- references and queries

    // The externally edited version when there is one, else the photo itself.
    QString effectiveImageHash() const;
    bool hasExternalImage() const { return !mExternalImageHash.isEmpty(); }
    // The project's image manager; null without a project.
    ImageManager *imageManager() const;
    DefaultImageItemStyle *defaultImageItemStyle() const;
    // The style is a border of the photo-strip group.
    bool isPhotoStripBorder() const;
    QRectF imageRect() const { return QRectF(QPointF(0, 0), mImageSize); }
    // The graphics' loading state while the box has an image, else 0. Plain.
    int imageState() const;
    void setImageState(int state) { mImageState = state; }
    // The editor's loading indicator of the box is shown. Plain.
    bool progressShown() const { return mProgressShown; }
    void setProgressShown(bool shown) { mProgressShown = shown; }

    // ---- photo geometry

    double imageRotation() const { return mImageRotation; }
    // Undoable ("Image rotation changed"): the photo turns about its own centre.
    void setImageRotation(double rotation);
    // The same value without moving the photo (callers set its rectangle themselves).
    void setImageRotationDirect(double rotation);
    double imageScale() const { return mImageScale; }
    // Undoable ("Image scale changed"): the photo grows or shrinks about its centre by new / old.
    void setImageScale(double scale);
    void setImageScaleDirect(double scale);
    // Rotation by `imageRotation` about the centre of (0, 0, imageSize).
    QTransform imageRotationTransform() const;
    // The photo covers the frame, centred, unturned, at scale 1 ("Image fitted to Frame").
    void fitImageToFrame();
    // The frame takes the size of the photo as shown ("Frame fitted to Image").
    void fitFrameToImage();
    // A quarter turn back to the previous multiple of 90, covering the frame ("Rotate 90 Degrees").
    void rotate90Degrees();
    // Centres the stored or detected face ("Face Detection"); false when there is none.
    bool detectFaces(bool force);
    // The photo position that puts the relative face centre in the middle of the frame without
    // uncovering any of it; empty sizes stand for the stored pixel size and `imageSize`.
    QPointF imagePosForFaceCentre(const QPointF &centre, QSize pixelSize = QSize(),
                                  QSizeF photoSize = QSizeF()) const;
    // The smallest size of the pixel size's proportions that covers the frame size.
    static QSizeF coverSize(const QSize &pixelSize, const QSizeF &frameSize);

    // ---- content

    // Takes another box's image ("Image assigned"); empty content removes the image.
    void assignImage(const ImageItemContent &content);
    // Swaps the images of the two boxes ("Image exchanged").
    void exchangeImages(ImageItem *other);
    // The container, or the "Greyscale" preset for a new photo in a photo-strip border.
    void applyNewImageEffects(const ImageEffectContainer &container);
    // Undoable ("Image effects changed"); the preset name follows the container's name.
    virtual void setImageEffects(const ImageEffectContainer &container);
    // Undoable ("Image corrected"), compared by pointer; the box becomes the effect's parent. The
    // previous effect is not deleted.
    void setImageCorrectionEffect(ImageEffect *effect);
    // A new correction effect with its defaults.
    void resetCorrectionEffect();
    bool correctionEffectPreview() const { return mCorrectionEffectPreview; }
    // Reported, never undoable.
    void setCorrectionEffectPreview(bool preview);
    void enableCorrectionEffectPreview() { setCorrectionEffectPreview(true); }
    void moveEffectsToThread(QThread *thread);

    // ---- rendering queries

    // The stored pixel size of the shown image; empty without content or image manager.
    QSize originalImageSize() const;
    // Pixels per inch of the worse axis; -1 without content or without a usable size.
    double effectiveResolution() const;
    // The pixel size at which to decode for a shown width of `width` pixels (0: print size).
    QSize loadSize(int width, const QRectF &rect, bool generous, bool capped) const;
    bool isInLiveTransform() const;
    // Correction (while previewed), box effects, style effects: clones of the active ones.
    ImageEffectContainer renderEffects() const;
    bool hasOnlyScaleIndependentEffects() const;
    CacheKey imageCacheKey(const QSize &pixelSize) const;
    QImage imageWithEffects(const QSize &pixelSize, const QRect &crop, double opacity) const;
    QImage renderedImage(const QSize &pixelSize, const QRect &crop) const;
    // `forRenderScene`: the request of a render scene, answered also while the editor animates.
    QImage enhancedImage(const QSize &pixelSize, const QRect &crop, double opacity, const QImage &source,
                         bool cache, bool brightness, bool sharpen, const ImageEnhancement &enhancement,
                         bool forRenderScene = false) const;
    QString imageFormat() const;
    // Taken once from the sheet's placeholder list; empty while that list is empty.
    QString dummyImageName() const;

    // ---- interaction flags (plain; only changingImage is signalled)

    bool isChangingImage() const { return mChangingImage; }
    void setChangingImage(bool changing);
    bool isImageScaling() const { return mIsImageScaling; }
    void setIsImageScaling(bool scaling);
    bool isImagePartMoving() const { return mIsImagePartMoving; }
    void setIsImagePartMoving(bool moving);
    bool isImageRotating() const { return mIsImageRotating; }
    void setIsImageRotating(bool rotating);

    // ---- registration (each ends in onRegisterImageUrlAsyncFinished)

    // Whether the box shows the URL's photo afterwards: false when it could not be stored or
    // fitted (or its assignment waits for a gesture to end).
    bool registerImageUrl(const QUrl &url, bool resizeFrame);
    // The two halves of registerImageUrl. Storing runs on any thread: the photo at the URL goes
    // into the manager's file (held against pruning until released, with `hold`), with its face
    // record when `detectFaces`; its id, empty on failure. Assigning makes the stored photo of
    // the URL the box's image ("Image assigned"); an empty id assigns nothing, and the result
    // says whether the box shows the photo, as for registerImageUrl. `bytes` (when not null)
    // receives the photo's bytes.
    static QString storeUrlImage(ImageManager *manager, const QUrl &url, bool detectFaces, bool hold,
                                 DbFile::FaceInfo *faceInfo, QByteArray *bytes = nullptr);
    bool assignStoredUrlImage(const QUrl &url, const QString &imageId, const DbFile::FaceInfo &faceInfo,
                              bool resizeFrame);
    void registerImageUrlAsync(const QUrl &url, bool resizeFrame);
    void registerFlickrPhoto(const QString &photoId, bool resizeFrame);
    void registerFlickrPhotoAsync(const QString &photoId);
    // An image of `source` made available in `target` (null: the box's project).
    void registerImageData(const QString &hash, Document *source, bool resizeFrame,
                           Document *target = nullptr);
    void registerImageFromDocumentAsync(const QString &hash, Document *source, bool resizeFrame,
                                        Document *target = nullptr);
    // The edited file as the externally edited version of the current photo; false when the box
    // is out of a project and nothing was started.
    bool registerExternallyEditedImage(const QUrl &url);
    // An image already registered (pasted); the correction effect is cloned when given.
    void assignPastedImage(const QString &hash, const QString &urlText, ImageEffect *correctionEffect);

    // The XML form: the item's, then the photo's attributes, the correction effect and the effects.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;
    bool initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode mode) override;
    bool appendInitFromNodeStorableChild(Storable *child) override;

signals:
    void changingImage(bool starting);

public slots:
    // The assignment of a registered image ("Image assigned").
    virtual void onRegisterImageUrlAsyncFinished(ImageRegisterPayload info);

public:
    static constexpr PropertyKeyType imageHashPropertyKey() { return PropertyKey::imageHash; }
    static constexpr PropertyKeyType originalImageHashPropertyKey() { return PropertyKey::originalImageHash; }
    static constexpr PropertyKeyType externalImageHashPropertyKey() { return PropertyKey::externalImageHash; }
    static constexpr PropertyKeyType imageUniqueIdPropertyKey() { return PropertyKey::imageUniqueId; }
    static constexpr PropertyKeyType imagePosPropertyKey() { return PropertyKey::imagePos; }
    static constexpr PropertyKeyType imageSizePropertyKey() { return PropertyKey::imageSize; }
    static constexpr PropertyKeyType optimizeImageInPdfPropertyKey()
    {
        return PropertyKey::optimizeImageInPdf;
    }
    static constexpr PropertyKeyType imageFlipHorizontalPropertyKey()
    {
        return PropertyKey::imageFlipHorizontal;
    }
    static constexpr PropertyKeyType imageFlipVerticalPropertyKey() { return PropertyKey::imageFlipVertical; }
    static constexpr PropertyKeyType typeNumberPropertyKey() { return PropertyKey::typeNumber; }
    static constexpr PropertyKeyType imageLabelPropertyKey() { return PropertyKey::imageLabel; }
    static constexpr PropertyKeyType effectPresetNamePropertyKey() { return PropertyKey::effectPresetName; }
    static constexpr PropertyKeyType imageCorrectionEffectPropertyKey()
    {
        return PropertyKey::imageCorrectionEffect;
    }
    static constexpr PropertyKeyType imageEffectsPropertyKey() { return PropertyKey::imageEffects; }
    static constexpr PropertyKeyType imageRotationPropertyKey() { return PropertyKey::imageRotation; }
    static constexpr PropertyKeyType imageRotationDirectPropertyKey()
    {
        return PropertyKey::imageRotationDirect;
    }
    static constexpr PropertyKeyType imageScalePropertyKey() { return PropertyKey::imageScale; }
    static constexpr PropertyKeyType imageScaleDirectPropertyKey() { return PropertyKey::imageScaleDirect; }
    static constexpr PropertyKeyType correctionEffectPreviewPropertyKey()
    {
        return PropertyKey::correctionEffectPreview;
    }
    static constexpr PropertyKeyType isImageScalingPropertyKey() { return PropertyKey::isImageScaling; }
    static constexpr PropertyKeyType isImagePartMovingPropertyKey() { return PropertyKey::isImagePartMoving; }
    static constexpr PropertyKeyType isImageRotatingPropertyKey() { return PropertyKey::isImageRotating; }

protected:
    // Payload of a registration for this box: asynchronous ones name the box and its slot.
    ImageRegisterPayload registrationPayload(bool asynchronous, bool resizeFrame) const;
    // The box's photo changes here and now: a registration still running for it would put its
    // older photo over this change when it ends, and is forgotten.
    void dropRunningRegistration(ImageManager *manager = nullptr);

protected:
    QString mImageHash;
    QString mOriginalImageHash;
    QString mExternalImageHash;
    QString mImageUniqueId;
    QPointF mImagePos;
    QSizeF mImageSize;
    bool mOptimizeImageInPdf = false;
    bool mImageFlipHorizontal = false;
    bool mImageFlipVertical = false;
    int mTypeNumber = 0;
    QString mImageLabel;
    QString mEffectPresetName;
    double mImageRotation = 0.0;
    double mImageScale = 0.0;
    // Owned through its toolkit parent, this box.
    ImageEffect *mImageCorrectionEffect = nullptr;
    ImageEffectContainer mImageEffects;
    bool mCorrectionEffectPreview = false;
    // Interaction flags: an image is being assigned or loaded; the user scales, moves or rotates
    // the photo inside the frame.
    bool mChangingImage = false;
    bool mIsImageScaling = false;
    bool mIsImagePartMoving = false;
    bool mIsImageRotating = false;
    // Name of a placeholder photo for an empty box, taken once on first use.
    QString mDummyImageName;
    // Loading state reported by the box's graphics: 1 when the photo failed to load.
    int mImageState = 0;
    bool mProgressShown = false;

private:
    // The image manager's pixel size of the image under `hash`, the last one found kept: a stored
    // image's size never changes under its hash, and painting asks for it several times a frame.
    QSize storedImageSize(const ImageManager &manager, const QString &hash) const;
    mutable QString mKnownSizeHash;
    mutable QSize mKnownSize;
};

// Points the item's image boxes (itself and its descendants) at stored images: a box whose hash
// is a key of `stored` takes its value (an empty one: no image). Copied records name their own
// hashes, and the store may have given another id or none.
void repointImages(Item *item, const QHash<QString, QString> &stored);
