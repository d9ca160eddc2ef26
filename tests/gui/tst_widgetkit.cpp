// The widget kit as constructed: bases, parents and window flags, the state of the SVG content,
// and the plain setters that neither emit nor repaint.
#include "TestMain.h"

#include "gui/AlignmentToolButton.h"
#include "gui/AnimationContentLabel.h"
#include "gui/BoldLabel.h"
#include "gui/CheckBox.h"
#include "gui/ClickLabel.h"
#include "gui/CloseLabel.h"
#include "gui/ColorMagnifier.h"
#include "gui/DescriptionLabel.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/FavoriteCheckBox.h"
#include "gui/FlatImageButton.h"
#include "gui/HeadLineLabel.h"
#include "gui/HighlightButton.h"
#include "gui/ListWidgetDescriptionLabel.h"
#include "gui/ListWidgetHeadlineLabel.h"
#include "gui/Menu.h"
#include "gui/PixmapDelegate.h"
#include "gui/ProjectLabel.h"
#include "gui/QuantitySpinBox.h"
#include "gui/SecondaryButton.h"
#include "gui/Slider.h"
#include "gui/SpinBox.h"
#include "gui/StyleAbleWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/ThumbnailLabel.h"
#include "gui/TransparentWidget.h"
#include "gui/VisibleCheckBox.h"
#include "gui/WidgetStyles.h"

#include <QSignalSpy>
#include <QStyle>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

using Make = std::function<QWidget *(QWidget *parent)>;
using SvgOf = std::function<AbstractSvgContentWidget *(QWidget *widget)>;

// Makes the widget under a parent; for the classes that also take window flags, makeTool passes
// Qt::Tool.
struct WidgetRow
{
    // It doubles as the data row's tag, which construction() compares with the meta-object's class
    // name, so it must match the class exactly.
    const char *className;
    const char *directBase;
    Make make;
    // Left empty for the classes that are built here from a parent alone; flagsPassedOn_data()
    // tests it as a bool and gives those no row.
    Make makeTool;
};

// T needs a constructor that can be called with just a QWidget pointer. The parent owns the new
// widget, so the tests never delete what a Make returns.
template <typename T> Make withParent()
{
    return [](QWidget *parent) -> QWidget * { return new T(parent); };
}

template <typename T> Make withTool()
{
    return [](QWidget *parent) -> QWidget * { return new T(parent, Qt::Tool); };
}

// Each directBase is one step up the chain, not any ancestor: VisibleCheckBox names CheckBox, and
// CheckBox in turn names QCheckBox. A class put in between two of these, or one that loses its
// Q_OBJECT, changes what the meta-object reports and fails its row.
QList<WidgetRow> widgetRows()
{
    return {
        {"StyleAbleWidget", "QWidget", withParent<StyleAbleWidget>(), withTool<StyleAbleWidget>()},
        {"TransparentWidget", "StyleAbleWidget", withParent<TransparentWidget>(), Make()},
        {"EmptyHelpWidget", "StyleAbleWidget", withParent<EmptyHelpWidget>(), Make()},
        {"AnimationContentLabel", "EmptyHelpWidget", withParent<AnimationContentLabel>(), Make()},
        {"BoldLabel", "QLabel", withParent<BoldLabel>(), withTool<BoldLabel>()},
        {"ClickLabel", "QLabel", withParent<ClickLabel>(), withTool<ClickLabel>()},
        {"CloseLabel", "QLabel", withParent<CloseLabel>(), withTool<CloseLabel>()},
        {"DescriptionLabel", "QLabel", withParent<DescriptionLabel>(), withTool<DescriptionLabel>()},
        {"ListWidgetDescriptionLabel", "QLabel", withParent<ListWidgetDescriptionLabel>(),
         withTool<ListWidgetDescriptionLabel>()},
        {"ListWidgetHeadlineLabel", "QLabel", withParent<ListWidgetHeadlineLabel>(),
         withTool<ListWidgetHeadlineLabel>()},
        {"ProjectLabel", "QLabel", withParent<ProjectLabel>(), withTool<ProjectLabel>()},
        {"HeadLineLabel", "QLabel", withParent<HeadLineLabel>(), withTool<HeadLineLabel>()},
        {"ColorMagnifier", "QLabel", withParent<ColorMagnifier>(), Make()},
        {"ThumbnailLabel", "QLabel", withParent<ThumbnailLabel>(), Make()},
        {"Menu", "QMenu", withParent<Menu>(), Make()},
        {"FavoriteCheckBox", "QCheckBox", withParent<FavoriteCheckBox>(), Make()},
        {"CheckBox", "QCheckBox", withParent<CheckBox>(), Make()},
        {"VisibleCheckBox", "CheckBox", withParent<VisibleCheckBox>(), Make()},
        {"SpinBox", "QSpinBox", withParent<SpinBox>(), Make()},
        {"QuantitySpinBox", "SpinBox", withParent<QuantitySpinBox>(), Make()},
        {"FlatImageButton", "QPushButton", withParent<FlatImageButton>(), Make()},
        {"SvgImageButton", "FlatImageButton", withParent<SvgImageButton>(), Make()},
        {"AlignmentToolButton", "SvgImageButton", withParent<AlignmentToolButton>(), Make()},
        {"HighlightButton", "SvgImageButton", withParent<HighlightButton>(), Make()},
        {"SecondaryButton", "SvgImageButton", withParent<SecondaryButton>(), Make()},
        {"Slider", "QSlider", withParent<Slider>(), Make()},
    };
}

// The SVG widgets, reached through their mix-in.
QList<std::pair<const char *, Make>> svgRows()
{
    // Slider is listed twice because it has two constructors, and both must leave the SVG content
    // in the same starting state.
    return {{"SvgImageButton", withParent<SvgImageButton>()},
            {"AlignmentToolButton", withParent<AlignmentToolButton>()},
            {"HighlightButton", withParent<HighlightButton>()},
            {"SecondaryButton", withParent<SecondaryButton>()},
            {"CheckBox", withParent<CheckBox>()},
            {"VisibleCheckBox", withParent<VisibleCheckBox>()},
            {"Slider", withParent<Slider>()},
            {"Slider horizontal",
             [](QWidget *parent) -> QWidget * { return new Slider(Qt::Horizontal, parent); }}};
}

// The picture a widget of the row loads at construction; none for the others.
QString initialPicture(const char *row)
{
    // The names are compared by content with qstrcmp(), since == on two char pointers would
    // compare addresses.
    return qstrcmp(row, "CheckBox") == 0 || qstrcmp(row, "VisibleCheckBox") == 0
               ? QStringLiteral(":/images/ic_check_box_outline_blank_white_24px.svg")
               : QString();
}

AbstractSvgContentWidget *svgOf(QWidget *widget)
{
    // The mix-in is not a base of QWidget, so this is a cast across the class hierarchy that needs
    // the run-time type. It gives null for a widget without the mix-in, which svgContentReset()
    // checks before using the result.
    return dynamic_cast<AbstractSvgContentWidget *>(widget);
}

// Counts the repaint requests and paints a widget receives.
class RepaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Both the posted requests and the paint itself are counted, so a repaint shows up
        // whichever way it reaches the widget.
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest ||
            event->type() == QEvent::UpdateLater)
            ++count;
        // False passes the event on, so the widget under test still handles it and paints as
        // usual.
        return false;
    }
};

// A spy on every signal of the object.
std::vector<std::unique_ptr<QSignalSpy>> spyOnAllSignals(QObject *object)
{
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers
    // to be able to grow.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject *meta = object->metaObject();
    // Counting from 0 and not from methodOffset() takes in the inherited signals too, such as
    // windowTitleChanged of QWidget.
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() == QMetaMethod::Signal && method.access() == QMetaMethod::Public)
            spies.push_back(std::make_unique<QSignalSpy>(object, method));
    }
    return spies;
}

} // namespace

// This lets a Make travel through the test data as a QVariant. The macro has to stand outside any
// namespace, and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(Make)

class TestWidgetKit : public QObject
{
    Q_OBJECT
private slots:
    void construction_data();
    void construction();
    void flagsPassedOn_data();
    void flagsPassedOn();
    void ownState();
    void menuStyle();
    void svgContentReset_data();
    void svgContentReset();
    void plainSetterNeitherEmitsNorRepaints_data();
    void plainSetterNeitherEmitsNorRepaints();
    void svgFileLoading();
    void pixmapDelegateWithoutParent();
};

void TestWidgetKit::construction_data()
{
    QTest::addColumn<QString>("directBase");
    QTest::addColumn<Make>("make");
    for (const WidgetRow &row : widgetRows())
        QTest::newRow(row.className) << row.directBase << row.make;
}

void TestWidgetKit::construction()
{
    QFETCH(QString, directBase);
    QFETCH(Make, make);

    QWidget parent;
    QWidget *widget = make(&parent);
    // The tag of the current row is the expected class name, so the data needs no column for it.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()),
             QString::fromLatin1(QTest::currentDataTag()));
    QCOMPARE(QString::fromLatin1(widget->metaObject()->superClass()->className()), directBase);
    QCOMPARE(widget->parentWidget(), &parent);
    // Constructed without window flags: a plain child widget (a menu is a popup by nature).
    if (!widget->inherits("QMenu"))
        QCOMPARE(widget->windowType(), Qt::Widget);
}

void TestWidgetKit::flagsPassedOn_data()
{
    QTest::addColumn<Make>("make");
    for (const WidgetRow &row : widgetRows()) {
        // An empty std::function counts as false; calling it would throw, so the row is left out.
        if (row.makeTool)
            QTest::newRow(row.className) << row.makeTool;
    }
}

void TestWidgetKit::flagsPassedOn()
{
    QFETCH(Make, make);
    QWidget parent;
    // Qt::Tool turns the child into a window of its own even though it has a parent. windowType()
    // masks off the hint flags, so only the type is compared.
    QCOMPARE(make(&parent)->windowType(), Qt::Tool);
}

void TestWidgetKit::ownState()
{
    QWidget parent;
    QCOMPARE((new HeadLineLabel(&parent))->objectName(), QStringLiteral("headLineLabel"));
    // The counterpart of the line above: a label that sets no object name keeps the empty one.
    QVERIFY(!(new BoldLabel(&parent))->objectName().size());
    QVERIFY((new ThumbnailLabel(&parent))->acceptDrops());
    // A bare QLabel serves as the control, which shows that accepting drops comes from
    // ThumbnailLabel and not from its base.
    QVERIFY(!(new QLabel(&parent))->acceptDrops());
    QVERIFY((new ColorMagnifier(&parent))->magnifiedPixmap().isNull());
    QVERIFY((new EmptyHelpWidget(&parent))->pixmap().isNull());
    QVERIFY((new AnimationContentLabel(&parent))->property("pixmap").value<QPixmap>().isNull());
    auto *slider = new Slider(&parent);
    // An unset groove colour is an invalid QColor, unlike the SVG colours, which start as a valid,
    // fully transparent one (see svgContentReset).
    QVERIFY(!slider->grooveColor().isValid());
    QVERIFY(!slider->grooveColorDisabled().isValid());
    QCOMPARE((new Slider(Qt::Horizontal, &parent))->orientation(), Qt::Horizontal);
}

void TestWidgetKit::menuStyle()
{
    QWidget plain;
    applyWindowsStyle(&plain);
    // The null call has no result to check; it passes by returning.
    applyWindowsStyle(nullptr);
    // A widget without a style of its own reports the application's, so a different object here
    // proves that one was set on the widget.
    QVERIFY(plain.style() != QApplication::style());
    QCOMPARE(plain.style()->name().toLower(), QStringLiteral("windows"));

    Menu menu;
    Menu titled(QStringLiteral("Edit"));
    QCOMPARE(titled.title(), QStringLiteral("Edit"));
    // The style that the style function sets, one object for every widget.
    QCOMPARE(menu.style(), plain.style());
    QCOMPARE(titled.style(), plain.style());
    // QWidget::setStyle() does not take ownership, so the shared style needs another owner. As a
    // child of the application object it outlives any single widget that uses it.
    QCOMPARE(menu.style()->parent(), qApp);
}

void TestWidgetKit::svgContentReset_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QString>("picture");
    for (const auto &[name, make] : svgRows())
        QTest::newRow(name) << make << initialPicture(name);
}

void TestWidgetKit::svgContentReset()
{
    QFETCH(Make, make);
    QFETCH(QString, picture);
    QWidget parent;
    AbstractSvgContentWidget *svg = svgOf(make(&parent));
    QVERIFY(svg);
    // Transparent is a valid colour with alpha 0 and does not equal a default QColor, so a member
    // that was left unset would fail these comparisons.
    const QColor transparent(Qt::transparent);
    QCOMPARE(svg->svgHoverColor(), transparent);
    QCOMPARE(svg->svgFillColor(), transparent);
    QCOMPARE(svg->svgDisabledColor(), transparent);
    QCOMPARE(svg->padding(), 0.0);
    QCOMPARE(svg->rotation(), 0.0);
    QCOMPARE(svg->filePath(), picture);
    // There are two starting states: with no file path there is neither a renderer nor a document,
    // and with one both must already be loaded.
    if (picture.isEmpty()) {
        QVERIFY(!svg->svgRenderer());
        QVERIFY(svg->svgDocument().isNull());
    } else {
        // Check boxes load their unchecked picture.
        QVERIFY(svg->svgRenderer() && svg->svgRenderer()->isValid());
        QCOMPARE(svg->svgDocument().documentElement().tagName(), QStringLiteral("svg"));
    }
}

// The eight rows of svgRows() give four properties each, 32 in all; the six written out below
// bring the total to 38. Every value differs from the one the widget starts with (red against
// transparent or invalid, 90 and 5 against 0, a filled pixmap against a null one), so a setter
// that drops its value is noticed.
void TestWidgetKit::plainSetterNeitherEmitsNorRepaints_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");

    const QVariant colour = QVariant::fromValue(QColor(Qt::red));
    for (const auto &[name, make] : svgRows()) {
        for (const char *property : {"svgHoverColor", "svgFillColor", "svgDisabledColor"})
            QTest::addRow("%s %s", name, property) << make << QByteArray(property) << colour;
        QTest::addRow("%s rotation", name) << make << QByteArray("rotation") << QVariant(90.0);
    }
    QTest::newRow("SvgImageButton padding")
        << withParent<SvgImageButton>() << QByteArray("padding") << QVariant(5.0);
    QTest::newRow("HighlightButton padding")
        << withParent<HighlightButton>() << QByteArray("padding") << QVariant(5.0);
    QTest::newRow("Slider grooveColor") << withParent<Slider>() << QByteArray("grooveColor") << colour;
    QTest::newRow("Slider grooveColorDisabled")
        << withParent<Slider>() << QByteArray("grooveColorDisabled") << colour;
    QPixmap pixmap(8, 8);
    pixmap.fill(Qt::blue);
    QTest::newRow("EmptyHelpWidget pixmap")
        << withParent<EmptyHelpWidget>() << QByteArray("pixmap") << QVariant::fromValue(pixmap);
    QTest::newRow("AnimationContentLabel pixmap")
        << withParent<AnimationContentLabel>() << QByteArray("pixmap") << QVariant::fromValue(pixmap);
}

void TestWidgetKit::plainSetterNeitherEmitsNorRepaints()
{
    QFETCH(Make, make);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);

    QWidget window;
    window.resize(200, 100);
    QWidget *widget = make(&window);
    widget->resize(100, 40);
    window.show();
    // Showing the window causes paints of its own. They must be over before the counter is
    // installed, or they would be taken for the setter's; the short wait after this lets late ones
    // through.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(20);

    // Declared after the window, the counter is destroyed before it, and a destroyed QObject drops
    // out as an event filter by itself.
    RepaintCounter counter;
    widget->installEventFilter(&counter);
    const auto spies = spyOnAllSignals(widget);
    // Without this check an empty list would let the loop over the spies pass with nothing tested.
    QVERIFY(!spies.empty());

    // setProperty() returns true only for a property declared with Q_PROPERTY that takes the
    // value. A misspelt name would make a dynamic property and return false.
    QVERIFY(widget->setProperty(property.constData(), value));
    // update() merely posts a request, so the event loop has to run before a count of zero means
    // anything.
    QCoreApplication::processEvents();
    QTest::qWait(20);
    const QVariant stored = widget->property(property.constData());
    // QPixmap has no equality operator. Equal cache keys show that the property returns the very
    // pixmap it was given and not a redrawn or scaled one.
    if (value.metaType() == QMetaType::fromType<QPixmap>())
        QCOMPARE(stored.value<QPixmap>().cacheKey(), value.value<QPixmap>().cacheKey());
    else
        QCOMPARE(stored, value);
    QCOMPARE(counter.count, 0);
    for (const auto &spy : spies)
        QVERIFY2(spy->isEmpty(), spy->signal().constData());

    // The counter does see a repaint that is asked for.
    widget->update();
    // This guards the zero above: had the filter not been installed, or had it looked for the
    // wrong events, that check would pass for nothing.
    QTRY_VERIFY(counter.count > 0);
}

void TestWidgetKit::svgFileLoading()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("icon.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" fill=\"#ffffff\">"
               "<rect width=\"24\" height=\"12\"/></svg>");
    // Closing flushes the text to disk, so the button reads a complete file.
    file.close();

    QWidget parent;
    auto *button = new SvgImageButton(&parent);
    // The first load goes through the property system, as a style sheet or a form would do it; the
    // later one calls setFilePath() directly.
    button->setProperty("filePath", path);
    QCOMPARE(button->filePath(), path);
    QVERIFY(button->svgRenderer());
    QVERIFY(button->svgRenderer()->isValid());
    QCOMPARE(button->svgDocument().documentElement().tagName(), QStringLiteral("svg"));

    // A path that does not open gives an empty document and a renderer that draws nothing.
    QPointer<QSvgRenderer> previous = button->svgRenderer();
    // The QPointer turns null by itself when the old renderer is destroyed, which is what the wait
    // further down watches for. A plain pointer would be left dangling.
    button->setFilePath(dir.filePath(QStringLiteral("missing.svg")));
    QVERIFY(button->svgDocument().documentElement().isNull());
    QVERIFY(button->svgRenderer());
    // After a failed load the renderer exists but is not valid, so a check for null alone does not
    // tell whether there is a picture to draw.
    QVERIFY(!button->svgRenderer()->isValid());
    QVERIFY(button->svgRenderer() != previous);
    // The replaced renderer is released once the event loop runs.
    QTRY_VERIFY(!previous);

    // A reset forgets the loaded content.
    button->resetSvgContent();
    QVERIFY(!button->svgRenderer());
    QVERIFY(button->svgDocument().isNull());
    // With a null receiver this carries out every pending deleteLater() of the thread at once, so
    // no deferred deletion is left over when the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestWidgetKit::pixmapDelegateWithoutParent()
{
    PixmapDelegate delegate;
    QVERIFY(!delegate.parent());
    // QItemDelegate and QStyledItemDelegate are siblings under QAbstractItemDelegate, so changing
    // the base would break code that relies on the virtual methods of QItemDelegate.
    QCOMPARE(delegate.metaObject()->superClass()->className(), "QItemDelegate");
}

VELMORA_TEST_MAIN(TestWidgetKit)
#include "tst_widgetkit.moc"
