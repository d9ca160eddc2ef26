// The small display widgets of the kit (picture areas, the pulsing placeholder, picture labels,
// the warning, the print-preview ribbon, the quantity box, the widget list) and the look of a
// representative panel under both application styles.
#include "TestMain.h"

#include "ReferenceImage.h"

#include "core/UserDefault.h"
#include "gui/AnimationContentLabel.h"
#include "gui/AnimationLabel.h"
#include "gui/ApplicationStyleLoader.h"
#include "gui/CheckBox.h"
#include "gui/ComboBox.h"
#include "gui/ContainerWidget.h"
#include "gui/DocumentManager.h"
#include "gui/EmptyHelpWidget.h"
#include "gui/ErrorWidget.h"
#include "gui/HighlightButton.h"
#include "gui/ListWidget.h"
#include "gui/PixmapLabel.h"
#include "gui/PreviewIndicator.h"
#include "gui/QuantitySpinBox.h"
#include "gui/SecondaryButton.h"
#include "gui/WidgetStyles.h"
#include "util/AnimationTiming.h"
#include "util/BuiltInFonts.h"

#include <QBitmap>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

// Rendering works without showing the widget. The flags leave out DrawWindowBackground, so a pixel
// that neither the widget nor a child paints keeps alpha 0 from the fill. The tests below rely on
// this when they take alpha 0 to mean "nothing drawn here".
QImage rendered(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

QPixmap solidPixmap(const QSize &size, const QColor &color)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// Compares channel by channel, alpha included, with the tolerance itself still accepted: for 0xE4
// (228) the default lets 222 to 234 pass. Meant for blended colours, where rounding may shift a
// channel; flat fills are compared exactly with QCOMPARE.
bool near(const QColor &a, const QColor &b, int tolerance = 6)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance &&
           qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// The size is in pixels, not points, so the screen's DPI does not change the text in the reference
// pictures.
QFont referenceFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    return font;
}

} // namespace

// The functions share process-wide state: the stored style, the style loader, UserDefault and
// DocumentManager. init() puts back the style and the drawing mode before each function and each
// data row, so a test may change those two without undoing it.
class TestDisplayWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void emptyHelpWidgetClicks();
    void emptyHelpWidgetPicture();
    void animationContentLabelFillsAndRounds();
    void animationPulse();
    void animationPulseFollowsTheStyle();
    void animationLabelPixmap();
    void pixmapLabel();
    void pixmapLabelSizeFromStyleSheet();
    void errorWidget();
    void previewIndicatorPlaceAndPress();
    void previewIndicatorRibbon();
    void quantitySpinBox_data();
    void quantitySpinBox();
    void listWidget();
    void panelLooks_data();
    void panelLooks();
};

// Fonts come first, since the application font set here is used by the widgets the tests create.
// The time factor shortens the animations; animationPulse() therefore compares with
// animationDuration(900) and not with a plain 900.
void TestDisplayWidgets::initTestCase()
{
    initializeFonts();
    QApplication::setFont(referenceFont());
    setAnimationTimeFactorForTesting(0.02);
    // The controller announces style changes to the pulsing labels.
    DocumentManager::instance();
}

// The stored key is removed before the reload, so that the loader starts from no stored choice.
// animationPulse() depends on this: it requires the default style and its peak of 0.3.
void TestDisplayWidgets::init()
{
    QSettings settings;
    settings.remove("applicationStyle");
    ApplicationStyleLoader::instance()->reloadStyleSheets(false);
    UserDefault::instance()->setPreviewDrawingMode(false);
}

// Runs even after a failed check, so a style set by a test does not stay in the settings once the
// program ends. The loader is not reloaded here; the next init() does that.
void TestDisplayWidgets::cleanup()
{
    QSettings().remove("applicationStyle");
}

void TestDisplayWidgets::emptyHelpWidgetClicks()
{
    EmptyHelpWidget widget;
    widget.resize(40, 40);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy clicked(&widget, &EmptyHelpWidget::clicked);
    QTest::mouseClick(&widget, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    // Neither the right click nor the left double click may add a signal, so one comparison after
    // both is enough: the count stays at the 1 from the first click.
    QTest::mouseClick(&widget, Qt::RightButton);
    QTest::mouseDClick(&widget, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
}

void TestDisplayWidgets::emptyHelpWidgetPicture()
{
    EmptyHelpWidget widget;
    // The padding of 10 on each side leaves contents of 80 x 40 in the 100 x 60 widget, from (10,
    // 10) to (89, 49). The probes are placed by these bounds: (12, 12) is just inside the corner
    // and (5, 30) lies in the padding.
    widget.setStyleSheet("EmptyHelpWidget { background-color: #0000FF; padding: 10px; }");
    widget.resize(100, 60);
    QImage image = rendered(&widget);
    // No picture: only the background.
    QCOMPARE(image.pixelColor(50, 30), QColor(Qt::blue));

    widget.setPixmap(solidPixmap(QSize(20, 10), Qt::red));
    image = rendered(&widget);
    // 20 x 10 fitted into the 80 x 40 contents: 80 x 40 exactly, centred.
    QCOMPARE(image.pixelColor(50, 30), QColor(Qt::red));
    QCOMPARE(image.pixelColor(12, 12), QColor(Qt::red));
    QCOMPARE(image.pixelColor(5, 30), QColor(Qt::blue));
    // The second picture replaces the first. Scaled to 40 x 40 it covers x from 30 to 69, so x =
    // 25, which was red with the wide picture, must show the background again.
    widget.setPixmap(solidPixmap(QSize(10, 10), Qt::red));
    image = rendered(&widget);
    // Square into 80 x 40: 40 x 40 in the middle.
    QCOMPARE(image.pixelColor(50, 30), QColor(Qt::red));
    QCOMPARE(image.pixelColor(25, 30), QColor(Qt::blue));
}

// The 10 x 10 picture has to grow to 80 x 80, of which 40 rows are visible. Were it fitted inside
// instead, it would cover x from 20 to 59 and the probe at x = 2 would be transparent. The corner
// pixel tests the rounding.
void TestDisplayWidgets::animationContentLabelFillsAndRounds()
{
    AnimationContentLabel label;
    label.resize(80, 40);
    label.setPixmap(solidPixmap(QSize(10, 10), Qt::red));
    const QImage image = rendered(&label);
    // The square picture expands to fill 80 x 40 (cropped) inside rounded corners.
    QCOMPARE(image.pixelColor(40, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(2, 20), QColor(Qt::red));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
}

void TestDisplayWidgets::animationPulse()
{
    AnimationLabel label;
    label.resize(60, 60);
    QVERIFY(ApplicationStyleLoader::instance()->currentStyle().isDefault);
    QCOMPARE(label.opacityHigh(), 0.3);
    QPropertyAnimation *animation = label.animation();
    QCOMPARE(animation->duration(), animationDuration(900));
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::InOutCubic);

    // The first swing goes from 0 up to opacityHigh(). At each turn the start and end values are
    // exchanged, so the end value tells the direction: 0.3 while rising, 0 while falling. The
    // waits below follow the pulse by that value.
    label.startAnimation();
    QVERIFY(label.isAnimating());
    QCOMPARE(animation->startValue().toDouble(), 0.0);
    QCOMPARE(animation->endValue().toDouble(), 0.3);
    double highest = 0.0;
    // Records the peak of the values that are really emitted. The start and end values alone would
    // look right even if the animation jumped between them without running.
    connect(animation, &QPropertyAnimation::valueChanged, &label,
            [&highest](const QVariant &value) { highest = std::max(highest, value.toDouble()); });
    // It swings back down, then up again.
    QTRY_COMPARE(animation->endValue().toDouble(), 0.0);
    QCOMPARE(animation->startValue().toDouble(), 0.3);
    QTRY_COMPARE(animation->endValue().toDouble(), 0.3);
    QCOMPARE(animation->startValue().toDouble(), 0.0);
    // The small allowance covers floating-point rounding at the top. The lower bound is loose
    // because the animation emits values at timer ticks, and none has to fall close to the peak.
    QVERIFY(highest <= 0.3 + 1e-9 && highest > 0.2);

    // While it pulses, a light rounded rectangle covers the widget at the pulse's opacity.
    label.setOpacity(1.0);
    // No events are processed between setOpacity() and the rendering, so no animation tick can
    // replace the 1.0. At full opacity the centre shows the rectangle's own colour, unmixed with
    // the transparent image.
    const QImage image = rendered(&label);
    QVERIFY(near(image.pixelColor(30, 30), QColor(0xE4, 0xE4, 0xE4)));
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);

    // After the stop the opacity is 1.0 and yet the centre is transparent: whether the rectangle
    // is drawn depends on the pulse running, not on the opacity.
    label.stopAnimation();
    QVERIFY(!label.isAnimating());
    QCOMPARE(label.opacity(), 1.0);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    QCOMPARE(rendered(&label).pixelColor(30, 30).alpha(), 0);
}

void TestDisplayWidgets::animationPulseFollowsTheStyle()
{
    // This label is created after the switch, so it has the bright style's peak of 0.8 without any
    // signal. The style then goes back to 2 for the label that has to live through a change.
    UserDefault::setApplicationStyle(3);
    AnimationLabel bright;
    QCOMPARE(bright.opacityHigh(), 0.8);
    UserDefault::setApplicationStyle(2);

    AnimationLabel label;
    QPropertyAnimation *animation = label.animation();
    label.startAnimation();
    // Waits for a falling swing before switching, so that the change arrives in the middle of a
    // pulse. The rise that follows must end at 0.8, and the fall after it must start from there;
    // checking both shows that the old 0.3 is gone from either direction.
    QTRY_COMPARE(animation->endValue().toDouble(), 0.0);
    // A switch to the bright style: the next swing up goes to 0.8.
    UserDefault::setApplicationStyle(3);
    emit DocumentManager::instance()->applicationStyleChanged();
    QCOMPARE(label.opacityHigh(), 0.8);
    QTRY_COMPARE(animation->endValue().toDouble(), 0.8);
    QCOMPARE(animation->startValue().toDouble(), 0.0);
    QTRY_COMPARE(animation->endValue().toDouble(), 0.0);
    QCOMPARE(animation->startValue().toDouble(), 0.8);
}

// Pictures are compared by cacheKey(), which copies of one QPixmap share and separately made
// pixmaps do not. It shows that the content label holds the given picture itself and not a scaled
// or redrawn one, and it tells two pictures of equal size apart.
void TestDisplayWidgets::animationLabelPixmap()
{
    AnimationLabel label;
    const QPixmap picture = solidPixmap(QSize(10, 10), Qt::red);
    label.setPixmap(picture);
    QCOMPARE(label.contentLabel()->pixmap().cacheKey(), picture.cacheKey());
    QCOMPARE(label.contentLabel()->objectName(), QStringLiteral("AnimationContentLabel"));

    // The same picture again: the pulse stops and the picture stays.
    label.startAnimation();
    label.setPixmap(picture);
    QVERIFY(!label.isAnimating());
    QCOMPARE(label.contentLabel()->pixmap().cacheKey(), picture.cacheKey());

    // Another picture replaces it; a null one clears it.
    const QPixmap other = solidPixmap(QSize(10, 10), Qt::green);
    label.setPixmap(other);
    QCOMPARE(label.contentLabel()->pixmap().cacheKey(), other.cacheKey());
    // The pulse is started again so that clearing is also seen to stop it, as setting a picture
    // does.
    label.startAnimation();
    label.setPixmap(QPixmap());
    QVERIFY(!label.isAnimating());
    QVERIFY(label.contentLabel()->pixmap().isNull());
}

void TestDisplayWidgets::pixmapLabel()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    QVERIFY(solidPixmap(QSize(40, 20), Qt::red).save(path));

    // The scale is 60 / 40 = 1.5, so the picture covers y from 15 to 44. The probe at (30, 10) and
    // the later frame probe at (0, 5) both lie above it, where nothing but a frame could leave
    // colour.
    PixmapLabel sized(path, QSize(60, 60));
    QCOMPARE(sized.size(), QSize(60, 60));
    QCOMPARE(sized.sizeHint(), QSize(60, 60));
    QImage image = rendered(&sized);
    // 40 x 20 fitted into 60 x 60: 60 x 30, centred.
    QCOMPARE(image.pixelColor(30, 30), QColor(Qt::red));
    QCOMPARE(image.pixelColor(30, 10).alpha(), 0);
    // No hover colour: no frame, also while hovered.
    sized.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sized));
    // Enter and Leave are sent directly to the label, which makes the hover state independent of
    // where the real pointer is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), sized.mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(&sized, &enter);
    QVERIFY(sized.isHovered());
    QCOMPARE(rendered(&sized).pixelColor(0, 5).alpha(), 0);
    // The colour is set while the label is already hovered, and the frame must appear without
    // another Enter event.
    sized.setHoverColor(Qt::blue);
    QCOMPARE(rendered(&sized).pixelColor(0, 5), QColor(Qt::blue));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&sized, &leave);
    QVERIFY(!sized.isHovered());
    QCOMPARE(rendered(&sized).pixelColor(0, 5).alpha(), 0);

    // An empty preferred size takes the label's own size hint.
    PixmapLabel own(path, QSize());
    // An empty QLabel supplies the expected size, so the test does not depend on what the current
    // style and font make of it.
    QLabel plain;
    QCOMPARE(own.sizeHint(), plain.sizeHint());
    QCOMPARE(own.size(), plain.sizeHint());

    // A missing file paints nothing and keeps the size.
    PixmapLabel missing(dir.filePath("missing.png"), QSize(30, 30));
    QCOMPARE(rendered(&missing).pixelColor(15, 15).alpha(), 0);
    QCOMPARE(missing.size(), QSize(30, 30));
}

void TestDisplayWidgets::pixmapLabelSizeFromStyleSheet()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.png");
    QVERIFY(solidPixmap(QSize(40, 20), Qt::red).save(path));

    // The sheet's minimum becomes the fixed size of a label without a size of its own, also when
    // its name is given after construction; a label with its own size keeps it.
    QWidget host;
    auto *layout = new QVBoxLayout(&host);
    auto *own = new PixmapLabel(path, QSize(), &host);
    auto *sized = new PixmapLabel(path, QSize(30, 30), &host);
    for (PixmapLabel *label : {own, sized}) {
        // The sheet's rule selects by object name, and the name is given after the constructor has
        // run. A size read from the sheet in the constructor alone would miss it.
        label->setObjectName("sheetSized");
        layout->addWidget(label);
    }
    host.setStyleSheet("PixmapLabel#sheetSized { min-width: 120px; min-height: 50px; }");
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QCOMPARE(own->size(), QSize(120, 50));
    QCOMPARE(own->sizeHint(), QSize(120, 50));
    QCOMPARE(sized->sizeHint(), QSize(30, 30));
    // The layout makes room for it: the label below does not overlap it.
    QVERIFY(layout->minimumSize().height() >= 50 + 30);
    // bottom() is the last row inside the rectangle, top + height - 1, so a strictly greater top
    // means that the two labels share no row. The sum of 80 above is a lower bound, since margins
    // and spacing can add to it.
    QVERIFY(sized->geometry().top() > own->geometry().bottom());
    // The picture fills the label's height: 40 x 20 scaled into 120 x 50 is 100 x 50, centred.
    const QImage image = rendered(own);
    // The scale is 50 / 20 = 2.5, which leaves 10 empty pixels on either side of the picture; x =
    // 5 falls in the left strip.
    QCOMPARE(image.pixelColor(60, 25), QColor(Qt::red));
    QCOMPARE(image.pixelColor(5, 25).alpha(), 0);
}

void TestDisplayWidgets::errorWidget()
{
    ErrorWidget widget;
    widget.setText("Upload failed", "Please try again.");
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.iconLabel()->size(), QSize(24, 24));
    QVERIFY(!widget.iconLabel()->pixmap().isNull());
    QCOMPARE(widget.titleLabel()->height(), 24);
    QCOMPARE(widget.messageLabel()->size(), QSize(400, 50));
    QCOMPARE(widget.width(), 400);
    QVERIFY(widget.messageLabel()->wordWrap());

    // Each text is a single word of 10000 letters, which offers word wrap no place to break. The
    // sizes must still be those measured with the short text.
    widget.setText(QString(10000, 'T'), QString(10000, 'm'));
    // Delivers the posted layout requests first; without this the sizes below could still be those
    // from before the change.
    QApplication::processEvents();
    QVERIFY(!rendered(&widget).isNull());
    QCOMPARE(widget.width(), 400);
    QCOMPARE(widget.messageLabel()->size(), QSize(400, 50));
    QCOMPARE(widget.iconLabel()->size(), QSize(24, 24));
}

void TestDisplayWidgets::previewIndicatorPlaceAndPress()
{
    QWidget editor;
    editor.resize(600, 400);
    auto *indicator = new PreviewIndicator(&editor);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QCOMPARE(indicator->size(), QSize(215, 215));
    QCOMPARE(indicator->pos(), QPoint(600 - 215, 0));
    editor.resize(800, 500);
    // Compared straight after resize(), with no events processed in between: the indicator has to
    // follow within the editor's resize event.
    QCOMPARE(indicator->pos(), QPoint(800 - 215, 0));

    UserDefault *settings = UserDefault::instance();
    const QRegion mask = indicator->mask();
    QVERIFY(!mask.isEmpty());
    // A point on the band and one outside the ribbon, in the indicator's coordinates.
    const QPoint onBand = QTransform().rotate(45).map(QPoint(150, -30));
    const QPoint outside(5, 200);
    QVERIFY(mask.contains(onBand));
    QVERIFY(!mask.contains(outside));
    // Through the window, so that the press goes to the widget under the pointer.
    QWindow *window = editor.windowHandle();
    QTest::mouseClick(window, Qt::LeftButton, {}, indicator->mapTo(&editor, outside));
    QVERIFY(!settings->previewDrawingMode());
    // Each press on the band flips the setting, so two presses bring back the false that init()
    // set. The press outside comes first, while an unwanted flip would still show as true.
    QTest::mouseClick(window, Qt::LeftButton, {}, indicator->mapTo(&editor, onBand));
    QVERIFY(settings->previewDrawingMode());
    QTest::mouseClick(window, Qt::LeftButton, {}, indicator->mapTo(&editor, onBand));
    QVERIFY(!settings->previewDrawingMode());
}

// The ribbon is drawn by a static function from a side length and a font, so the comparison needs
// no window. 215 is the indicator's side, and the fixed font keeps the lettering the same whatever
// the application font is.
void TestDisplayWidgets::previewIndicatorRibbon()
{
    const QPixmap ribbon = PreviewIndicator::ribbonPixmap(215, referenceFont());
    VELMORA_COMPARE_REFERENCE(ribbon.toImage(), "gui/reference/preview_indicator.png");
}

void TestDisplayWidgets::quantitySpinBox_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // A plain QSpinBox calls an empty text Intermediate, so that the user can clear the field and
    // type anew; this box must reject it.
    QTest::newRow("empty") << "" << int(QValidator::Invalid);
    QTest::newRow("letters") << "12a" << int(QValidator::Invalid);
    QTest::newRow("only letters") << "ab" << int(QValidator::Invalid);
    QTest::newRow("number") << "12" << int(QValidator::Acceptable);
    QTest::newRow("beyond the range") << "500" << int(QValidator::Invalid);
}

void TestDisplayWidgets::quantitySpinBox()
{
    QFETCH(QString, text);
    // QFETCH needs exactly the type named in addColumn(). The state therefore travels as int, and
    // the result of validate() is cast to match.
    QFETCH(int, state);
    QuantitySpinBox box;
    box.setRange(1, 99);
    int position = 0;
    QCOMPARE(int(box.validate(text, position)), state);
}

void TestDisplayWidgets::listWidget()
{
    ListWidget list;
    QVERIFY(!list.testAttribute(Qt::WA_MacShowFocusRect));
    auto *row = new QLabel("A row of the list");
    row->setMinimumHeight(40);
    appendItemWidget(&list, row);
    // A null widget must add no item, hence the count of 1. The item needs the row's size hint
    // because a QListWidget does not take the height of a row from the widget placed in it.
    appendItemWidget(&list, nullptr);
    QCOMPARE(list.count(), 1);
    QCOMPARE(list.item(0)->sizeHint(), row->sizeHint());
    QCOMPARE(list.itemWidget(list.item(0)), row);
}

void TestDisplayWidgets::panelLooks_data()
{
    QTest::addColumn<int>("styleId");
    QTest::addColumn<QString>("name");
    // Each row pairs a style id with the name of its reference picture under gui/reference/.
    QTest::newRow("dark") << 2 << "panel_dark";
    QTest::newRow("bright") << 3 << "panel_bright";
}

void TestDisplayWidgets::panelLooks()
{
    QFETCH(int, styleId);
    QFETCH(QString, name);
    // Set before any widget is created, because some, like the pulsing labels, take values from
    // the style that is current.
    UserDefault::setApplicationStyle(styleId);

    QWidget panel;
    panel.setObjectName("MainWindowMainContent");
    // Makes the style paint the background that the sheet gives this plain QWidget.
    panel.setAttribute(Qt::WA_StyledBackground);
    panel.setFixedSize(480, 256);
    auto *layout = new QVBoxLayout(&panel);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(8);
    auto *buttons = new QHBoxLayout();
    // The widgets are created without a parent; the layout hands them to the panel, which deletes
    // them at the end of the function.
    buttons->addWidget(new HighlightButton("Order"));
    buttons->addWidget(new SecondaryButton("Cancel"));
    buttons->addStretch();
    layout->addLayout(buttons);
    auto *check = new CheckBox("Show the grid");
    check->setChecked(true);
    layout->addWidget(check);
    auto *combo = new ComboBox();
    combo->addItems({"Photo book", "Calendar"});
    combo->setFixedWidth(160);
    layout->addWidget(combo);
    auto *form = new ContainerWidget();
    form->addRow("Width", new QLabel("210 mm"));
    form->addRow("Height", new QLabel("297 mm"));
    form->setFixedWidth(240);
    layout->addWidget(form);
    auto *error = new ErrorWidget();
    error->setText("Upload failed", "The connection was interrupted.");
    layout->addWidget(error);
    layout->addStretch();
    // The indicator is not in the layout. As the last child it is stacked above the others, at the
    // top right: x = 480 - 215 = 265.
    auto *indicator = new PreviewIndicator(&panel);
    Q_UNUSED(indicator);

    applyStyleSheet(&panel);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // grab() paints the window background too, unlike rendered(), so the picture shows the panel
    // as it looks on screen.
    VELMORA_COMPARE_REFERENCE_TILES(panel.grab().toImage(), QStringLiteral("gui/reference/") + name);
}

VELMORA_TEST_MAIN(TestDisplayWidgets)
#include "tst_displaywidgets.moc"
