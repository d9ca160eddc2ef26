// A book cover laid out flat: back cover, spine and front cover side by side. The spine width
// follows the content paper and the page count; the sizes without spine are those of the product.
// The cover points at its two spine items: the spine text in the top layer and the spine
// background in the background layer.
//
// XML: that of a sheet, then "spineWidth", "sizeWithoutSpine", "cropBoxWithoutSpine" and
// "spineTextRotatedBy180" (1 or 0). The spine items are ordinary children of their layers.
#pragma once

#include "model/Sheet.h"

#include <QPointer>

#include <optional>

class DefaultTextItemStyle;
class QImage;
class QTextCharFormat;
class SpineBackgroundImageItem;
class SpineTextItem;

class CoverSheet : public Sheet
{
    Q_OBJECT
    Q_PROPERTY(QSizeF sizeWithoutSpine READ sizeWithoutSpine WRITE setSizeWithoutSpine)
    Q_PROPERTY(QRectF cropBoxWithoutSpine READ cropBoxWithoutSpine WRITE setCropBoxWithoutSpine)
    Q_PROPERTY(double spineWidth READ spineWidth WRITE setSpineWidth)
    Q_PROPERTY(bool spineTextRotatedBy180 READ spineTextRotatedBy180 WRITE setSpineTextRotatedBy180)

public:
    // No spine items yet, invalid size without spine and null crop box without spine.
    CoverSheet();
    ~CoverSheet() override;

    // Sets up a new cover from the format without spine and the spine width: a sheet of type
    // Cover whose size and crop box are widened by the spine, with its spine text and spine
    // background placed on the spine.
    virtual void initializeCover(const QSizeF &sizeWithoutSpine, const QRectF &cropBoxWithoutSpine,
                                 double spineWidth);

    // Plain.
    virtual void setSizeWithoutSpine(const QSizeF &size);
    // Plain.
    virtual void setCropBoxWithoutSpine(const QRectF &cropBox);
    // Undoable in the context "CoverSheet"; compared exactly, so a NaN always records a step.
    virtual double spineWidth() const;
    virtual void setSpineWidth(double width);
    virtual bool spineTextRotatedBy180() const;
    virtual void setSpineTextRotatedBy180(bool rotated);
    // Puts `text` on the spine as plain text in the spine style; a source style gives its
    // character format and its alignments (a design carried over from another cover).
    virtual void setSpineText(const QString &text, const DefaultTextItemStyle *source);

    QSizeF sizeWithoutSpine() const { return mSizeWithoutSpine; }
    QRectF cropBoxWithoutSpine() const { return mCropBoxWithoutSpine; }
    // The formats without spine, widened by the spine width (same left, top and height).
    QSizeF sizeWithSpine() const;
    QRectF cropBoxWithSpine() const;
    // Null when none (or when an undo step that removed it deleted it).
    SpineTextItem *spineTextItem() const;
    SpineBackgroundImageItem *spineBackgroundItem() const;

    // The strip on each side of the spine where the cover bends: 7 mm on soft covers (product
    // type 2), else 9 mm.
    double spineHingeWidth() const;
    // The spine with a hinge on each side, centred on the sheet, full height.
    QRectF spineArea() const;
    // Places the spine text along the spine (rotation 270, or 90 when rotated by 180 degrees)
    // and the spine background over the spine area; every step undoable.
    virtual void updateSpineItems();
    // Moves every direct child of every layer that is not a background item and lies right of the
    // sheet's centre by dx (undoable).
    void moveFrontCoverItems(double dx);
    // Paints the project's coating texture over a thumbnail made for `sceneContext` (the preview
    // PDF and the thumbnail contexts 2 to 5), in multiply mode. Nothing without a coating or when
    // its picture is missing or does not load.
    void paintCoating(QImage &thumbnail, int sceneContext) const;

    // Covers count no pages.
    int pageCount() const override;
    // "Cover" (context "CoverSheet").
    QString displayName() const override;
    // {0: "Cover back", 1: "Cover front", 2: "Spine"}.
    QMap<int, QString> pageLabels() const override;
    // Spine: the spine area; LeftPage: the back cover; RightPage: the front cover; else the sheet.
    QRectF pageRect(DataTypes::BackgroundPosition position) const override;
    bool hidesCornerPageNumbers() const override;
    // Layouts of the whole cover only (element type 1).
    bool acceptsThemePackElementType(int elementType) const override;
    // The crop box on the back cover and on the front cover.
    QMap<int, QRectF> pageCropRects() const override;
    // Back cover, left hinge, spine, right hinge, front cover.
    QList<QRectF> magneticPageAreas() const override;
    // The sheet's lines, then the middles of the back and the front cover.
    void addSheetSnapLines(SnapContext &context) const override;
    // The sheet's thumbnail with the project's coating painted over it (paintCoating).
    QImage createThumbnail(const QSizeF &aspectSize, int sceneContext) override;
    using Sheet::createThumbnail;

    // The sheet's connections, then the recomputation of the spine on every change of the
    // project's sheet list.
    void connectToRoot() override;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

    static constexpr PropertyKeyType sizeWithoutSpinePropertyKey() { return PropertyKey::sizeWithoutSpine; }
    static constexpr PropertyKeyType cropBoxWithoutSpinePropertyKey()
    {
        return PropertyKey::cropBoxWithoutSpine;
    }
    static constexpr PropertyKeyType spineWidthPropertyKey() { return PropertyKey::spineWidth; }
    static constexpr PropertyKeyType spineTextRotatedBy180PropertyKey()
    {
        return PropertyKey::spineTextRotatedBy180;
    }

public slots:
    // A change of "coverPaper" or "contentPaper" recomputes the spine; the rotation flag places
    // the spine text again; a spine width changed by undo or redo takes the crop box with it.
    void onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key, const QVariant &oldValue,
                             const QVariant &newValue) override;
    // Computes the spine width from the project's pages and content paper and stores it. When it
    // differs from the reference (the current width for -1), the front cover's items move by the
    // difference and the sheet, its spine items and its backgrounds are re-sized. Nothing in
    // theme-pack designer mode or without a project and product.
    void calculateAndSetSpineWidth(double themePackSpineWidth);
    void calculateAndSetSpineWidth();

protected:
    // Creates the spine text item at (0, 0) with the invalid size.
    static SpineTextItem *newSpineTextItem();
    // Creates a spine background item for the spine position at (0, 0) with the invalid size.
    static SpineBackgroundImageItem *newSpineBackgroundItem();
    // Sets up the spine items after reading: one spine background, a spine text, linked.
    void adoptSpineItems();
    // The text of `html` replaced by `text` in the character format (merged into the whole text),
    // with the paragraph alignment when one is given; the HTML of the result.
    static QString replacedText(const QString &html, const QString &text, const QTextCharFormat &format,
                                std::optional<Qt::Alignment> alignment);

    QSizeF mSizeWithoutSpine;
    QRectF mCropBoxWithoutSpine;
    double mSpineWidth = 0.0;
    bool mSpineTextRotatedBy180 = false;
    // Both spine items are owned by their layers; the cover only points at them.
    QPointer<SpineTextItem> mSpineTextItem;
    QPointer<SpineBackgroundImageItem> mSpineBackgroundItem;

private:
    // Set while calculateAndSetSpineWidth re-sizes the sheet itself.
    bool mRecomputingSpine = false;
};

// The spine text of a cover as plain text in `text` and its text style as the result. On a
// material cover the last spine embossing of the content layers counts; with none the result is
// null and `text` stays as it is.
DefaultTextItemStyle *spineTextAndStyle(const CoverSheet *cover, QString &text);
