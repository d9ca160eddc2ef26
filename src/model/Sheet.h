// One page or double page of a product with its layers: the base of every sheet class. It keeps
// its size and trimmed area, its kind, page-number settings, background colours per page part,
// the ids that tie it to theme-pack layouts and the flags of the values it overrides in the
// project's design style.
#pragma once

#include "core/DbFile.h"
#include "core/Storable.h"
#include "model/BackgroundColorMap.h"
#include "model/Layer.h"
#include "model/MagneticGridDefinition.h"
#include "model/PropertyKeys.h"
#include "model/PropertyObserver.h"
#include "model/RootListening.h"
#include "model/SheetGraphicsProvider.h"
#include "model/ThemePackElement.h"
#include "util/DataTypes.h"
#include "util/DummyImageList.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <functional>
#include <vector>

class BackgroundImageItem;
class Document;
class GraphicsScene;
class ImagePlacementList;
class Item;
class Pagination;
class Project;
class ProjectDesignStyle;
class SheetGraphics;
class SnapContext;
class ThemePackPreset;
class ThemePackSheetApplier;

// A photo for a page part's background: from a URL, an online photo id, or an image of another
// document (hash and source document) registered into `targetDocument` (null: the sheet's
// project).
struct BackgroundImageRequest
{
    DataTypes::BackgroundPosition position = DataTypes::FullPage;
    QUrl url;
    QString photoId;
    QString imageHash;
    Document *sourceDocument = nullptr;
    Document *targetDocument = nullptr;
    bool async = false;
    // The photo of `url` is stored in the sheet's project already (`ImageItem::storeUrlImage`),
    // under `storedImageId` (empty: it could not be) with its face record: it is assigned from
    // there without being read again, so that many sheets share one registration.
    bool urlImageStored = false;
    QString storedImageId;
    DbFile::FaceInfo storedFaceInfo;
};

class Sheet : public PropertyObserver, public ThemePackElement, public SheetGraphicsProvider
{
    Q_OBJECT
    Q_MOC_INCLUDE("model/Project.h")
    Q_PROPERTY(int mode READ mode WRITE setMode)
    Q_PROPERTY(int backgroundColorMode READ backgroundColorMode WRITE setBackgroundColorMode)
    Q_PROPERTY(int type READ type WRITE setType)
    Q_PROPERTY(Project *project READ project)
    Q_PROPERTY(QList<Layer *> layers READ layers)
    Q_PROPERTY(QSizeF size READ size WRITE setSize)
    Q_PROPERTY(QRectF cropBox READ cropBox WRITE setCropBox)
    Q_PROPERTY(QString sheetId READ sheetId WRITE setSheetId)
    Q_PROPERTY(bool rightPaginationVisible READ rightPaginationVisible WRITE setRightPaginationVisible)
    Q_PROPERTY(bool leftPaginationVisible READ leftPaginationVisible WRITE setLeftPaginationVisible)
    Q_PROPERTY(QColor leftPaginationColor READ leftPaginationColor WRITE setLeftPaginationColor)
    Q_PROPERTY(QColor rightPaginationColor READ rightPaginationColor WRITE setRightPaginationColor)
    Q_PROPERTY(QString usedThemePackPreset READ usedThemePackPreset WRITE setUsedThemePackPreset)
    Q_PROPERTY(QString themepackSheetHash READ themepackSheetHash WRITE setThemepackSheetHashProperty)
    Q_PROPERTY(quint64 useOwnProperty READ useOwnProperty WRITE setUseOwnProperty)
    Q_PROPERTY(BackgroundColorMap backgroundColor READ backgroundColorMap WRITE setBackgroundColorMap)
    Q_PROPERTY(BackgroundColorMap originalBackgroundColor READ originalBackgroundColorMap)

public:
    // One background per page, or one for the whole sheet; the values of "mode" and
    // "backgroundColorMode".
    enum BackgroundMode
    {
        MultipleBackgroundMode = 0,
        SingleBackgroundMode = 1,
    };
    Q_ENUM(BackgroundMode)

    // The kind of a sheet.
    enum Type
    {
        Cover = 0,
        FirstPage = 1,
        DoublePage = 2,
        LastPage = 3,
        CalenderCover = 4,
        CalenderPage = 5,
        FirstAndLast = 6,
        Canvas = 7,
        Poster = 8,
        Acryl = 9,
        BackCover = 10,
        SingleCover = 11,
    };

    // An empty sheet without parent: no layers, invalid size, null crop box, empty id and maps,
    // invalid pagination colours. Initialisation or reading gives it its values.
    Sheet();
    ~Sheet() override;

    // Undoable setters record one step each in the context "Sheet"; equal values change nothing
    // (sizes with the toolkit's fuzzy comparison, everything else exactly). None of them
    // validates. The plain setters only store, without notification or undo step.
    virtual int mode() const;
    virtual void setMode(int mode);
    virtual int backgroundColorMode() const;
    virtual void setBackgroundColorMode(int mode);
    // Plain.
    virtual void setType(int type);
    virtual QList<Layer *> layers() const;
    virtual QSizeF size() const;
    virtual void setSize(const QSizeF &size);
    // Plain.
    virtual void setCropBox(const QRectF &cropBox);
    // Plain.
    virtual void setSheetId(QString sheetId);
    virtual bool rightPaginationVisible() const;
    virtual void setRightPaginationVisible(bool visible);
    virtual bool leftPaginationVisible() const;
    virtual void setLeftPaginationVisible(bool visible);
    virtual QColor leftPaginationColor() const;
    virtual void setLeftPaginationColor(const QColor &color);
    virtual QColor rightPaginationColor() const;
    virtual void setRightPaginationColor(const QColor &color);
    // Plain.
    virtual void setUsedThemePackPreset(QString preset);
    virtual QString themepackSheetHash() const;
    virtual quint64 useOwnProperty() const;
    virtual void setUseOwnProperty(quint64 flags);

    int type() const { return mType; }
    QRectF cropBox() const { return mCropBox; }
    QString sheetId() const { return mSheetId; }
    QString usedThemePackPreset() const { return mUsedThemePackPreset; }
    // The sheet's project: its parent when that is a project.
    Project *project() const;
    BackgroundColorMap backgroundColorMap() const { return mBackgroundColor; }
    BackgroundColorMap originalBackgroundColorMap() const { return mOriginalBackgroundColor; }

    // Sets up a new sheet of `type` (a Type value; a copied sheet passes on whatever type it has)
    // with its size and crop box (millimetres): the background, content and top layers, one
    // background image item per page part the sheet has, transparent colours. The classes with
    // set-up operations of their own call it from there.
    virtual void initialize(int type, const QSizeF &size, const QRectF &cropBox);
    // Makes the project the sheet's parent (null detaches it) and listens to its root once.
    virtual void setProject(Project *project);
    // The number of product pages the sheet counts for.
    virtual int pageCount() const;
    // The caption the user interface shows, in the context "Sheet".
    virtual QString displayName() const;
    // Printed captions by edge: 0 left, 1 right, 2 centred.
    virtual QMap<int, QString> pageLabels() const;
    virtual bool showsItemTools() const;
    virtual QRectF pageRect(DataTypes::BackgroundPosition position) const;
    virtual QSizeF printPageSize() const;
    virtual QRectF printPageRect(int pageIndex) const;
    // True for sheets of type 6 only.
    virtual bool hidesCornerPageNumbers() const;
    virtual QRectF visibleRect() const;
    // The crop box's top-left corner, negated.
    virtual QPointF cropOffset() const;
    virtual QRectF sceneRect() const;
    virtual bool acceptsThemePackElementType(int elementType) const;
    virtual bool isOrientationSwitchable() const;
    // Products of one sheet (acrylic, canvas, poster): new boxes are cascaded instead of being
    // put into a free cell of the grid.
    virtual bool isSingleSheetProduct() const;
    // Whether new boxes and stickers may be added to the sheet; false only for material covers.
    virtual bool acceptsContent() const;
    // The highest stacking index of a content item: the content layer's item count - 1.
    virtual int maxZValue(const Item *item) const;
    virtual int minZValue(const Item *item) const;
    virtual QMap<int, QRectF> pageCropRects() const;
    virtual QList<QRectF> magneticPageAreas() const;

    // The rectangle for a newly added item, at (0, 0): the size of the first cell of the grid
    // with spans of 4, else a quarter of the sheet's width and height.
    virtual QRectF defaultItemRect() const;
    // The project's grid for this sheet; the empty grid without project.
    virtual MagneticGridDefinition magneticGridDefinition() const;
    // The sheet's own snap lines: edges and centre lines.
    virtual void addSheetSnapLines(SnapContext &context) const;
    // Turns portrait into landscape and back: the sheet's size, every background and content
    // item's position and size exchange their coordinates and photos are fitted anew.
    virtual void swapOrientation();
    // The sheet drawn into an image that fits `aspectSize` (logical pixels) at the device pixel
    // ratio, in a render scene of `sceneContext`; null for an empty size or sheet. Any thread:
    // the caller keeps the sheet unchanged meanwhile.
    virtual QImage createThumbnail(const QSizeF &aspectSize, int sceneContext);
    // The square form, in the thumbnail context.
    virtual QImage createThumbnail(double edge);
    // GUI thread: the part `sourceRect` of the sheet drawn into a pixmap that fits `targetSize`,
    // for the layout switcher; with `rightPage` the layout is shown as a right page (the items
    // are mirrored for the call and restored afterwards, without undo step or report).
    QPixmap createLayoutPreviewPixmap(const QSizeF &targetSize, const QRectF &sourceRect, int productType,
                                      bool rightPage);

    QColor magneticGridColor() const;
    // The cells of the grid inside every page area (left and right margins exchanged on page 1),
    // row by row; with `includeAreas` the magnetic page areas follow. No cells for a page where
    // margins or gaps leave no room, or for counts or spans below 1.
    QList<QRectF> magneticGridCells(bool includeAreas, int columnSpan, int rowSpan) const;
    // A quarter of the first page area's width and height, rounded; unchanged without area.
    void maxMagneticMargins(int &width, int &height) const;
    // Emits magneticGridDefinitionChanged: the grid's definition or the part of the page it
    // covers changed.
    void invalidateMagneticGrid();
    // The lines one geometry change may snap to: nothing for an item in edit mode; with lines
    // (or without item graphics) the sheet's and the other content items' lines, with the grid
    // the grid cells; with item graphics the project's reference lines.
    void collectSnapLines(SnapContext &context) const;
    // The union of the items' unrotated rectangles; null for none.
    static QRectF itemsBoundingRect(const QList<Item *> &items);
    // What to add to the positions of pasted items whose bounding rectangle is `rect`, so that
    // they stay on the page and do not sit exactly on earlier copies.
    QPointF pasteOffset(const QRectF &rect) const;

    // The sheet's graphics with its layers' graphics as children.
    QGraphicsItem *createSheetGraphics(GraphicsScene *scene) override;

    // Test seam: called with the render scene and the sheet graphics just before a thumbnail or
    // a layout preview is rendered (any thread); an empty function removes it.
    static void setRenderHookForTesting(std::function<void(GraphicsScene *, SheetGraphics *)> hook);

    int sheetIndex() const;
    QRectF rect() const { return QRectF(QPointF(0, 0), mSize); }
    QList<QRectF> printPageRects() const;
    // The product kind of the project; 0 without project.
    int productType() const;
    Layer *backgroundLayer() const { return mBackgroundLayer; }
    Layer *contentLayer() const { return mContentLayer; }
    Layer *topLayer() const { return mTopLayer; }
    // A null layer is ignored; with undo active one step ("layer added").
    void insertLayer(int index, Layer *layer);
    void addLayer(Layer *layer);
    // Takes the layer out of the sheet (not deleted).
    void removeLayer(Layer *layer);
    // Every object of the sheet of exactly that class, depth first per layer (layers included);
    // an empty name takes all.
    QList<Item *> itemsOfClass(const QString &className) const;
    // Calls `visit` with every object of the sheet in the order of `itemsOfClass`, without
    // collecting them first.
    template <typename Visit> void forEachItem(Visit &&visit) const
    {
        std::vector<Item *> pending;
        for (auto layer = mLayers.crbegin(); layer != mLayers.crend(); ++layer) {
            if (*layer)
                pending.push_back(*layer);
        }
        while (!pending.empty()) {
            Item *item = pending.back();
            pending.pop_back();
            visit(item);
            const QList<Item *> children = item->items();
            for (auto child = children.crbegin(); child != children.crend(); ++child)
                pending.push_back(*child);
        }
    }
    bool hasPagePosition(DataTypes::BackgroundPosition position) const;
    BackgroundImageItem *backgroundImageItem(DataTypes::BackgroundPosition position) const;
    // White without an entry.
    QColor backgroundColor(DataTypes::BackgroundPosition position) const;
    QColor originalBackgroundColor(DataTypes::BackgroundPosition position) const;
    // One page part's colour: a whole-page colour clears the sides, a side's the whole page; with
    // `setMode` the colour mode follows.
    void setBackgroundColor(DataTypes::BackgroundPosition position, const QColor &color, bool setMode);
    void setOriginalBackgroundColor(DataTypes::BackgroundPosition position, const QColor &color);
    // Undoable ("backgroundColor changed"); reported without values.
    void setBackgroundColorMap(const BackgroundColorMap &colors);
    // Plain.
    void setOriginalBackgroundColorMap(const BackgroundColorMap &colors);
    // Stores one colour of a page part the sheet has, without an undo step (theme-pack designer
    // builds keep the colour a panel set beside its undoable change); reported without values.
    void setBackgroundColorWithoutUndo(DataTypes::BackgroundPosition position, const QColor &color);
    bool hasOwnProperty(quint64 flags) const;
    void setOwnProperty(quint64 flags, bool on);
    bool hasOwnBackgroundColor(DataTypes::BackgroundPosition position) const;
    void setBackgroundColorOwnFlags(DataTypes::BackgroundPosition position);
    void setBackgroundColorOwn(DataTypes::BackgroundPosition position, bool on);
    // The colour under the item's position; `hasBackgroundImage` tells whether a picture lies
    // there.
    QColor backgroundColorUnderItem(const Item *item, bool &hasBackgroundImage) const;
    void setBackgroundModeFor(BackgroundImageItem *item);
    // The round-robin placeholder names for empty image boxes.
    DummyImageList &dummyImageList() { return mDummyImageList; }
    void updateBackgroundItemVisibility();
    // Every background item takes its page part's rectangle; a photo it shows covers the rectangle
    // (aspect ratio kept) and is centred.
    void layoutBackgroundImageItems();
    // Registers the requested photo for the background item of the page part; the item, or null
    // (nothing registered) without project, item or image source.
    BackgroundImageItem *setBackgroundImage(const BackgroundImageRequest &request);
    // The sheet side of "Apply Background Style": colours, modes and the background photos of
    // `other`, whose images are registered into this sheet's project.
    void copyBackgroundFrom(const Sheet *other);
    void applyProjectDesignStyle(const ProjectDesignStyle *style, bool applyToItems);
    QString themepackSheetId(int elementType) const;
    void setThemepackSheetId(int elementType, const QString &id);
    // Undoable ("Themepack has changed"); with `parse` the ids named in the text are stored.
    void setThemepackSheetHash(const QString &text, bool parse);
    void setThemepackSheetHashProperty(const QString &text) { setThemepackSheetHash(text, true); }
    QHash<int, QString> themepackSheetIds() const { return mThemepackSheetIds; }
    // Plain.
    void setThemepackSheetIds(const QHash<int, QString> &ids) { mThemepackSheetIds = ids; }
    // Stores the layout name of a sheet of the layout theme pack and saves the pack; false (the old
    // name kept) when the sheet is in no layout theme pack or the save fails.
    bool setLayoutName(const QString &name);
    QString typeName() const;
    static QString typeName(int type);

    // ---- layouting (model/SheetLayouting.cpp). A layout side is a theme-pack element type: 2 and
    // 256 the left page, 4 and 512 the right page, every other value the whole sheet.

    // The sides of the sheet in order, by its type.
    QList<int> layoutElementTypes() const;
    // The only side, else the first side that holds the item; 8 when none does.
    int layoutElementTypeOfItem(const Item *item) const;
    // The page part whose layout side holds the item: LeftPage for side 2, RightPage for side 4,
    // FullPage for every other side (the cover halves 256 and 512 included).
    DataTypes::BackgroundPosition pagePositionOfItem(const Item *item) const;
    // The items of exactly that class (empty: all, layers included) whose rotated bounding box
    // overlaps the side's page horizontally by at least half its own width (whole millimetres).
    QList<Item *> itemsOnSide(int elementType, const QString &className) const;
    // The side's image boxes, then its text boxes, as placements with copies of their styles.
    ImagePlacementList imagePlacements(int elementType) const;
    // Dissolves the groups that hold items of the side, with undo suspended; a dissolved group is
    // deleted unless a group step holds it (the step deletes it then).
    void ungroupItemsOnSide(int elementType);
    // Dissolves the groups that hold any of the items, as `ungroupItemsOnSide` does.
    void dissolveGroupsOf(const QList<Item *> &items);
    // Lays out one side with the given new placements followed by what lies there; true without
    // change when there is nothing to place, false when no applier or no layout serves.
    bool applyAutoLayout(int elementType, ImagePlacementList placements);
    // Every side with no new placements; stops at the first false.
    bool applyAutoLayout();
    // The background photo of the page part (its image, scale, position, size and alpha) on the
    // same page part of `other`, registered into its project; false when nothing was set.
    bool copyBackgroundImageTo(DataTypes::BackgroundPosition position, Sheet *other) const;
    // Applies a template sheet to one side; false when no applier serves.
    bool applyLayout(Sheet *templateSheet, int elementType, bool keepItemStyles, bool useTemplateColors);
    // An applier for the master theme pack of the project's product, owned by the caller; null
    // (with a log line) when there is none.
    ThemePackSheetApplier *createSheetApplier() const;
    // The layout buttons the editor offers on the sheet: 0 to 2 change the layout of the left
    // page, the sheet, the right page; 3 to 5 lay them out automatically. Empty without product.
    QList<int> layoutButtonCodes() const;
    // The display name of a template sheet in the layout lists; empty outside theme packs.
    QString layoutName() const;
    // Removes the items through their layers and lays the page out again when an image or text
    // box was among them.
    void removeItemsWithAutoLayout(const QList<Item *> &items);
    // Recolours the pages whose original colours the preset names, then every item; remembers
    // the preset without undo step.
    void applyPresetBackgroundColors(const ThemePackPreset *preset);
    // Moves the rectangle to the first block of 2 x 2 grid cells (without grid: to a twelfth of
    // the sheet's width and height) that no visible, movable item of the content layer overlaps;
    // false, leaving it unchanged, when every place is taken.
    bool findFreeItemRect(QRectF &rect) const;

    // The project's pagination when the sheet shows page numbers (left, right; -1 for none), else
    // null.
    Pagination *pageNumbers(int &left, int &right) const;
    QRectF pageBarcodeRect() const;
    bool showsFirstPageHint() const;
    QString debugDescription() const;
    void dumpXml();
    void dumpBackgroundColors() const;

    // The sheet's graphics are made with the sheet graphics; the layers connect themselves.
    void connectToRoot() override;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;
    bool initFromNodeNamedChild(const QString &tagName, const QDomElement &child, SaveMode mode) override;
    bool appendInitFromNodeStorableChild(Storable *child) override;

    static constexpr quint64 OverrideBackgroundColorFullPage = 0x10000000000ULL;
    static constexpr quint64 OverrideBackgroundColorLeftPage = 0x20000000000ULL;
    static constexpr quint64 OverrideBackgroundColorRightPage = 0x40000000000ULL;

signals:
    void magneticGridDefinitionChanged();

public slots:
    virtual void onPropertyDidChange(PropertyObserver *observer, PropertyKeyType key,
                                     const QVariant &oldValue, const QVariant &newValue);
    virtual void onLongRunningProcessFinished();

public:
    static constexpr PropertyKeyType modePropertyKey() { return PropertyKey::mode; }
    static constexpr PropertyKeyType backgroundColorModePropertyKey()
    {
        return PropertyKey::backgroundColorMode;
    }
    static constexpr PropertyKeyType typePropertyKey() { return PropertyKey::type; }
    static constexpr PropertyKeyType projectPropertyKey() { return PropertyKey::project; }
    static constexpr PropertyKeyType layersPropertyKey() { return PropertyKey::layers; }
    static constexpr PropertyKeyType sizePropertyKey() { return PropertyKey::size; }
    static constexpr PropertyKeyType cropBoxPropertyKey() { return PropertyKey::cropBox; }
    static constexpr PropertyKeyType sheetIdPropertyKey() { return PropertyKey::sheetId; }
    static constexpr PropertyKeyType rightPaginationVisiblePropertyKey()
    {
        return PropertyKey::rightPaginationVisible;
    }
    static constexpr PropertyKeyType leftPaginationVisiblePropertyKey()
    {
        return PropertyKey::leftPaginationVisible;
    }
    static constexpr PropertyKeyType leftPaginationColorPropertyKey()
    {
        return PropertyKey::leftPaginationColor;
    }
    static constexpr PropertyKeyType rightPaginationColorPropertyKey()
    {
        return PropertyKey::rightPaginationColor;
    }
    static constexpr PropertyKeyType usedThemePackPresetPropertyKey()
    {
        return PropertyKey::usedThemePackPreset;
    }
    static constexpr PropertyKeyType themepackSheetHashPropertyKey()
    {
        return PropertyKey::themepackSheetHash;
    }
    static constexpr PropertyKeyType useOwnPropertyPropertyKey() { return PropertyKey::useOwnProperty; }
    static constexpr PropertyKeyType backgroundColorPropertyKey() { return PropertyKey::backgroundColor; }
    static constexpr PropertyKeyType originalBackgroundColorPropertyKey()
    {
        return PropertyKey::originalBackgroundColor;
    }

protected:
    // Graphics of class G for the scene with the layers' graphics under them.
    template <class G> QGraphicsItem *makeSheetGraphics(GraphicsScene *scene)
    {
        auto *created = new G(this, scene);
        adoptLayerGraphics(created, scene);
        return created;
    }
    void adoptLayerGraphics(QGraphicsItem *sheetGraphics, GraphicsScene *scene);

    int mMode = 0;
    int mBackgroundColorMode = 0;
    int mType = 0;
    QList<Layer *> mLayers;
    QSizeF mSize;
    QRectF mCropBox;
    QString mSheetId;
    bool mRightPaginationVisible = false;
    bool mLeftPaginationVisible = false;
    QColor mLeftPaginationColor;
    QColor mRightPaginationColor;
    QString mUsedThemePackPreset;
    QString mThemepackSheetHash;
    quint64 mUseOwnProperty = 0;
    // Guarded: a standard layer taken out by an undo step may be deleted with it.
    QPointer<Layer> mBackgroundLayer;
    QPointer<Layer> mContentLayer;
    QPointer<Layer> mTopLayer;
    // What the sheet listens to, so that a new project replaces the connections.
    RootListening mRootListening;
    QPointer<QObject> mConnectedProject;
    // Point into the background layer, which owns the items.
    QMap<DataTypes::BackgroundPosition, BackgroundImageItem *> mBackgroundImageItems;
    BackgroundColorMap mBackgroundColor;
    BackgroundColorMap mOriginalBackgroundColor;
    DummyImageList mDummyImageList;
    // Theme-pack sheet id per theme-pack element type.
    QHash<int, QString> mThemepackSheetIds;
};
