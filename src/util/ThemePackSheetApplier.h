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
// a sheet's content and for the automatic fill; the chosen layout's frames, backgrounds and styles
// are copied onto the sheet and the photos placed into the frames by orientation. It changes model
// objects, on the GUI thread, only through their undoable setters: one operation is part of its
// caller's undo step.
#pragma once

#include "model/ThemePackServices.h"
#include "util/DataTypes.h"

#include <QList>
#include <QMap>
#include <QPointF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>

class Document;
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

// The ratio by which frames are sorted widest first: width / height, 1 for an empty size.
double frameWidthRatio(const QSizeF &size);

// Orders the list by the key, highest first, in one stable insertion pass: an element moves ahead
// only past elements whose key is strictly lower. A key that is no number neither moves nor is
// passed, so the order stays defined for any keys and any length (a comparison sort with such
// keys is undefined behaviour).
template <typename T, typename Key> void sortDescendingStable(QList<T> &list, Key key)
{
    for (qsizetype i = 1; i < list.size(); ++i) {
        const double value = key(list.at(i));
        qsizetype j = i;
        while (j > 0 && key(list.at(j - 1)) < value)
            --j;
        if (j != i)
            list.move(i, j);
    }
}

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

    // Fills the differences (content minus layout), `exact` (both are 0) and `roomy` (neither is
    // above 0: every photo and text of the content finds a frame).
    void evaluate();

    const LayoutDescriptor *descriptor = nullptr;
    const SheetContent *content = nullptr;
    int imageDifference = 0;
    int textDifference = 0;
    bool exact = false;
    bool roomy = false;
};

// min(a, b), taken off both counters.
int matchOrientations(int &a, int &b);

// One background photo of one page part, as a template or an old sheet holds it.
struct BackgroundImageRecord
{
    // Empty when the page part shows no photo.
    QString imageId;
    // The backgroundAlpha of the item's background style (1 without one).
    double alpha = 1.0;
    double imageScale = 0.0;
    QPointF imagePos;
    QSizeF imageSize;
};

// 1 and 2 (left and right page) exchanged; any other page part stays.
DataTypes::BackgroundPosition oppositePagePosition(DataTypes::BackgroundPosition position);
// The photo of the sheet's background item at the page part; empty without item or photo. With
// `firstStoredBackground` a photo is replaced by the first stored background (image type 2) of
// the sheet's project file, when it has one.
BackgroundImageRecord readBackgroundImageRecord(const Sheet *sheet, DataTypes::BackgroundPosition position,
                                                bool firstStoredBackground);
// Gives the sheet's background item at the page part (mapped by product and sheet type) the
// record's photo, registered from `source` into `target`, with its geometry and alpha; an empty
// record removes the photo. False when the sheet has no such item.
bool applyBackgroundImageRecord(Sheet *sheet, DataTypes::BackgroundPosition position,
                                const BackgroundImageRecord &record, Document *source, Document *target);
// The photo of one sheet's page part on another sheet's page part, from the first sheet's project
// into the second's; false when there was no photo to set or no item to take it.
bool copyBackgroundImage(const Sheet *from, DataTypes::BackgroundPosition fromPosition, Sheet *to,
                         DataTypes::BackgroundPosition toPosition);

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
    virtual int maxImagesPerPage() const { return mMaxImagesPerPage; }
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
    virtual QList<Sheet *> layoutsForSheet(const ImagePlacementList &placements, int elementType);
    // The best of rankLayouts; null when none fits.
    LayoutDescriptor *chooseLayoutForSide(const ImagePlacementList &placements, int elementType);
    // The first layout of the content's sheet type whose frames hold exactly the content, else the
    // first with a frame for every photo and text, else the first layout; null when the type has
    // none. Applying a layout removes the boxes it has no frame for, with their content.
    LayoutDescriptor *chooseForContent(const SheetContent *content);
    // The layout the automatic fill gives the sheet for the queued placements (read, not taken);
    // null when the type has no layouts or none passes.
    LayoutDescriptor *chooseLayout(Sheet *sheet, const ImagePlacementList &queue, const FillOptions &options);

    // ---- the project's side (ThemePackServices)

    // Keeps, in every role, only the template sheets whose element id is exactly `styleId`.
    void restrictToStyle(const QString &styleId) override;
    // The layout a new sheet gets: the automatic fill without photos (a fixed order for folded
    // cards, one frame in a fixed order for photo cards, prints and strips).
    void applyDefaultLayout(Sheet *sheet) override;
    // A layout of the template for the sheet that keeps its photos and texts: with `styleOnly`
    // only the template's backgrounds and frame styles (the sheet's frames stay where they are),
    // else the frames of the layout that fits the content, with the photos placed anew. Nothing
    // without a layout.
    void changeSheetLayout(Sheet *sheet, bool styleOnly) override;
    void applyLayoutKeepingContent(const SheetContent *content, const LayoutDescriptor *layout,
                                   bool styleOnly);

    // ---- filling sheets

    // The options of a default layout for the product kind: a fixed order by sheet index for
    // folded cards; that and exactly one frame for photo cards, photo prints and photo strips.
    static FillOptions defaultFillOptions(int productType);
    // Lays out the sheet with the layout chooseLayout picks and places photos from the front of
    // the queue (covers get none). Nothing without a layout.
    virtual void fillSheet(Sheet *sheet, ImagePlacementList &queue, const FillOptions &options);
    // Replaces the frames of one side of the sheet by those of the template layout that fits the
    // placements best, keeping the side's styles and stickers, and gives the placements to the
    // frames; false, changing nothing, when no layout of the element type fits. The applier takes
    // placements out of the list.
    virtual bool autoLayoutSide(Sheet *sheet, int elementType, ImagePlacementList &placements);
    // The layout the user picked: the template sheet's page content and frames on one side (with
    // `keepItemStyles` the side's styles and stickers stay; with `useTemplateColors` the
    // template's backgrounds and colours come along), then the side's own photos placed anew.
    virtual void applyLayoutToSheet(Sheet *sheet, Sheet *templateSheet, int elementType, bool keepItemStyles,
                                    bool useTemplateColors);
    // Takes photos from the front of the queue, one per image frame of the side (element type 255:
    // the whole sheet), and gives them to the frames by orientation, widest to widest. Texts
    // taken from the queue are dropped.
    void placeImages(Sheet *sheet, ImagePlacementList &queue, int elementType);

    // ---- copying template sheets

    // The item that carries the template item's geometry: the target, or a new copy of the
    // template item in no layer, owned by the caller (null when its class cannot be made). With
    // `mirror` the geometry is mirrored about the sheet's vertical centre line and a rotation r
    // becomes 360 - r; a project in the rotated orientation exchanges x and y, width and height.
    static Item *cloneItem(const Sheet *sheet, bool mirror, Item *templateItem, Item *target);
    // The template sheet's frames, texts, stickers and lines on one side of the sheet: the side's
    // image and text boxes keep their content and take the template's geometry (and, without
    // `keepStyles`, deep copies of its styles and its stickers); surplus boxes go, missing ones
    // are added. Without `keepTemplateDesign` the results take the project's design style.
    void copyTemplateItems(Sheet *sheet, Sheet *templateSheet, int elementType, bool keepStyles,
                           bool keepTemplateDesign);
    // copyTemplateItems with the layout's sheet, and for a pair its second sheet on the right
    // page.
    void applyLayoutItems(Sheet *sheet, const LayoutDescriptor *layout, int elementType, bool keepStyles,
                          bool keepTemplateDesign);
    // The layout's background colours and photos (and a cover's spine colour) on the sheet.
    void applyPageContent(Sheet *sheet, const LayoutDescriptor *layout, bool firstStoredBackground);
    // The template sheet's background of one side (element types 2 and 4) or of the whole sheet
    // (8 and 1, only with `keepTemplateDesign`) on the sheet.
    void applyLayoutPageContent(int elementType, Sheet *templateSheet, Sheet *sheet, bool keepTemplateDesign);
    // A background record of the template project registered into the laid-out project.
    bool setBackgroundFromTemplate(Sheet *sheet, DataTypes::BackgroundPosition position,
                                   const BackgroundImageRecord &record);
    // Captures one side of `source` on `destination` as a layout: backgrounds, then copies of the
    // side's boxes, stickers and lines with their styles, the boxes emptied. False (with a log
    // line) for a null sheet.
    static bool applyTemplateSheet(int elementType, Sheet *source, Sheet *destination);
    static void copySheetBackgrounds(const Sheet *source, Sheet *destination, int elementType);
    // The spine colour, a copy of the spine text's style and its rotation, between two covers.
    static void copyCoverSpine(const Sheet *source, Sheet *destination);
    // Gives the side's photo-strip frames, from the top, the borders "photostrip01.png",
    // "photostrip02.png", ...
    static void numberPhotoStripFrames(Sheet *sheet, int elementType);

    // Makes the sheet's records that have no undo step of their own (original colours, template
    // ids, original photo ids of the backgrounds, the spine's original colour) part of the
    // caller's undo step: what they were when it was made comes back with undo.
    class RecordsStep
    {
    public:
        explicit RecordsStep(Sheet *sheet);
        ~RecordsStep();
        RecordsStep(const RecordsStep &) = delete;
        RecordsStep &operator=(const RecordsStep &) = delete;

        struct Records;

    private:
        std::unique_ptr<Records> mBefore;
    };

    // ---- copying sheets into another format

    // The old sheet's page content (unless the new sheet is a material cover) and its items,
    // scaled to the new sheet's size; photos fill their frames anew, texts grow with wider frames.
    virtual void copySheetContent(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject);
    void copySheetPage(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject);
    void copySheetItems(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject);
    // The old cover's spine text (a material cover's spine embossing) on the new cover.
    virtual void copySpineText(const Sheet *oldSheet, Sheet *newSheet, Project *oldProject);

private:
    void init();
    // A descriptor the applier keeps until it is destroyed.
    LayoutDescriptor *ownDescriptor(LayoutDescriptor *descriptor);
    // The sheet's project, else the laid-out one.
    Project *projectOf(const Sheet *sheet) const;

    Project *mTemplateProject = nullptr;
    Project *mProject = nullptr;
    int mMaxImagesPerPage = 0;
    TypedSheets mTypedSheets;
    // Layouts per target sheet type; the descriptors are owned through mOwnedDescriptors.
    QMap<int, QList<LayoutDescriptor *>> mDescriptorCache;
    QList<LayoutDescriptor *> mOwnedDescriptors;
};
