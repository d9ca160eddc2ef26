// The editor of the editor-interaction tests: a project of a product written by the model tests'
// product fixture, with sheets of a chosen type and size and named boxes, opened in a drawing
// view (the editor scene) in a fixed-size offscreen window. It switches display modes, pins the
// current sheet at a known place and zoom, and sends synthetic input: mouse presses, moves and
// drags and keys through the view, and scene drag-and-drop events (position, MIME data,
// modifiers and actions) straight to the scene with `QCoreApplication::sendEvent`, as the view
// would hand them on.
#pragma once

#include "model/Item.h"
#include "model/Layer.h"
#include "model/Project.h"
#include "model/Sheet.h"

#include <QHash>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTest>

#include <functional>
#include <memory>

class DrawingProjectWidget;
class DrawingView;
class GraphicsScene;
class ItemGraphics;
class Product;
class QMimeData;
class SheetOrbit;

namespace velmora::test {

struct EditorSetup
{
    // The product's kind (the catalogue's type list, 1 a photo book) and its page size.
    int productKind = 1;
    QSizeF productPageSize = QSizeF(211, 156);
    // The product's page count limits and page step (the product fixture's 16, 400 and 2 by default).
    int productPageMin = 16;
    int productPageMax = 400;
    int productPageStep = 2;
    // The product's theme-pack key (none when empty).
    QString productThemePackKey;
    // The project's sheets: their type (`Sheet::SheetType`), size and crop box (null: the whole
    // sheet). The first is the current sheet.
    int sheetType = Sheet::Poster;
    QSizeF sheetSize = QSizeF(400, 300);
    QRectF cropBox;
    int sheetCount = 1;
    // Makes and initialises each sheet in place of a plain `Sheet` of the type, size and crop box
    // above, for sheet classes of their own (double pages, covers).
    std::function<Sheet *()> makeSheet;
    // When positive, the sheets are instead the product's own for that page count (a book: cover,
    // first page, double pages, last page).
    int productPages = 0;
    // A project file, so that the project has an image manager (photos can be registered).
    bool withFile = true;
    // The window's fixed size.
    QSize viewSize = QSize(800, 600);
    // The view is that of an editor page, which the controller takes as its active editor while
    // the fixture lives: for drops and commands that act through the edit command handler.
    bool projectPage = false;
};

class EditorFixture
{
public:
    explicit EditorFixture(const EditorSetup &setup = EditorSetup());
    ~EditorFixture();
    EditorFixture(const EditorFixture &) = delete;
    EditorFixture &operator=(const EditorFixture &) = delete;

    // False (with the reason in `error`) when the project file could not be made.
    bool isValid() const { return mError.isEmpty(); }
    QString error() const { return mError; }

    Sheet *sheet(int index = 0) const;

    // Adds a box of the class to a sheet's content layer under a name, outside the undo history.
    template <class T>
    T *addBox(const QString &name, const QRectF &rect, int sheetIndex = 0, bool locked = false)
    {
        auto *item = new T;
        item->initialize(rect.topLeft(), rect.size());
        item->setGeometryLock(locked);
        insertBox(name, item, sheetIndex);
        return item;
    }
    // The box of that name; null once it is gone.
    Item *box(const QString &name) const;
    // The editor graphics of a box (or of the named box), null without.
    ItemGraphics *graphicsOf(const Item *item) const;
    ItemGraphics *graphicsOf(const QString &name) const;

    // Shows the window at its fixed size and waits until it is exposed.
    bool show();
    // Switches the scene's display mode (0 overview, 1 single sheet, 2 effects) and lays it out.
    void setDisplayMode(int mode);
    // Places the current sheet's orbit at the scene's origin at `scale` view pixels per sheet
    // millimetre and scrolls the view so that the scene point `topLeft` is at the viewport's
    // top-left corner (single-sheet mode; a later layout fits the sheet again).
    void pinCurrentSheet(double scale = 1.0, const QPointF &topLeft = QPointF(-20, -20));
    SheetOrbit *currentOrbit() const;

    // Positions: a scene point in viewport pixels, and a point of an item (its own millimetres) in
    // the scene.
    QPoint viewPoint(const QPointF &scenePoint) const;
    QPointF scenePointOf(const Item *item, const QPointF &itemPoint) const;

    // Mouse input on the viewport at scene points.
    void press(const QPointF &scenePoint, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void release(const QPointF &scenePoint, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // A move with the buttons still held; the modifiers as given.
    void move(const QPointF &scenePoint, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void click(const QPointF &scenePoint, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void doubleClick(const QPointF &scenePoint, Qt::MouseButton button = Qt::LeftButton,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Press at `from`, `steps` moves along the line, release at `to`.
    void drag(const QPointF &from, const QPointF &to, int steps = 5, Qt::MouseButton button = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Keys to the view.
    void keyClick(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void keyPress(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void keyRelease(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // One scene drag-and-drop event (`QEvent::GraphicsSceneDragEnter`, `...DragMove`,
    // `...DragLeave`, `...Drop`) at a scene point; the MIME data stays the caller's.
    struct DropAnswer
    {
        bool accepted = false;
        Qt::DropAction dropAction = Qt::IgnoreAction;
    };
    struct DragInput
    {
        const QMimeData *mimeData = nullptr;
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        Qt::DropActions possibleActions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
        Qt::DropAction proposedAction = Qt::CopyAction;
        Qt::MouseButtons buttons = Qt::LeftButton;
    };
    DropAnswer sendDragDropEvent(QEvent::Type type, const QPointF &scenePoint, const DragInput &input);
    // A drag coming in: the enter and the move that follows it at once, as the view sends them
    // (the scene offers a drag to its items in the move); the move's answer.
    DropAnswer dragEnter(const QPointF &scenePoint, const DragInput &input);
    DropAnswer dragMove(const QPointF &scenePoint, const DragInput &input);
    DropAnswer dragLeave(const DragInput &input);
    DropAnswer drop(const QPointF &scenePoint, const DragInput &input);

    std::unique_ptr<Product> product;
    Project project;
    std::unique_ptr<DrawingView> view;
    GraphicsScene *scene = nullptr;
    // The editor page that holds the view (`EditorSetup::projectPage`); null without.
    std::unique_ptr<DrawingProjectWidget> page;

private:
    void insertBox(const QString &name, Item *item, int sheetIndex);

    QString mError;
    QSize mViewSize;
    QHash<QString, QPointer<Item>> mBoxes;
};

} // namespace velmora::test
