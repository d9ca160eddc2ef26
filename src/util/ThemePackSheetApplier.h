// Lays out the sheets of a project with the template sheets of another project (the layouts of a
// theme pack, the master theme pack or the user's own layouts). An applier lives for one
// operation: its caller makes it, uses it and deletes it, on one thread; it has no locks. The
// sheets reach it through `create` and the project through `ThemePackServices`, so that tests can
// put a recording applier in its place.
//
// Template sheets play roles (`ThemePack::ThemePackElementType`); the applier sorts the template
// project's sheets into them once (the typed sheets) and describes each template layout by its
// frames (`LayoutDescriptor`): one template sheet, or a left and a right sheet that together fill
// one sheet. The layouts are scored against the photos by orientation and chosen for a side, for
// a sheet's content and for the automatic fill.
#pragma once

#include "model/ThemePackServices.h"

#include <QList>
#include <QMap>
#include <QSizeF>
#include <QString>

#include <functional>

class ImageItem;
class ImagePlacementList;
class Item;
class Product;
class Project;
class Sheet;
class TextItem;

// Template sheets by role (element type), ascending; each list in the order of the project's
// sheets. Refers to the sheets, owns none.
using TypedSheets = QMap<int, QList<Sheet *>>;

// How an image frame or a photo stands. Frames: square when width / height lies in [0.8, 1.2],
// landscape above, portrait below (a ratio that is no number counts as portrait).
enum class FrameOrientation
{
    Portrait,
    Landscape,
    Square,
};

FrameOrientation frameOrientation(const QSizeF &size);
// The same bands for the aspect ratio of a photo (placing photos into frames).
FrameOrientation bandOrientation(double aspectRatio);
// The scoring class of a photo: square only at 1.0 up to a relative 1e-12, landscape above 1,
// portrait below (and for a ratio that is no number).
FrameOrientation photoOrientation(double aspectRatio);

// One template layout: a template sheet, or a pair that fills the left and the right half of a
// sheet, with its image frames per orientation and its text frames (both sheets of a pair
// counted). The frames are the template's exact `ImageItem`s and `TextItem`s of all layers,
// groups included; stickers, background images, embossing and spine texts do not count.
struct LayoutDescriptor
{
    // A single layout.
    LayoutDescriptor(Sheet *sheet, bool cover);
    // A pair: the left template sheet (element type 2 or 256), then the right one (4 or 512).
    LayoutDescriptor(Sheet *sheet, Sheet *secondSheet, bool cover);

    // Counts the frames of the sheets; run by the constructors.
    void analyse();
    int imageFrameCount() const { return portraitFrames + landscapeFrames + squareFrames; }

    bool paired = false;
    Sheet *sheet = nullptr;
    Sheet *secondSheet = nullptr;
    // A layout of a cover sheet.
    bool cover = false;
    int portraitFrames = 0;
    int landscapeFrames = 0;
    int squareFrames = 0;
    int textFrames = 0;
};

// What a sheet holds: its image frames by orientation, each list widest first, and its text
// frames. Refers to the items, owns none.
struct SheetContent
{
    explicit SheetContent(Sheet *sheet);

    int imageFrameCount() const
    {
        return int(portraitImages.size() + landscapeImages.size() + squareImages.size());
    }

    Sheet *sheet = nullptr;
    QList<ImageItem *> portraitImages;
    QList<ImageItem *> landscapeImages;
    QList<ImageItem *> squareImages;
    QList<TextItem *> texts;
};

// A template layout scored for a set of photos. The descriptor belongs to the applier.
struct LayoutCandidate
{
    explicit LayoutCandidate(const LayoutDescriptor *descriptor) : descriptor(descriptor) {}

    // Adds one photo of that aspect ratio to the counts (the scoring classes).
    void countPhoto(double aspectRatio);
    // Fills `score`: the photos matched to frames of their own orientation weigh 1.0, to a
    // neighbouring one 0.8, to the opposite one 0.6, divided by the number of photos; with
    // frames and no photos a pseudo-random value from 0.00 to 0.99 (`rand`); 0 for photos
    // without frames and not a number for neither.
    void computeScore();

    const LayoutDescriptor *descriptor = nullptr;
    int portraitPhotos = 0;
    int landscapePhotos = 0;
    int squarePhotos = 0;
    double score = 0.0;
};

// A template layout compared with the content of a sheet.
struct LayoutCombination
{
    LayoutCombination(const LayoutDescriptor *descriptor, const SheetContent *content)
        : descriptor(descriptor), content(content)
    {
    }

    // Fills the differences (content minus layout) and `exact` (they add up to 0).
    void evaluate();

    const LayoutDescriptor *descriptor = nullptr;
    const SheetContent *content = nullptr;
    int imageDifference = 0;
    int textDifference = 0;
    bool exact = false;
};

// min(a, b), taken off both counters.
int matchOrientations(int &a, int &b);

// How the automatic fill chooses the layout of a sheet.
struct FillOptions
{
    // Layouts with text frames may be chosen.
    bool allowTextLayouts = false;
    // The photos each page should take at least.
    double photosPerPage = 0.0;
    // The exact number of image frames wanted; -1 for none.
    double wantedFrameCount = -1.0;
    // The minimum is the number of placements still queued instead of photosPerPage.
    bool useRemainingPhotos = false;
    // The layout follows the sheet's position in the project instead of the score.
    bool cycleBySheetIndex = false;
};

class ThemePackSheetApplier : public ThemePackServices::SheetApplier
{
public:
    using Factory = std::function<ThemePackSheetApplier *(Project *templateProject, Project *project)>;

    // Neither project is owned; the template project (may be null) must outlive the applier.
    // Sorts the template sheets into their roles under the template project's own product.
    ThemePackSheetApplier(Project *templateProject, Project *project);
    // Deletes every descriptor the applier made.
    ~ThemePackSheetApplier() override;

    ThemePackSheetApplier(const ThemePackSheetApplier &) = delete;
    ThemePackSheetApplier &operator=(const ThemePackSheetApplier &) = delete;

    // A new applier, owned by the caller: the test factory's when one is set.
    static ThemePackSheetApplier *create(Project *templateProject, Project *project);
    // Replaces the applier that `create` makes; an empty function restores the default.
    static void setFactoryForTesting(Factory factory);

    // ---- roles of template sheets (no applier needed)

    // The sheets sorted into roles by their type and class and the product's kind; sheets that
    // fit no role are left out (most with a debug line).
    static TypedSheets createTypedSheets(const QList<Sheet *> &sheets, const Product *product);
    // The project's sheets under its product; empty for no project.
    static TypedSheets typedSheetsOfProject(const Project *project);
    static bool hasTypedSheets(int elementType, const Project *project);
    // A new sheet, owned by the caller, that can play the role in a project of the product; null
    // (with a debug line) when the product makes none.
    static Sheet *createTypedSheet(int elementType, const Product *product);

    // ---- the applier

    Project *templateProject() const { return mTemplateProject; }
    Project *project() const { return mProject; }
    // The product of the project being laid out, which decides the kind rules; null without.
    const Product *product() const;
    // Its kind; 0 without project or product.
    int productType() const;
    // The most image frames one page of a template layout holds (a whole-sheet layout counts half
    // of its frames); 0 when there is none.
    int maxImagesPerPage() const { return mMaxImagesPerPage; }
    const TypedSheets &typedSheets() const { return mTypedSheets; }
    // The layouts for a sheet of that type: pairs first, then single sheets. Built once per type;
    // the applier owns the descriptors.
    QList<LayoutDescriptor *> layoutDescriptors(int sheetType);

    // ---- scoring and choice

    // The template layouts of the element type with exactly the list's numbers of text and image
    // placements, scored by the list's photos, best first. The caller deletes the candidates; the
    // descriptors are new, belong to the applier and live as long as it does.
    QList<LayoutCandidate *> rankLayouts(const ImagePlacementList &placements, int elementType);
    // The template sheets of rankLayouts, best first.
    QList<Sheet *> layoutsForSheet(const ImagePlacementList &placements, int elementType);
    // The best of rankLayouts; null when none fits.
    LayoutDescriptor *chooseLayoutForSide(const ImagePlacementList &placements, int elementType);
    // The first layout of the content's sheet type whose frames hold exactly the content, else the
    // first layout; null when the type has none.
    LayoutDescriptor *chooseForContent(const SheetContent *content);
    // The layout the automatic fill gives the sheet for the queued placements (read, not taken);
    // null when the type has no layouts or none passes.
    LayoutDescriptor *chooseLayout(Sheet *sheet, const ImagePlacementList &queue, const FillOptions &options);

    // ---- the project's side (ThemePackServices)

    // Keeps, in every role, only the template sheets whose element id is exactly `styleId`.
    void restrictToStyle(const QString &styleId) override;
    void applyDefaultLayout(Sheet *sheet) override;
    void changeSheetLayout(Sheet *sheet, bool styleOnly) override;

    // ---- the sheet's side

    // Replaces the frames of one side of the sheet by those of the template layout that fits the
    // placements best and gives the placements to the frames; false, changing nothing, when no
    // layout of the element type fits. The applier takes placements out of the list.
    virtual bool autoLayoutSide(Sheet *sheet, int elementType, ImagePlacementList &placements);
    // Copies the template sheet's side onto the sheet: background, frames and, with
    // `keepItemStyles` false, the template's styles and stickers; the page colours from the
    // template when `useTemplateColors` is true.
    virtual void applyLayoutToSheet(Sheet *sheet, Sheet *templateSheet, int elementType, bool keepItemStyles,
                                    bool useTemplateColors);

    // Gives the target the template item's rotation, position and size; with `mirror` the
    // geometry is mirrored about the sheet's vertical centre line (rotation r becomes 360 - r).
    // A null target is a new copy of the template item, owned by the caller. Returns the target;
    // null without template item or sheet.
    static Item *placeItemGeometry(const Sheet *sheet, bool mirror, Item *templateItem, Item *target);

private:
    void init();
    // A descriptor the applier keeps until it is destroyed.
    LayoutDescriptor *ownDescriptor(LayoutDescriptor *descriptor);

    Project *mTemplateProject = nullptr;
    Project *mProject = nullptr;
    int mMaxImagesPerPage = 0;
    TypedSheets mTypedSheets;
    // Layouts per target sheet type; the descriptors are owned through mOwnedDescriptors.
    QMap<int, QList<LayoutDescriptor *>> mDescriptorCache;
    QList<LayoutDescriptor *> mOwnedDescriptors;
};
