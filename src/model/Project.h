// The document of one product design and the undo root of its object tree: its sheets are its
// children, in order.
#pragma once

#include "model/AttributeValue.h"
#include "model/Document.h"
#include "model/MagneticGridDefinition.h"
#include "model/ProductAttributeKey.h"
#include "model/RootPropertyObserver.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>

class Calendar;
class Pagination;
class Product;
class ProjectDesignStyle;
class QUndoCommand;
class ReferenceLine;
class Sheet;
class ThemePack;

class Project : public RootPropertyObserver, public Document
{
    Q_OBJECT
    Q_PROPERTY(bool autoLayoutActive READ autoLayoutActive WRITE setAutoLayoutActive)

public:
    // A new project with a new, unopened file, an image manager and a runner list of its own.
    Project();
    // A project on an opened file, which it takes over.
    explicit Project(DbFile *file);
    ~Project() override;

    // The project's XML form comes with the project's reader and writer.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(QDomElement &element, SaveMode mode) override;
    QList<ImageItem *> imageItemsWithIds(const QStringList &imageIds) const override;
    // The base name of the file the user opened (write-protected) or of the working file.
    QString documentTitle() const override;

    // Creates the undo stack once, then connects every sheet's tree to it.
    void connectToRoot() override;

    // The product is not owned (the product manager keeps it).
    Product *product() const { return mProduct; }
    void setProduct(Product *product) { mProduct = product; }
    // The product's kind as its int value; 0 without product.
    int productType() const;
    // The product is of kind 31 and the theme-pack designer mode is off.
    bool isEditingLocked() const;

    // The sheets in order (cover or front page first).
    QList<Sheet *> sheets() const { return mSheets; }
    // Puts a sheet into the list (clamped index), connects it to the project and tells
    // didModifySheetList; no undo step (the structural commands record them).
    void insertSheet(int index, Sheet *sheet);
    void addSheet(Sheet *sheet);
    // The sum of pageCount of the given sheets.
    static int pageCount(const QList<Sheet *> &sheets);

    // Photos dropped on a page are laid out automatically. Plain.
    bool autoLayoutActive() const { return mAutoLayoutActive; }
    void setAutoLayoutActive(bool active) { mAutoLayoutActive = active; }
    // Plain counters of the image boxes added with and without automatic layout.
    int countImagesWithAutoLayout() const { return mCountImagesWithAutoLayout; }
    void setCountImagesWithAutoLayout(int count) { mCountImagesWithAutoLayout = count; }
    int countImagesWithoutAutoLayout() const { return mCountImagesWithoutAutoLayout; }
    void setCountImagesWithoutAutoLayout(int count) { mCountImagesWithoutAutoLayout = count; }

    // The chosen option of a product attribute; an empty value when none is set.
    AttributeValue attribute(ProductAttributeKey key) const { return mAttributes.value(key); }
    // Nothing when the value has the stored option key and id (other entries are not compared).
    // With undo suspended the value is stored and reported under "attribute" with the old and the
    // new value; otherwise one undo step ("<attribute> has changed") makes the change.
    void setAttribute(ProductAttributeKey key, const AttributeValue &value);
    // Stores an option without undo step or report.
    void setAttributeValue(ProductAttributeKey key, const AttributeValue &value)
    {
        mAttributes.insert(key, value);
    }
    // The chosen options differ from the stored ones. Plain.
    bool attributeChanged() const { return mAttributeChanged; }
    void setAttributeChanged(bool changed) { mAttributeChanged = changed; }

    // The calendar of a calendar product, owned by the project; null when it has none. Setting
    // one deletes the previous calendar and calls Calendar::setProject.
    Calendar *calendar() const { return mCalendar; }
    void setCalendar(Calendar *calendar);

    // Owned by the project; null when it has none.
    Pagination *pagination() const { return mPagination; }
    void setPagination(Pagination *pagination);
    ProjectDesignStyle *designStyle() const { return mDesignStyle; }
    void setDesignStyle(ProjectDesignStyle *style);

    // The theme pack that holds the project of the observer; null for ordinary projects.
    static ThemePack *themePackOf(const QObject *observer);

    // Sets the PDF optimisation flag of every image box (at any depth, subclasses included) that
    // shows the hash and has the other value.
    void setOptimizeImageInPdfForHash(const QString &hash, bool optimize);
    void setThemePack(ThemePack *themePack);

    // The project's own magnetic grids of inner pages and of covers; empty when the product's
    // grid applies.
    MagneticGridDefinition magnetDefinition() const { return mMagnetDefinition; }
    MagneticGridDefinition coverMagnetDefinition() const { return mCoverMagnetDefinition; }
    // The grid that applies to the sheet: the cover grid for sheets of types 0, 10 and 11, the
    // page grid for the others; the project's own when it has one, else the product's.
    MagneticGridDefinition magnetDefinitionFor(const Sheet *sheet) const;
    // Stores the project's own grid (an empty one lets the product's apply again) and makes every
    // sheet recalculate its grid. No undo step; the document is not marked modified.
    void setMagnetDefinition(const MagneticGridDefinition &definition, bool cover);

    // Appends the line to the list of the sheet kind and reports "referenceLines"; the project
    // owns the line from now on.
    void addReferenceLine(int sheetType, ReferenceLine *line);
    // The reference lines a sheet of that type shows (none while the rulers are hidden): folded
    // cards share the lines of types 6 and 2, books those of types 2, 1 and 3.
    QList<ReferenceLine *> referenceLines(int sheetType) const;

signals:
    void albumsChanged() override;
    // After sheets were added, removed or moved.
    void didModifySheetList(const QList<int> &sheetIndexes, QUndoCommand *command);
    // At the end of a background runner that changed the project.
    void longRunningProcessFinished();
    // After the product's orientation changed and the page grid followed it.
    void orientationChanged();

private:
    Product *mProduct = nullptr;
    QList<Sheet *> mSheets;
    bool mAutoLayoutActive = false;
    int mCountImagesWithAutoLayout = 0;
    int mCountImagesWithoutAutoLayout = 0;
    QHash<ProductAttributeKey, AttributeValue> mAttributes;
    Calendar *mCalendar = nullptr;
    Pagination *mPagination = nullptr;
    ProjectDesignStyle *mDesignStyle = nullptr;
    QPointer<QObject> mThemePack;
    bool mAttributeChanged = false;
    MagneticGridDefinition mMagnetDefinition;
    MagneticGridDefinition mCoverMagnetDefinition;
    // Owned; the lines are no children of the project (they have no undo root).
    QMap<int, QList<ReferenceLine *>> mReferenceLines;
};
