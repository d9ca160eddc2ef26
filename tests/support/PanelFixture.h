// The fixture of the side-bar panel tests: a project of a catalogue product saved as a real
// project file in the test's temporary folder, opened in an editor page (drawing view and scene)
// shown offscreen. It adds boxes and reference lines, selects objects in the page overview
// (mode 0) or on one sheet (mode 1) and builds the `EditorSelectionState` a Details side bar
// would hand its panels; it registers photos from generated JPEGs and reads the undo history
// since a mark.
#pragma once

#include "gui/EditorSelectionState.h"
#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <limits>
#include <memory>

class DrawingProjectWidget;
class DrawingView;
class GraphicsScene;
class ImageItem;
class Product;
class ProductGroup;
class QDomElement;
class QUndoStack;
class ReferenceLine;

namespace velmora::test {

struct PanelSetup
{
    // The catalogue product (its id).
    QString productId = QStringLiteral("Poster_A3");
    // The product's minimum print resolution; not a number keeps the catalogue's value.
    double minImageResolution = std::numeric_limits<double>::quiet_NaN();
    // The editor page's size.
    QSize editorSize = QSize(1100, 760);
    // The pages of the project's initial sheets; -1 keeps the product's default count.
    int pageCount = -1;
    // Options of the product replaced: by option tag, the XML elements that stand in place of
    // the catalogue's elements of that tag (an empty text removes them).
    QMap<QString, QString> attributeElements;
    // When not empty, the product is read from this catalogue XML (tests/model/ProductFixture.h
    // writes it) instead of the catalogue, and gets a product group of its own.
    QString productXml;
};

class PanelFixture
{
public:
    explicit PanelFixture(const PanelSetup &setup = PanelSetup());
    ~PanelFixture();
    PanelFixture(const PanelFixture &) = delete;
    PanelFixture &operator=(const PanelFixture &) = delete;

    // False (with the reason in `error`) when the project or its editor could not be made.
    bool isValid() const { return mError.isEmpty(); }
    QString error() const { return mError; }

    Project *project() const { return mProject.get(); }
    const Product *product() const;
    DrawingProjectWidget *editor() const { return mEditor.get(); }
    GraphicsScene *scene() const;
    DrawingView *view() const;
    Sheet *sheet(int index = 0) const;
    // The project file.
    QString filePath() const { return mFilePath; }
    QString folder() const { return mDir.path(); }

    // Adds a box of the class to a sheet's content layer, outside the undo history.
    template <class T> T *addBox(const QRectF &rect, int sheetIndex = 0)
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        insertBox(item, sheetIndex);
        return item;
    }
    // A reference line of the sheet type, owned by the project.
    ReferenceLine *addReferenceLine(int sheetType, double pos, bool horizontal);

    // Mode 1 with the sheet current; mode 0.
    void showSheet(int index = 0);
    void showOverview();
    // Mode 1: selects exactly the graphics of the items (of the current sheet).
    void selectItems(const QList<Item *> &items);
    // Mode 0: selects exactly the overview tiles of the sheets.
    void selectSheets(const QList<int> &indexes);
    // The editor's state now; `extraObjects` are appended to the selected objects (reference lines,
    // whose guides select themselves in the scene).
    EditorSelectionState selectionState(const QList<QObject *> &extraObjects = {}) const;

    // A grey JPEG of the pixel size in the fixture's folder; its path, empty on failure.
    QString writePhoto(const QSize &pixels);
    // Registers such a photo into the box (one "Image assigned" step); false on failure.
    bool assignPhoto(ImageItem *box, const QSize &pixels);

    // The undo history: a mark, the steps done since (undone ones do not count), their texts.
    QUndoStack *undoStack() const;
    void markUndo();
    int stepsSinceMark() const;
    QStringList stepTextsSinceMark() const;
    // Undoes the last step.
    void undo();

private:
    void insertBox(Item *item, int sheetIndex);
    bool makeProduct(const PanelSetup &setup);
    bool replaceAttributeElements(QDomElement &root, const QMap<QString, QString> &elements);

    QTemporaryDir mDir;
    QString mError;
    QString mFilePath;
    std::unique_ptr<Product> mOwnProduct;
    std::unique_ptr<ProductGroup> mOwnGroup;
    Product *mProduct = nullptr;
    std::unique_ptr<Project> mProject;
    std::unique_ptr<DrawingProjectWidget> mEditor;
    int mMark = 0;
    int mPhotoCount = 0;
};

} // namespace velmora::test
