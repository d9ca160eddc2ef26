// The recoloured SVG pictures of the button kit: colours by state, geometry, rotation, the check
// box and switch pictures, the arrow buttons, the cursor and hover reports, what the style sheet
// sets, files that are not SVG pictures, the size hint of the buttons, and reference pictures of
// the arrow button and switch.
#include "TestMain.h"

#include "LogCapture.h"
#include "ReferenceImage.h"

#include "gui/CheckBox.h"
#include "gui/FlatImageButton.h"
#include "gui/HighlightArrowButton.h"
#include "gui/HighlightButton.h"
#include "gui/RadioButton.h"
#include "gui/SecondaryButton.h"
#include "gui/SvgImageButton.h"
#include "gui/SwitchCheckBox.h"
#include "gui/VisibleCheckBox.h"
#include "util/BuiltInFonts.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

using velmora::test::LogCapture;

namespace {

// The colours lie far apart, so that isColor() with its tolerance cannot take one for another.
// Green is what the test's own files contain; red, blue and brown are set on the widgets for the
// idle, hover and disabled states.
const QColor kFileGreen(0x00, 0xFF, 0x00);
const QColor kFill(0xFF, 0x00, 0x00);
const QColor kHover(0x00, 0x00, 0xFF);
const QColor kDisabled(0x80, 0x40, 0x00);
const QColor kBackground(0x20, 0x20, 0x20);

// No frame, border or padding: the contents rectangle is the whole widget.
const char *kPlainSheet =
    "SvgImageButton, CheckBox, RadioButton { border: none; padding: 0px; margin: 0px; "
    "background: transparent; color: #000000; spacing: 0px; }"
    "CheckBox::indicator, RadioButton::indicator { width: 0px; height: 0px; image: none; "
    "border: none; }";

// Builds a picture whose view box equals its size, so one unit of the content is one pixel at
// natural size. Shapes without a fill of their own inherit the root's, and the root's fill is what
// recolouring acts on.
QByteArray svgBytes(int width, int height, const QByteArray &rootFill, const QByteArray &content)
{
    // An empty colour leaves the attribute out altogether instead of writing an empty one; the
    // file without a root fill in colourForms() needs that.
    QByteArray fill = rootFill.isEmpty() ? QByteArray() : " fill=\"" + rootFill + "\"";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(width) + "\" height=\"" +
           QByteArray::number(height) + "\" viewBox=\"0 0 " + QByteArray::number(width) + " " +
           QByteArray::number(height) + "\"" + fill + ">" + content + "</svg>";
}

// Paints the widget over a known dark colour. Leaving out DrawWindowBackground keeps that colour
// wherever the widget paints nothing, so "nothing drawn" can be checked by counting background
// pixels. The widget need not be on screen.
QImage rendered(QWidget *widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// Accepts a difference below 40 in each channel, to let blended edge pixels through: for an
// expected red of 255 a value of 216 still counts, 215 does not. Alpha is not compared.
bool isColor(const QColor &pixel, const QColor &expected)
{
    return qAbs(pixel.red() - expected.red()) < 40 && qAbs(pixel.green() - expected.green()) < 40 &&
           qAbs(pixel.blue() - expected.blue()) < 40;
}

// The bounding rectangle and centroid of the pixels of one colour.
struct Spot
{
    QRect bounds;
    QPointF centroid;
    // With 0 the other two mean nothing: the rectangle is null and the centroid stays at the
    // origin.
    int count = 0;
};

Spot spotOf(const QImage &image, const QColor &color)
{
    Spot spot;
    double sx = 0;
    double sy = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!isColor(image.pixelColor(x, y), color))
                continue;
            // Uniting with a null rectangle gives the other one, so the first matching pixel needs
            // no special case.
            spot.bounds |= QRect(x, y, 1, 1);
            // Adds the pixel's centre rather than its left edge, so a spot covering columns 0 to
            // 39 gets the centroid 20, the true middle of a 40 pixel widget.
            sx += x + 0.5;
            sy += y + 0.5;
            ++spot.count;
        }
    }
    if (spot.count)
        spot.centroid = QPointF(sx / spot.count, sy / spot.count);
    return spot;
}

using StateSetter = std::function<void(QAbstractButton *)>;

} // namespace

// Lets a test column hold a function that puts a button into a state. The macro has to stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(StateSetter)

class TestSvgContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void stateColours_data();
    void stateColours();
    void transparentStateAfterHoverShowsTheFileColours();
    void builtInIconsTakeEveryStateColour_data();
    void builtInIconsTakeEveryStateColour();
    void colourForms_data();
    void colourForms();
    void missingFile();
    void renderLeavesThePainterAsItWas();
    void keptPicturesDrawLikeTheDocument_data();
    void keptPicturesDrawLikeTheDocument();
    void newFileIsNotDrawnFromTheOldPicture();
    void builtInPictureIsReadOnce();
    void builtInPictureIsShared();
    void buttonsOfOneBuiltInPictureDrawApart();
    void badFiles_data();
    void badFiles();
    void geometry_data();
    void geometry();
    void textStrip();
    void degenerateGeometry_data();
    void degenerateGeometry();
    void rotation();
    void cursorAndHover();
    void arrowButton_data();
    void arrowButton();
    void checkBoxPictures_data();
    void checkBoxPictures();
    void repaintKeepsTheRenderer();
    void styleSheetReachesTheAccessors();
    void constructorsOfTheKit();
    void sizeHintIsThePushButtons_data();
    void sizeHintIsThePushButtons();
    void sizeHintFollowsAFontAddedLater();
    void referencePictures();

private:
    QString writeSvg(const QString &name, const QByteArray &bytes);

    // Holds every file the tests write and is deleted with them when the test object goes.
    QTemporaryDir mDir;
    // Path of a 24 x 24 picture that is green all over, so any pixel inside the drawn area shows
    // the colour in use.
    QString mSquare;
};

void TestSvgContent::initTestCase()
{
    // The built-in fonts are registered first. Then a family and a pixel size are set for the
    // application, so that text widths do not depend on the desktop's own font settings.
    initializeFonts();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    QVERIFY(mDir.isValid());
    mSquare = writeSvg("square.svg", svgBytes(24, 24, "#00FF00", "<rect width=\"24\" height=\"24\"/>"));
}

// Returns the full path, or an empty string when the file could not be written completely. An
// existing file of that name is overwritten, so tests may write the same name again. The file is
// closed when the function returns, before a widget reads it.
QString TestSvgContent::writeSvg(const QString &name, const QByteArray &bytes)
{
    const QString path = mDir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

void TestSvgContent::stateColours_data()
{
    QTest::addColumn<StateSetter>("setState");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("idle") << StateSetter([](QAbstractButton *) {}) << kFill;
    QTest::newRow("mouse over") << StateSetter([](QAbstractButton *b) {
        QTest::mouseMove(b, QPoint(20, 20));
        QTRY_VERIFY(b->underMouse());
    }) << kHover;
    QTest::newRow("pressed") << StateSetter([](QAbstractButton *b) { b->setDown(true); }) << kHover;
    // The button has to be made checkable first, since setChecked() has no effect on a button that
    // is not.
    QTest::newRow("checked") << StateSetter([](QAbstractButton *b) {
        b->setCheckable(true);
        b->setChecked(true);
    }) << kHover;
    // The pointer is brought over the button before it is disabled, so the row shows that the
    // disabled colour takes precedence over the hover colour.
    QTest::newRow("disabled, mouse over") << StateSetter([](QAbstractButton *b) {
        QTest::mouseMove(b, QPoint(20, 20));
        QTRY_VERIFY(b->underMouse());
        b->setEnabled(false);
    }) << kDisabled;
}

void TestSvgContent::stateColours()
{
    QFETCH(StateSetter, setState);
    QFETCH(QColor, expected);
    QWidget window;
    window.setStyleSheet(kPlainSheet);
    window.resize(40, 40);
    auto *button = new SvgImageButton(&window);
    button->setGeometry(0, 0, 40, 40);
    button->setFilePath(mSquare);
    button->setSvgFillColor(kFill);
    button->setSvgHoverColor(kHover);
    button->setSvgDisabledColor(kDisabled);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The pointer goes in and out again, so that it is known to be outside.
    QTest::mouseMove(&window, QPoint(-20, -20));
    QTest::mouseMove(&window, QPoint(10, 10));
    QTest::mouseMove(&window, QPoint(-10, -10));
    QTRY_VERIFY(!button->underMouse());
    setState(button);
    // The pixel in the middle of the 40 x 40 button lies well inside the square, away from any
    // blended edge, so the colour can be compared exactly.
    QCOMPARE(rendered(button).pixelColor(20, 20), expected);
}

void TestSvgContent::transparentStateAfterHoverShowsTheFileColours()
{
    SvgImageButton button;
    button.setStyleSheet(kPlainSheet);
    button.resize(40, 40);
    button.setFilePath(mSquare);
    button.setSvgHoverColor(kHover);
    button.setDown(true);
    QCOMPARE(rendered(&button).pixelColor(20, 20), kHover);
    // No fill colour was set, so the idle state has to go back to the green of the file. A picture
    // still coloured from the pressed state would show blue here.
    button.setDown(false);
    QCOMPARE(rendered(&button).pixelColor(20, 20), kFileGreen);
    // The parsed file is unchanged.
    QCOMPARE(button.svgDocument().documentElement().attribute("fill"), QStringLiteral("#00FF00"));
}

// The white icons that the style sheets give the kit's buttons are drawn wholly in each state's
// colour: none keeps a part in the file's own white.
void TestSvgContent::builtInIconsTakeEveryStateColour_data()
{
    QTest::addColumn<QString>("path");
    // Collects the icons from the resources by name pattern and sorted, so a new white icon gets a
    // row of its own without a change to the test.
    const QDir images(QStringLiteral(":/images"), QStringLiteral("ic_*white*.svg"), QDir::Name, QDir::Files);
    QStringList paths;
    for (const QString &entry : images.entryList())
        paths.append(images.filePath(entry));
    paths.append(QStringLiteral(":/images/list_widget_arrow.svg"));
    // Guards against a pattern or resource folder that matches nothing: the test would otherwise
    // run with hardly any rows and still pass.
    QVERIFY(paths.contains(QStringLiteral(":/images/ic_close_white_24px.svg")));
    for (const QString &path : std::as_const(paths))
        QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
}

void TestSvgContent::builtInIconsTakeEveryStateColour()
{
    QFETCH(QString, path);
    SvgImageButton button;
    button.setStyleSheet(kPlainSheet);
    button.resize(48, 48);
    button.setFilePath(path);
    button.setSvgFillColor(kFill);
    button.setSvgHoverColor(kHover);
    button.setSvgDisabledColor(kDisabled);
    // Fails on the first pixel that is nearly white and also wants at least one pixel of exactly
    // the expected colour, so a blank picture does not pass either. Blended edges mix the state's
    // colour with the dark background and so do not come near white.
    const auto check = [](const QImage &image, const QColor &expected) {
        bool drawn = false;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                if (isColor(pixel, Qt::white))
                    return false;
                drawn = drawn || pixel == expected;
            }
        }
        return drawn;
    };
    QVERIFY2(check(rendered(&button), kFill), "idle");
    button.setDown(true);
    QVERIFY2(check(rendered(&button), kHover), "pressed");
    button.setDown(false);
    button.setEnabled(false);
    QVERIFY2(check(rendered(&button), kDisabled), "disabled");
}

void TestSvgContent::colourForms_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("expected");
    // A fully transparent or invalid colour means "do not recolour", so the green of the file
    // stays. A colour with some alpha does recolour, but its alpha is dropped: (255, 0, 0, 100) is
    // drawn as plain red.
    QTest::newRow("all transparent") << "square.svg" << QColor(Qt::transparent) << kFileGreen;
    QTest::newRow("invalid colour") << "square.svg" << QColor() << kFileGreen;
    QTest::newRow("colour with alpha, drawn opaque") << "square.svg" << QColor(255, 0, 0, 100) << kFill;
    // The root has no fill here and the rectangle has its own blue, so the picture stays blue
    // although red was asked for.
    QTest::newRow("root without fill") << "ownfill.svg" << kFill << QColor(0, 0, 255);
}

void TestSvgContent::colourForms()
{
    QFETCH(QString, file);
    QFETCH(QColor, fill);
    QFETCH(QColor, expected);
    writeSvg("ownfill.svg",
             svgBytes(24, 24, QByteArray(), "<rect width=\"24\" height=\"24\" fill=\"#0000FF\"/>"));
    SvgImageButton button;
    button.setStyleSheet(kPlainSheet);
    button.resize(40, 40);
    button.setFilePath(mDir.filePath(file));
    // All states get the same colour, so the result does not depend on where the pointer happens
    // to be.
    button.setSvgFillColor(fill);
    button.setSvgHoverColor(fill);
    button.setSvgDisabledColor(fill);
    QCOMPARE(rendered(&button).pixelColor(20, 20), expected);
}

void TestSvgContent::renderLeavesThePainterAsItWas()
{
    // The picture is drawn with antialiasing into a caller's painter that has other hints, a
    // transform, a pen, a brush and an opacity: the caller gets all of them back.
    CheckBox box;
    box.setFilePath(mSquare);
    box.setSvgFillColor(kFill);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    // Only this hint is on, so antialiasing left switched on by the drawing would show in the
    // comparison of the hints below.
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.translate(2, 3);
    painter.setPen(QPen(Qt::yellow, 3));
    painter.setBrush(Qt::cyan);
    painter.setOpacity(0.75);
    QStyleOption option;
    option.rect = QRect(0, 0, 30, 30);
    option.state = QStyle::State_Enabled;
    box.render(&painter, &option);
    QCOMPARE(painter.renderHints(), QPainter::RenderHints(QPainter::TextAntialiasing));
    QCOMPARE(painter.transform(), QTransform::fromTranslate(2, 3));
    QCOMPARE(painter.pen(), QPen(Qt::yellow, 3));
    QCOMPARE(painter.brush(), QBrush(Qt::cyan));
    QCOMPARE(painter.opacity(), 0.75);
    painter.end();
    // The picture was drawn, shifted by the caller's transform, at the caller's opacity.
    const QColor drawn = image.pixelColor(17, 18);
    QVERIFY2(drawn.red() > 150 && drawn.green() < 80, qPrintable(drawn.name()));
}

// A picture drawn again from the image kept of it covers the same pixels as the document drawn
// directly: on whole and sub-pixel positions, scaled, turned, and at an opacity (where the two
// overlapping shapes show through each other).
void TestSvgContent::keptPicturesDrawLikeTheDocument_data()
{
    // The area is given in the painter's own coordinates, before the transform. With the scale of
    // 2, the rectangle at (1, 1) of 27 x 27 covers 54 x 54 pixels from (2, 2), which still fits
    // the 80 x 80 image.
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QRect>("area");
    QTest::newRow("whole pixels") << QTransform::fromTranslate(2, 3) << 1.0 << QRect(0, 0, 30, 30);
    QTest::newRow("sub-pixel position") << QTransform::fromTranslate(0.3, 0.7) << 1.0 << QRect(1, 2, 25, 27);
    QTest::newRow("scaled twice") << QTransform::fromScale(2, 2) << 1.0 << QRect(1, 1, 27, 27);
    QTest::newRow("scaled 1.25") << QTransform::fromScale(1.25, 1.25) << 1.0 << QRect(0, 0, 40, 40);
    QTest::newRow("half opaque") << QTransform::fromTranslate(0.5, 0) << 0.5 << QRect(0, 0, 40, 40);
    QTest::newRow("turned") << QTransform().rotate(20) << 1.0 << QRect(10, 0, 30, 30);
}

void TestSvgContent::keptPicturesDrawLikeTheDocument()
{
    QFETCH(QTransform, transform);
    QFETCH(double, opacity);
    QFETCH(QRect, area);
    // The circle reaches into the lower left corner of the rectangle, which gives the overlap
    // needed by the row with an opacity. The odd sizes put edges between whole pixels.
    const QString round =
        writeSvg("round.svg", svgBytes(24, 20, "#00FF00",
                                       "<circle cx=\"11\" cy=\"10\" r=\"9\"/>"
                                       "<rect x=\"17\" y=\"2\" width=\"5.5\" height=\"3.3\"/>"));
    CheckBox box;
    box.setFilePath(round);
    box.setSvgFillColor(kFill);
    // Both ways of drawing get an equal image, transform and opacity from here, so a difference
    // between the results can come only from how the picture itself is drawn.
    const auto paint = [&](const std::function<void(QPainter &)> &draw) {
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(kBackground);
        QPainter painter(&image);
        painter.setTransform(transform);
        painter.setOpacity(opacity);
        draw(painter);
        return image;
    };
    const QImage direct = paint([&](QPainter &painter) {
        // The renderer is used directly here, so the hints that render() sets for itself have to
        // be set by hand, and the target rectangle is asked from the box to be the same one.
        painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        box.recoloredRenderer(kFill)->render(&painter, box.pictureRect(area, false));
    });
    QStyleOption option;
    option.rect = area;
    option.state = QStyle::State_Enabled;
    // Painted twice: the first time the kept image may still have to be made, the second time it
    // is there already. Both results must match the directly drawn one.
    for (int round = 0; round < 2; ++round) {
        const QImage drawn = paint([&](QPainter &painter) { box.render(&painter, &option); });
        int largest = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                const QRgb a = drawn.pixel(x, y);
                const QRgb b = direct.pixel(x, y);
                largest = std::max({largest, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                    qAbs(qBlue(a) - qBlue(b))});
            }
        }
        // Two steps of 255 per channel are allowed, which leaves room for rounding when an image
        // with alpha is blended instead of the shapes.
        QVERIFY2(largest <= 2,
                 qPrintable(QStringLiteral("paint %1: a channel %2 apart").arg(round).arg(largest)));
    }
}

void TestSvgContent::newFileIsNotDrawnFromTheOldPicture()
{
    SvgImageButton button;
    button.setStyleSheet(kPlainSheet);
    button.resize(40, 40);
    button.ensurePolished();
    button.setFilePath(mSquare);
    QCOMPARE(spotOf(rendered(&button), kFileGreen).bounds, QRect(0, 0, 40, 40));
    button.setFilePath(
        writeSvg("wide.svg", svgBytes(48, 24, "#00FF00", "<rect width=\"48\" height=\"24\"/>")));
    // The 48 x 24 picture is scaled by 40 / 48 to 40 x 20 and centred, which leaves 10 pixels
    // above it. The picture kept of the square filled all 40 x 40 and would show in the bounds.
    QCOMPARE(spotOf(rendered(&button), kFileGreen).bounds, QRect(0, 10, 40, 20));
    button.setSvgFillColor(kFill);
    QCOMPARE(spotOf(rendered(&button), kFill).bounds, QRect(0, 10, 40, 20));
    // The recoloured picture has to come from the new file too, with nothing of the green one
    // drawn before left under it.
    QCOMPARE(spotOf(rendered(&button), kFileGreen).count, 0);
}

// The style sheet sets the path again at every polish: a built-in picture is not read again, a
// file on disk is (it may have changed).
void TestSvgContent::builtInPictureIsReadOnce()
{
    SvgImageButton button;
    button.setFilePath(QStringLiteral(":/images/list_widget_arrow.svg"));
    const QSvgRenderer *builtIn = button.svgRenderer();
    QVERIFY(builtIn && builtIn->isValid());
    button.setFilePath(QStringLiteral(":/images/list_widget_arrow.svg"));
    QCOMPARE(button.svgRenderer(), builtIn);

    button.setFilePath(mSquare);
    // The old renderer may be destroyed by the next call. A QPointer then turns null, while a
    // plain pointer could by chance equal a new renderer placed at the same address.
    const QPointer<QSvgRenderer> fromDisk = button.svgRenderer();
    button.setFilePath(mSquare);
    QVERIFY(button.svgRenderer() != fromDisk.data());
    QVERIFY(button.svgRenderer()->isValid());
}

// Buttons made one after another (a tool bar made anew) with the same built-in picture: each
// has a renderer of its own, recolouring one changes nothing in another, one going leaves the
// others drawing, and a built-in file that cannot be read is reported for every button.
void TestSvgContent::buttonsOfOneBuiltInPictureDrawApart()
{
    const QString path = QStringLiteral(":/images/ic_close_white_24px.svg");
    // The stored fill is read straight from the resource, to compare it later with the document of
    // a button whose neighbour was recoloured.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QDomDocument asStored;
    QVERIFY(asStored.setContent(file.readAll()));
    const QString storedFill = asStored.documentElement().attribute(QStringLiteral("fill"));
    QVERIFY(!storedFill.isEmpty());
    // No colour is set here, so each button made this way draws the file in its own white until a
    // test step recolours it.
    auto make = [&path] {
        auto button = std::make_unique<SvgImageButton>();
        button->setStyleSheet(kPlainSheet);
        button->resize(48, 48);
        button->setFilePath(path);
        return button;
    };
    auto first = make();
    auto second = make();
    QVERIFY(first->svgRenderer() && second->svgRenderer());
    const QImage asInTheFile = rendered(second.get());
    QVERIFY(spotOf(asInTheFile, Qt::white).count > 0);

    first->setSvgFillColor(kFill);
    QVERIFY(spotOf(rendered(first.get()), kFill).count > 0);
    // The whole image is compared with the one taken before the first button was recoloured, so a
    // change in a single pixel of the second button would be noticed.
    QCOMPARE(rendered(second.get()), asInTheFile);
    QCOMPARE(second->svgDocument().documentElement().attribute(QStringLiteral("fill")), storedFill);
    // The second button goes on drawing after the first is destroyed, and a third made afterwards
    // starts with the file's colours, not with the red that the first one had.
    first.reset();
    auto third = make();
    QCOMPARE(rendered(third.get()), asInTheFile);
    QCOMPARE(rendered(second.get()), asInTheFile);

    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        SvgImageButton missing;
        missing.setFilePath(QStringLiteral(":/images/no_such_picture.svg"));
        // A file that cannot be read still gives a renderer object, but an invalid one. The two
        // buttons are made one after the other, and the failure of the first must not silence the
        // message of the second.
        QVERIFY(missing.svgRenderer() && !missing.svgRenderer()->isValid());
    }
    QCOMPARE(log.countContaining(QStringLiteral("no_such_picture.svg")), 2);
}

void TestSvgContent::missingFile()
{
    SvgImageButton button;
    button.setStyleSheet(kPlainSheet);
    button.resize(40, 40);
    button.setSvgFillColor(kFill);
    button.setFilePath(mDir.filePath("missing.svg"));
    QVERIFY(button.svgRenderer());
    QVERIFY(!button.svgRenderer()->isValid());
    const QImage image = rendered(&button);
    // All 1600 pixels keep the background: without a valid picture nothing is painted, not even in
    // the fill colour that was set.
    QCOMPARE(spotOf(image, kBackground).count, 40 * 40);
}

// Widgets showing one built-in file share its renderers and drawn pictures: each still draws at
// its own size and colour, like the same file read from disk. The file stays loaded after the
// last widget lets it go, until many other built-in files were asked for. Files on disk are never
// shared.
void TestSvgContent::builtInPictureIsShared()
{
    const QString arrow = QStringLiteral(":/images/list_widget_arrow.svg");
    QFile resource(arrow);
    QVERIFY(resource.open(QIODevice::ReadOnly));
    // A copy with the same bytes on disk serves as the yardstick. Files on disk are not shared, so
    // its buttons show what each shared one has to look like.
    const QString onDisk = writeSvg("arrow.svg", resource.readAll());

    struct Shown
    {
        QSize size;
        QColor fill;
    };
    // The first two differ only in size and the first and third only in colour, so a drawn picture
    // kept under just one of the two would turn up in the wrong button.
    const QList<Shown> shown{{QSize(40, 40), kFill}, {QSize(24, 30), kFill}, {QSize(40, 40), kHover}};
    std::vector<std::unique_ptr<SvgImageButton>> shared;
    std::vector<std::unique_ptr<SvgImageButton>> apart;
    for (const Shown &one : shown) {
        for (auto *list : {&shared, &apart}) {
            auto button = std::make_unique<SvgImageButton>();
            button->setStyleSheet(kPlainSheet);
            button->resize(one.size);
            button->setSvgFillColor(one.fill);
            button->setFilePath(list == &shared ? arrow : onDisk);
            list->push_back(std::move(button));
        }
    }
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(shared[i]->svgRenderer(), shared.front()->svgRenderer());
        // The first button is left out, since it would be compared with itself.
        if (i > 0)
            QVERIFY(apart[i]->svgRenderer() != apart.front()->svgRenderer());
    }
    // Drawn in turns, so that the pictures kept for one size and colour meet the others.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < shown.size(); ++i) {
            const QImage fromShared = rendered(shared[i].get());
            QVERIFY(spotOf(fromShared, shown[i].fill).count > 0);
            QCOMPARE(fromShared, rendered(apart[i].get()));
        }
    }

    const QPointer<QSvgRenderer> renderer = shared.front()->svgRenderer();
    // The recoloured renderer is an object apart from the one of the plain file, so both are
    // watched: the two have to live and go together.
    const QPointer<QSvgRenderer> recoloured = shared.front()->recoloredRenderer(kFill);
    QVERIFY(renderer && recoloured && recoloured != renderer);
    shared.front().reset();
    shared[1]->resetSvgContent();
    // Objects given to deleteLater() are destroyed only when this event is delivered. Without
    // delivering it, the checks below could pass merely because a deletion was still waiting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(renderer && recoloured);
    QCOMPARE(shared.back()->svgRenderer(), renderer.data());
    // The last widget showing the built-in file moves on to a file on disk; the other two were
    // destroyed or reset above.
    shared.back()->setFilePath(mSquare);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // No widget shows the file now: a button made anew (a tool bar shown again) finds its
    // renderers and drawn pictures as they were.
    QVERIFY(renderer && recoloured);
    {
        SvgImageButton again;
        again.setStyleSheet(kPlainSheet);
        again.resize(shown.front().size);
        again.setSvgFillColor(shown.front().fill);
        again.setFilePath(arrow);
        QCOMPARE(again.svgRenderer(), renderer.data());
        QCOMPARE(again.recoloredRenderer(kFill), recoloured.data());
        QCOMPARE(rendered(&again), rendered(apart.front().get()));
    }

    // Once every other built-in picture was asked for since, the file is let go ...
    const QStringList pictures = QDir(QStringLiteral(":/images")).entryList({QStringLiteral("*.svg")});
    // The file is let go only after many others were asked for, so the step below needs a large
    // set of pictures to mean anything.
    QVERIFY(pictures.size() > 100);
    for (const QString &name : pictures) {
        // Asking for the arrow itself would count as a new use and keep it loaded.
        if (QStringLiteral(":/images/") + name == arrow)
            continue;
        SvgImageButton other;
        other.setFilePath(QStringLiteral(":/images/") + name);
    }
    // The renderers may go through a delayed deletion, so the check is repeated while events are
    // processed.
    QTRY_VERIFY(!renderer && !recoloured);

    // ... and read anew when it is shown again.
    SvgImageButton again;
    again.setFilePath(arrow);
    QVERIFY(again.svgRenderer() && again.svgRenderer()->isValid());
}

void TestSvgContent::badFiles_data()
{
    // The files are written while the rows are made, which works because initTestCase() has run by
    // then. Between them the rows cover a file without content, one that is not well-formed, a
    // path that is no file and a readable file of another format.
    QTest::addColumn<QString>("path");
    QTest::newRow("empty file") << writeSvg("empty.svg", QByteArray());
    QTest::newRow("malformed XML") << writeSvg("broken.svg",
                                               "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    QDir(mDir.path()).mkdir("folder.svg");
    QTest::newRow("a folder") << mDir.filePath("folder.svg");
    QImage png(8, 8, QImage::Format_ARGB32);
    png.fill(Qt::red);
    png.save(mDir.filePath("picture.png"));
    QTest::newRow("a PNG") << mDir.filePath("picture.png");
}

void TestSvgContent::badFiles()
{
    QFETCH(QString, path);
    LogCapture log;
    SvgImageButton button;
    button.setStyleSheet(kPlainSheet);
    button.resize(40, 40);
    button.setSvgFillColor(kFill);
    button.setFilePath(path);
    // The document stays null while the renderer exists, so callers can tell a failed load by the
    // document or by the renderer being invalid.
    QVERIFY(button.svgDocument().isNull());
    QVERIFY(button.svgRenderer());
    const int linesAfterLoad = log.lines().size();
    // At most one message for the load, and none for the repaints: the count taken here must stay
    // the same after three paints, or a bad picture would fill the log with every repaint.
    QVERIFY(linesAfterLoad <= 1);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(spotOf(rendered(&button), kBackground).count, 40 * 40);
    QCOMPARE(log.lines().size(), linesAfterLoad);
}

void TestSvgContent::geometry_data()
{
    QTest::addColumn<bool>("checkBox");
    QTest::addColumn<double>("padding");
    QTest::addColumn<QRect>("expected");
    // A 48 x 24 picture fitted into 40 x 40 becomes 40 x 20. A button centres it, so y is 10; a
    // check box keeps it at the top left. A padding of 10 is taken once from each dimension, not
    // from each side: 30 x 30 remain, the picture becomes 30 x 15, x is 5 and y is 12.5, written
    // as 12.
    QTest::newRow("button") << false << 0.0 << QRect(0, 10, 40, 20);
    QTest::newRow("check box: top-left") << true << 0.0 << QRect(0, 0, 40, 20);
    QTest::newRow("button, padding 10") << false << 10.0 << QRect(5, 12, 30, 15);
}

void TestSvgContent::geometry()
{
    QFETCH(bool, checkBox);
    QFETCH(double, padding);
    QFETCH(QRect, expected);
    const QString wide =
        writeSvg("wide.svg", svgBytes(48, 24, "#00FF00", "<rect width=\"48\" height=\"24\"/>"));
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    if (checkBox) {
        // Any other user of the picture: drawn into a 40 x 40 rectangle of a check box.
        CheckBox box;
        box.setFilePath(wide);
        box.setPadding(padding);
        QStyleOption option;
        option.initFrom(&box);
        option.rect = QRect(0, 0, 40, 40);
        QPainter painter(&image);
        box.render(&painter, &option);
    } else {
        SvgImageButton button;
        button.setStyleSheet(kPlainSheet);
        button.resize(40, 40);
        button.setFilePath(wide);
        button.ensurePolished();
        button.setPadding(padding);
        button.render(&image);
    }
    const QRect bounds = spotOf(image, kFileGreen).bounds;
    // One pixel of tolerance on every side, because a picture that starts at a half pixel has
    // blended edge rows that may or may not count as green.
    QVERIFY2(qAbs(bounds.x() - expected.x()) <= 1 && qAbs(bounds.y() - expected.y()) <= 1 &&
                 qAbs(bounds.width() - expected.width()) <= 1 &&
                 qAbs(bounds.height() - expected.height()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(bounds.x())
                            .arg(bounds.y())
                            .arg(bounds.width())
                            .arg(bounds.height())));
}

void TestSvgContent::textStrip()
{
    for (const QString &text : {QStringLiteral("Save"), QString()}) {
        SvgImageButton button(text);
        button.setStyleSheet(kPlainSheet);
        button.resize(120, 40);
        button.setFilePath(mSquare);
        const Spot spot = spotOf(rendered(&button), kFileGreen);
        QVERIFY(spot.count > 0);
        const int textWidth = QFontMetrics(button.font()).size(Qt::TextShowMnemonic, text).width();
        // The picture is centred in the strip that the text leaves. Without text that is the whole
        // 120, so the middle is at 60. A text 32 wide would leave 120 - 32 - 28 = 60 and put the
        // middle at 30.
        const double stripWidth = text.isEmpty() ? 120.0 : 120.0 - textWidth - 28.0;
        QVERIFY2(qAbs(spot.centroid.x() - stripWidth / 2) <= 1.0,
                 qPrintable(QStringLiteral("%1 / %2").arg(spot.centroid.x()).arg(stripWidth / 2)));
        QVERIFY(qAbs(spot.centroid.y() - 20.0) <= 1.0);
    }
}

// Every row leaves no room or no valid scale for the picture. Nothing may be drawn then, and the
// division by an empty view box or a negative remainder must do no harm.
void TestSvgContent::degenerateGeometry_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("padding");
    QTest::addColumn<QString>("text");
    const QByteArray square = svgBytes(24, 24, "#00FF00", "<rect width=\"24\" height=\"24\"/>");
    QTest::newRow("view box 0 x 0")
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 0 0\" fill=\"#00FF00\">"
                      "<rect width=\"24\" height=\"24\"/></svg>")
        << QSize(40, 40) << 0.0 << QString();
    QTest::newRow("negative view box")
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 -24 -24\" fill=\"#00FF00\">"
                      "<rect width=\"24\" height=\"24\"/></svg>")
        << QSize(40, 40) << 0.0 << QString();
    // The padding of 60 is more than the 40 pixels there are, so the remaining size would be -20.
    QTest::newRow("padding beyond the rectangle") << square << QSize(40, 40) << 60.0 << QString();
    QTest::newRow("zero-sized widget") << square << QSize(0, 0) << 0.0 << QString();
    QTest::newRow("text wider than the button") << square << QSize(40, 40) << 0.0 << QString(30, 'W');
}

void TestSvgContent::degenerateGeometry()
{
    QFETCH(QByteArray, svg);
    QFETCH(QSize, size);
    QFETCH(double, padding);
    QFETCH(QString, text);
    SvgImageButton button(text);
    button.setStyleSheet(kPlainSheet);
    // A minimum size would keep resize() from reaching 0 x 0.
    button.setMinimumSize(0, 0);
    button.resize(size);
    button.setFilePath(writeSvg("degenerate.svg", svg));
    button.setPadding(padding);
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    button.render(&image);
    QCOMPARE(spotOf(image, kFileGreen).count, 0);
    // The rectangle has to be empty in the rows without text. For the row with the long text only
    // the missing green is required, not an empty rectangle.
    QVERIFY(button.pictureRect(QRectF(button.rect()), true).isEmpty() || !text.isEmpty());
}

void TestSvgContent::rotation()
{
    // Green on the left half only.
    const QString half =
        writeSvg("half.svg", svgBytes(24, 24, "#00FF00", "<rect width=\"12\" height=\"24\"/>"));
    SvgImageButton button;
    button.setStyleSheet(kPlainSheet);
    button.resize(40, 40);
    button.setFilePath(half);
    QImage image = rendered(&button);
    // The green half covers x from 0 to 20, so one point in the middle of each half is enough to
    // tell the halves apart.
    QVERIFY(isColor(image.pixelColor(10, 20), kFileGreen));
    QVERIFY(!isColor(image.pixelColor(30, 20), kFileGreen));
    // Turned by 90: the left half comes to lie at the bottom.
    button.setRotation(90);
    image = rendered(&button);
    QVERIFY(isColor(image.pixelColor(20, 30), kFileGreen));
    QVERIFY(!isColor(image.pixelColor(20, 10), kFileGreen));

    // Contents on the right half: turning around the contents keeps the picture there, turning
    // around the painted area moves it.
    const QString square = mSquare;
    SvgImageButton padded;
    // The padding leaves the contents rectangle from x = 40 to 80 with its middle at (60, 20),
    // while the middle of the whole widget is (40, 20). The two ways of turning therefore give
    // different places.
    padded.setStyleSheet(QString(kPlainSheet) + " SvgImageButton { padding-left: 40px; }");
    padded.resize(80, 40);
    padded.setFilePath(square);
    padded.setRotation(90);
    padded.setRotatesAroundContents(true);
    Spot spot = spotOf(rendered(&padded), kFileGreen);
    QVERIFY2(qAbs(spot.centroid.x() - 60) <= 1 && qAbs(spot.centroid.y() - 20) <= 1,
             qPrintable(QStringLiteral("%1,%2").arg(spot.centroid.x()).arg(spot.centroid.y())));
    // Turned around (40, 20), the middle of the picture goes from 20 pixels right of that point to
    // 20 above it, to (40, 0). The upper half is cut off by the widget's edge, and the visible
    // rest from y = 0 to 20 has its centroid near 10, below the limit of 15.
    padded.setRotatesAroundContents(false);
    spot = spotOf(rendered(&padded), kFileGreen);
    QVERIFY2(qAbs(spot.centroid.x() - 40) <= 1 && spot.centroid.y() < 15,
             qPrintable(QStringLiteral("%1,%2").arg(spot.centroid.x()).arg(spot.centroid.y())));
}

void TestSvgContent::cursorAndHover()
{
    QWidget window;
    window.resize(200, 100);
    auto *button = new SvgImageButton(&window);
    button->setGeometry(50, 30, 40, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(button->isFlat());
    button->setEnabled(false);
    // Disabling removes the button's own cursor instead of setting an arrow, so the cursor of the
    // parent shows, which is the arrow here.
    QVERIFY(!button->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(button->cursor().shape(), Qt::ArrowCursor);
    button->setEnabled(true);
    QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);

    QSignalSpy hover(button, &FlatImageButton::hoverStateChanged);
    // The pointer is first put outside the button, so that the next move is a real entry. The
    // button covers x from 50 to 89 and y from 30 to 69: (70, 50) lies inside and (150, 50)
    // outside again.
    QTest::mouseMove(&window, QPoint(5, 5));
    QTest::mouseMove(&window, QPoint(70, 50));
    QTRY_COMPARE(hover.size(), 1);
    QCOMPARE(hover.at(0).at(0).toBool(), true);
    QTest::mouseMove(&window, QPoint(150, 50));
    QTRY_COMPARE(hover.size(), 2);
    QCOMPARE(hover.at(1).at(0).toBool(), false);
}

// The arrow picture points right as it is, so the left button turns it by 180. With orientation 2
// there is no arrow, no layout and no "orientation" property, and the object name stays the one
// given from outside.
void TestSvgContent::arrowButton_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QVariant>("property");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<double>("arrowRotation");
    QTest::addColumn<bool>("arrowFirst");
    QTest::newRow("left") << 0 << QVariant("left") << "HighlightArrowButtonLeft" << 180.0 << true;
    QTest::newRow("right") << 1 << QVariant("right") << "HighlightArrowButtonRight" << 0.0 << false;
    QTest::newRow("none") << 2 << QVariant() << "given" << 0.0 << false;
}

void TestSvgContent::arrowButton()
{
    QFETCH(int, orientation);
    QFETCH(QVariant, property);
    QFETCH(QString, objectName);
    QFETCH(double, arrowRotation);
    QFETCH(bool, arrowFirst);
    QWidget parent;
    parent.setObjectName("given");
    // Goes through the three constructors: with icon and text, with text, and with neither. They
    // all have to set up the same arrow, layout and names.
    for (int form = 0; form < 3; ++form) {
        HighlightArrowButton *button = form == 0
                                           ? new HighlightArrowButton(orientation, QIcon(), "Next", &parent)
                                       : form == 1 ? new HighlightArrowButton(orientation, "Next", &parent)
                                                   : new HighlightArrowButton(orientation, &parent);
        if (orientation == 2)
            button->setObjectName("given");
        QCOMPARE(button->orientation(), orientation);
        QCOMPARE(button->property("orientation"), property);
        QCOMPARE(button->objectName(), objectName);
        QVERIFY(button->isFlat());
        QCOMPARE(button->text(), form == 2 ? QString() : QStringLiteral("Next"));
        SvgImageButton *arrow = button->findChild<SvgImageButton *>("HighlightArrowButtonIndicator");
        QCOMPARE(arrow, button->arrow());
        if (orientation == 2) {
            QVERIFY(!arrow);
            QVERIFY(!button->layout());
            continue;
        }
        QVERIFY(arrow);
        QCOMPARE(arrow->focusPolicy(), Qt::NoFocus);
        // The arrow is a button itself and lies on top of the outer one. It lets mouse events
        // through and takes no focus, so that a click on it reaches the button around it.
        QVERIFY(arrow->testAttribute(Qt::WA_TransparentForMouseEvents));
        QCOMPARE(arrow->rotation(), arrowRotation);
        auto *layout = qobject_cast<QHBoxLayout *>(button->layout());
        QVERIFY(layout);
        QCOMPARE(layout->contentsMargins(), QMargins());
        // The left button has its arrow as the first item of the layout; in the right button a
        // spacer comes first and pushes the arrow to the other end.
        QCOMPARE(layout->itemAt(0)->widget() == arrow, arrowFirst);
        QCOMPARE(layout->itemAt(0)->spacerItem() != nullptr, !arrowFirst);
        QCOMPARE(layout->stretch(0), arrowFirst ? 1 : 1);
        QCOMPARE(layout->stretch(1), arrowFirst ? 1 : 2);
    }
}

void TestSvgContent::checkBoxPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("picture");
    const QString images = ":/images/";
    const int unchecked = Qt::Unchecked;
    const int checked = Qt::Checked;
    // Check boxes, eye boxes and radio buttons use the same picture whether enabled or not, and
    // only the colour tells the states apart. The switch is different: its disabled states have
    // pictures of their own.
    for (const bool enabled : {true, false}) {
        const char *e = enabled ? "enabled" : "disabled";
        QTest::addRow("CheckBox unchecked %s", e)
            << "CheckBox" << unchecked << enabled << images + "ic_check_box_outline_blank_white_24px.svg";
        QTest::addRow("CheckBox checked %s", e)
            << "CheckBox" << checked << enabled << images + "ic_check_box_white_24px.svg";
        QTest::addRow("VisibleCheckBox unchecked %s", e)
            << "VisibleCheckBox" << unchecked << enabled << images + "ic_remove_red_eye_blank_white_24px.svg";
        QTest::addRow("VisibleCheckBox checked %s", e)
            << "VisibleCheckBox" << checked << enabled << images + "ic_remove_red_eye_white_24px.svg";
        QTest::addRow("RadioButton unchecked %s", e)
            << "RadioButton" << unchecked << enabled << images + "ic_radio_button_unchecked_white_24px.svg";
        QTest::addRow("RadioButton checked %s", e)
            << "RadioButton" << checked << enabled << images + "ic_radio_button_checked_white_24px.svg";
    }
    // There is no third picture: a partially checked box looks like an unchecked one.
    QTest::newRow("CheckBox partially checked") << "CheckBox" << int(Qt::PartiallyChecked) << true
                                                << images + "ic_check_box_outline_blank_white_24px.svg";
    QTest::newRow("SwitchCheckBox off")
        << "SwitchCheckBox" << unchecked << true << images + "ic_check_box_switch_blank_white_24px.svg";
    QTest::newRow("SwitchCheckBox on")
        << "SwitchCheckBox" << checked << true << images + "ic_check_box_switch_white_24px.svg";
    QTest::newRow("SwitchCheckBox off, disabled")
        << "SwitchCheckBox" << unchecked << false << images + "ic_check_box_switch_inactive_disabled.svg";
    QTest::newRow("SwitchCheckBox on, disabled")
        << "SwitchCheckBox" << checked << false << images + "ic_check_box_switch_active_disabled.svg";
}

void TestSvgContent::checkBoxPictures()
{
    QFETCH(QString, kind);
    QFETCH(int, state);
    QFETCH(bool, enabled);
    QFETCH(QString, picture);
    std::unique_ptr<QAbstractButton> widget;
    if (kind == "RadioButton") {
        widget = std::make_unique<RadioButton>("Choice");
        widget->setChecked(state == Qt::Checked);
    } else {
        std::unique_ptr<CheckBox> box;
        if (kind == "VisibleCheckBox")
            box = std::make_unique<VisibleCheckBox>();
        else if (kind == "SwitchCheckBox")
            box = std::make_unique<SwitchCheckBox>("Switch");
        else
            box = std::make_unique<CheckBox>("Box");
        // The third state is allowed only in the row that needs it, and before the state is set.
        box->setTristate(state == Qt::PartiallyChecked);
        box->setCheckState(Qt::CheckState(state));
        widget = std::move(box);
    }
    widget->setEnabled(enabled);
    widget->resize(80, 24);
    // Painted once before the check, so that a picture chosen or loaded only while painting is in
    // place.
    rendered(widget.get());
    // The widget is held as a QAbstractButton, which knows nothing of the SVG base class;
    // dynamic_cast can cross from one base to the other.
    auto *svg = dynamic_cast<AbstractSvgContentWidget *>(widget.get());
    QCOMPARE(svg->filePath(), picture);
    QVERIFY(svg->svgRenderer() && svg->svgRenderer()->isValid());
    // Without a fill on the root element the state colours would have nothing to replace, so every
    // picture of the kit has to have one.
    QVERIFY(svg->svgDocument().documentElement().hasAttribute("fill"));
}

void TestSvgContent::repaintKeepsTheRenderer()
{
    CheckBox box("Box");
    box.resize(80, 24);
    box.setSvgFillColor(kFill);
    box.setSvgHoverColor(kHover);
    rendered(&box);
    QPointer<QSvgRenderer> renderer = box.svgRenderer();
    rendered(&box);
    rendered(&box);
    // Repainting in an unchanged state must not load the picture again; the same renderer object
    // shows that it was kept.
    QCOMPARE(box.svgRenderer(), renderer.data());
    box.setChecked(true);
    rendered(&box);
    QVERIFY(box.svgRenderer() != renderer.data());
    // The picture it left stays loaded: unchecked again, the box draws with the same renderer.
    box.setChecked(false);
    rendered(&box);
    QCOMPARE(box.svgRenderer(), renderer.data());
}

void TestSvgContent::styleSheetReachesTheAccessors()
{
    QWidget window;
    // A type selector also matches derived classes, so the rule for SvgImageButton reaches the
    // HighlightButton below.
    window.setStyleSheet(QStringLiteral("SvgImageButton { qproperty-svgFillColor: #123456; "
                                        "qproperty-svgHoverColor: #654321; qproperty-padding: 7; "
                                        "qproperty-filePath: url(%1); }"
                                        "CheckBox { qproperty-svgDisabledColor: #abcdef; }")
                             .arg(mSquare));
    auto *button = new HighlightButton("Go", &window);
    auto *box = new CheckBox(&window);
    // The qproperty values are assigned when a widget is polished, which normally happens when it
    // is first shown. The window is not shown here, so polishing is asked for.
    button->ensurePolished();
    box->ensurePolished();
    QCOMPARE(button->svgFillColor(), QColor("#123456"));
    QCOMPARE(button->svgHoverColor(), QColor("#654321"));
    QCOMPARE(button->padding(), 7.0);
    QCOMPARE(button->filePath(), mSquare);
    QVERIFY(button->svgRenderer()->isValid());
    QCOMPARE(box->svgDisabledColor(), QColor("#abcdef"));
}

void TestSvgContent::constructorsOfTheKit()
{
    const QIcon icon;
    FlatImageButton flatIcon(icon, "a");
    FlatImageButton flatText("b");
    SvgImageButton svgIcon(icon, "c");
    HighlightButton highlight(icon, "d");
    SecondaryButton secondary("e");
    for (QPushButton *button :
         std::initializer_list<QPushButton *>{&flatIcon, &flatText, &svgIcon, &highlight, &secondary}) {
        QVERIFY(button->isFlat());
        QCOMPARE(button->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!button->text().isEmpty());
    }
    // Without a file path there is no renderer at all, unlike a path that cannot be read, which
    // gives an invalid one.
    QVERIFY(!svgIcon.svgRenderer());
    RadioButton radio("r");
    // The radio button chooses its picture in the constructor, before any style sheet or paint.
    QCOMPARE(radio.filePath(), QStringLiteral(":/images/ic_radio_button_unchecked_white_24px.svg"));
    CheckBox box("c");
    QCOMPARE(box.text(), QStringLiteral("c"));
}

// Each row changes one thing that goes into the size of a push button: font, flatness,
// surroundings, style sheet, text, icon or menu. The function in "set" is applied to every button
// the test makes, after it has been put into its host.
void TestSvgContent::sizeHintIsThePushButtons_data()
{
    QTest::addColumn<QString>("sheet");
    // 0 a plain widget, 1 a dialog (its buttons are auto-default), 2 a dialog button box.
    QTest::addColumn<int>("host");
    QTest::addColumn<StateSetter>("set");
    const StateSetter nothing = [](QAbstractButton *) {};
    QTest::newRow("no text: the application font") << QString() << 0 << nothing;
    QTest::newRow("a larger bold font") << QString() << 0 << StateSetter([](QAbstractButton *b) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(23);
        font.setBold(true);
        b->setFont(font);
    });
    QTest::newRow("a font in points") << QString() << 0 << StateSetter([](QAbstractButton *b) {
        QFont font(QStringLiteral("DejaVu Serif"));
        font.setPointSizeF(15.5);
        b->setFont(font);
    });
    QTest::newRow("not flat") << QString() << 0
                              << StateSetter([](QAbstractButton *b) { static_cast<QPushButton *>(b)->setFlat(false); });
    QTest::newRow("auto-default in a dialog") << QString() << 1 << nothing;
    QTest::newRow("tool bar rule: 30 x 30, no border")
        << QStringLiteral("SvgImageButton { min-width: 30px; max-width: 30px; min-height: 30px; "
                          "max-height: 30px; background: transparent; border: none; }")
        << 0 << nothing;
    QTest::newRow("font and padding from the style sheet")
        << QStringLiteral("SvgImageButton { font-size: 19px; padding: 3px 9px; border: 2px solid red; }") << 0
        << nothing;
    QTest::newRow("text") << QString() << 0 << StateSetter([](QAbstractButton *b) { b->setText("Save"); });
    QTest::newRow("icon") << QString() << 0 << StateSetter([](QAbstractButton *b) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::red);
        b->setIcon(QIcon(pixmap));
    });
    QTest::newRow("menu") << QString() << 0 << StateSetter([](QAbstractButton *b) {
        static_cast<QPushButton *>(b)->setMenu(new QMenu(b));
    });
    QTest::newRow("in a dialog button box") << QString() << 2 << nothing;
}

// Layouts take a button's size from its size hint: whatever the button's font, style and
// surroundings, it is the push button's own, also for a second button of the same kind (whose
// placeholder measure is the one kept) and after the font changed.
void TestSvgContent::sizeHintIsThePushButtons()
{
    QFETCH(QString, sheet);
    QFETCH(int, host);
    QFETCH(StateSetter, set);
    std::unique_ptr<QWidget> window;
    if (host == 1)
        window = std::make_unique<QDialog>();
    else
        window = std::make_unique<QWidget>();
    window->setStyleSheet(sheet);
    // Null unless the row asks for a button box; make() then leaves the button directly in the
    // window.
    auto *box = host == 2 ? new QDialogButtonBox(window.get()) : nullptr;
    auto make = [&] {
        auto *button = new SvgImageButton(window.get());
        if (box)
            box->addButton(button, QDialogButtonBox::ActionRole);
        set(button);
        return button;
    };
    // Each button's own answer is taken first: the push button's would polish the button.
    auto mismatch = [](SvgImageButton *button) {
        const QSize hint = button->sizeHint();
        const QSize minimum = button->minimumSizeHint();
        // The qualified call goes past the override and asks QPushButton itself.
        const QSize expected = button->QPushButton::sizeHint();
        if (hint == expected && minimum == expected)
            return QString();
        return QStringLiteral("hint %1 x %2, minimum %3 x %4, push button %5 x %6")
            .arg(hint.width())
            .arg(hint.height())
            .arg(minimum.width())
            .arg(minimum.height())
            .arg(expected.width())
            .arg(expected.height());
    };
    SvgImageButton *first = make();
    QString differs = mismatch(first);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    SvgImageButton *second = make();
    differs = mismatch(second);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    QFont other(QStringLiteral("DejaVu Sans Mono"));
    other.setPixelSize(17);
    other.setItalic(true);
    second->setFont(other);
    differs = mismatch(second);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
    // The first button is asked again after the second got another font: a measure kept for the
    // new font must not be given to a button that still has the old one.
    differs = mismatch(first);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

// A font added while the program runs may give a family that was measured before in a fallback
// face: buttons made afterwards measure the new face.
void TestSvgContent::sizeHintFollowsAFontAddedLater()
{
    QFile file(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray data = file.readAll();
    // The same font under a family name of its own (as long as the old one, so nothing moves),
    // in the one-byte and the UTF-16 name records alike.
    const QByteArray from("DejaVu Sans Mono");
    const QByteArray to("Kettle Sans Mono");
    // Puts a zero byte before each character, which is how UTF-16 with the high byte first stores
    // plain ASCII text. Names stored in that form would not be found by the one-byte replacement.
    auto wide = [](const QByteArray &text) {
        QByteArray out;
        for (char c : text)
            out.append('\0').append(c);
        return out;
    };
    data.replace(from, to);
    data.replace(wide(from), wide(to));
    QFont font(QString::fromLatin1(to));
    font.setPixelSize(20);

    // Asks for a family that does not exist yet, so the text is measured in a fallback face. Any
    // measure kept under this family name is out of date once the font is added.
    SvgImageButton fallback;
    fallback.setFont(font);
    const QSize before = fallback.sizeHint();
    QCOMPARE(fallback.QPushButton::sizeHint(), before);

    const int id = QFontDatabase::addApplicationFontFromData(data);
    // An id of -1 means that the font data was rejected; the next check makes sure that the
    // renamed family is the one that was registered.
    QVERIFY(id != -1);
    QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(QString::fromLatin1(to)));
    SvgImageButton later;
    later.setFont(font);
    const QSize after = later.sizeHint();
    QCOMPARE(later.QPushButton::sizeHint(), after);
    // The new face is narrower than the fallback: the measure was taken again.
    QVERIFY2(after != before, qPrintable(QStringLiteral("%1 x %2").arg(after.width()).arg(after.height())));
    // Takes the font out again, so that it does not stay available to the tests that follow.
    QFontDatabase::removeApplicationFont(id);
}

void TestSvgContent::referencePictures()
{
    // Sets every colour and size the pictures depend on, so that they do not follow the look of
    // the platform's own style.
    const QString sheet = QStringLiteral(
        "QWidget#referencePanel { background-color: #1E1D1E; }"
        "HighlightButton { color: #FFFFFF; background-color: #FF6014; border: none; border-radius: 3px; "
        "padding: 5px 10px 5px 30px; min-height: 20px; qproperty-svgFillColor: #FFFFFF; }"
        "SvgImageButton#HighlightArrowButtonIndicator { max-width: 18px; padding: 0px; border: none; "
        "background: transparent; qproperty-filePath: url(\":/images/list_widget_arrow.svg\"); "
        "qproperty-svgFillColor: #FFFFFF; qproperty-svgHoverColor: #FFFFFF; }"
        "SwitchCheckBox { color: #FFFFFF; min-height: 22px; max-height: 22px; margin: 0px; padding: 0px; "
        "qproperty-svgFillColor: #D2D2D2; qproperty-svgHoverColor: #FF6014; }"
        "SwitchCheckBox::indicator { width: 35px; height: 22px; image: none; border: none; }");
    struct Case
    {
        QString name;
        std::function<QWidget *(QWidget *)> make;
        QSize size;
    };
    const QList<Case> cases = {
        {"arrow_button_left",
         [](QWidget *parent) { return new HighlightArrowButton(HighlightArrowButton::Left, "Back", parent); },
         QSize(120, 32)},
        {"switch_checked",
         [](QWidget *parent) {
             auto *box = new SwitchCheckBox("On", parent);
             box->setChecked(true);
             return box;
         },
         QSize(80, 22)},
        {"switch_unchecked", [](QWidget *parent) { return new SwitchCheckBox("Off", parent); },
         QSize(80, 22)},
    };
    for (const Case &c : cases) {
        QWidget panel;
        panel.setObjectName("referencePanel");
        // Makes the panel paint the background colour from the style sheet, which then surrounds
        // the widget in the picture.
        panel.setAttribute(Qt::WA_StyledBackground);
        panel.setStyleSheet(sheet);
        // Leaves 4 pixels of panel on every side: a 120 x 32 button sits at (4, 4) in a panel of
        // 128 x 40, so something painted just outside the widget's outline would not be hidden by
        // the picture's edge.
        panel.setFixedSize(c.size + QSize(8, 8));
        QWidget *widget = c.make(&panel);
        widget->setGeometry(QRect(QPoint(4, 4), c.size));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The whole panel is grabbed, not the widget alone, and compared with the stored picture
        // named after the case.
        VELMORA_COMPARE_REFERENCE(panel.grab().toImage(), "gui/reference/" + c.name + ".png");
    }
}

VELMORA_TEST_MAIN(TestSvgContent)
#include "tst_svgcontent.moc"
