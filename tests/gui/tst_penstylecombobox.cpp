// The pen style box and its row delegate: the entries and the choice of a style, the closed box's
// look in the dark and the bright application style (samples and "No Border"), where and how thick
// the sample is drawn, the custom style's short dashes, and the rows of the open list (text colour
// at 90 %, a foreground brush of the model, "No Border").
#include "TestMain.h"

#include "ReferenceImage.h"

#include "gui/ApplicationStyleLoader.h"
#include "gui/PenStyleComboBox.h"
#include "gui/PixmapDelegate.h"
#include "gui/WidgetStyles.h"
#include "util/BuiltInFonts.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

const QColor kSampleColor(QStringLiteral("#b2b2b2"));

// A box of the fixed size in a window of its own with the application style's sheet, shown.
struct ShownBox
{
    explicit ShownBox(int styleId = -1)
    {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        window.setFont(font);
        if (styleId >= 0)
            applyStyleSheetOfStyle(&window, styleId);
        box = new PenStyleComboBox(&window);
        box->setGeometry(0, 0, 200, 24);
        window.resize(200, 24);
        window.show();
    }
    QImage picture() const
    {
        return box->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }

    QWidget window;
    PenStyleComboBox *box = nullptr;
};

// The sample area of the box: the style's focus rectangle less 5 px on each side.
QRect sampleArea(PenStyleComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    return box->style()->subElementRect(QStyle::SE_ComboBoxFocusRect, &option, box).adjusted(5, 0, -5, 0);
}

bool near(const QColor &a, const QColor &b, int tolerance = 12)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

// The runs of pixels of the colour along the row between x0 and x1.
int runsAlong(const QImage &image, int y, int x0, int x1, const QColor &color)
{
    int runs = 0;
    bool inside = false;
    for (int x = x0; x < x1; ++x) {
        const bool on = near(image.pixelColor(x, y), color, 40);
        if (on && !inside)
            ++runs;
        inside = on;
    }
    return runs;
}

// Rows painted by the delegate into a transparent picture, each 20 px high and 120 px wide.
QImage paintRows(QStandardItemModel *model)
{
    PixmapDelegate delegate;
    QImage image(120, 20 * model->rowCount(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (int row = 0; row < model->rowCount(); ++row) {
        QStyleOptionViewItem option;
        option.rect = QRect(0, 20 * row, 120, 20);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        option.font = font;
        option.palette.setColor(QPalette::Text, Qt::white);
        delegate.paint(&painter, option, model->index(row, 0));
    }
    painter.end();
    return image;
}

QStandardItem *styleRow(int style)
{
    auto *item = new QStandardItem;
    item->setData(style, Qt::UserRole);
    return item;
}

} // namespace

class TestPenStyleComboBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void entries();
    void choosingAStyle_data();
    void choosingAStyle();
    void closedBoxLooks_data();
    void closedBoxLooks();
    void sampleGeometry();
    void customStyleDrawsShortDashes();
    void delegateRows();
};

void TestPenStyleComboBox::initTestCase()
{
    initializeFonts();
    ApplicationStyleLoader::instance()->reloadStyleSheets(false);
}

void TestPenStyleComboBox::entries()
{
    PenStyleComboBox box;
    QCOMPARE(box.objectName(), QStringLiteral("penStyleCombo"));
    QCOMPARE(box.sizeHint(), QSize(200, 16));
    QCOMPARE(box.count(), 6);
    for (int row = 0; row < 6; ++row) {
        QCOMPARE(box.itemData(row, Qt::UserRole), QVariant(row + 1));
        QVERIFY(box.itemText(row).isEmpty());
        QVERIFY(box.itemIcon(row).isNull());
    }
    // The open list draws its rows with the sample delegate, which the box owns.
    auto *delegate = qobject_cast<PixmapDelegate *>(box.itemDelegate());
    QVERIFY(delegate);
    QCOMPARE(delegate->parent(), &box);
}

void TestPenStyleComboBox::choosingAStyle_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("reported");
    for (int style = 1; style <= 6; ++style)
        QTest::addRow("style %d", style) << style << style - 1 << style;
    QTest::newRow("no pen") << 0 << -1 << 0;
    QTest::newRow("beyond the last") << 7 << -1 << 0;
    QTest::newRow("from a file") << 99 << -1 << 0;
    QTest::newRow("negative") << -1 << -1 << 0;
}

void TestPenStyleComboBox::choosingAStyle()
{
    QFETCH(int, style);
    QFETCH(int, index);
    QFETCH(int, reported);
    PenStyleComboBox box;
    box.setCurrentIndex(2);
    box.setPenStyle(style);
    QCOMPARE(box.currentIndex(), index);
    QCOMPARE(box.penStyle(), reported);
}

void TestPenStyleComboBox::closedBoxLooks_data()
{
    QTest::addColumn<int>("styleId");
    QTest::addColumn<int>("penStyle");
    QTest::addColumn<QString>("reference");
    for (const auto &[id, name] : {std::pair<int, const char *>{2, "dark"}, {3, "bright"}}) {
        for (int pen : {1, 2, 6, 0}) {
            const QString reference = QStringLiteral("gui/reference/penstyle_%1_%2.png").arg(name).arg(pen);
            QTest::addRow("%s %d", name, pen) << id << pen << reference;
        }
    }
}

void TestPenStyleComboBox::closedBoxLooks()
{
    QFETCH(int, styleId);
    QFETCH(int, penStyle);
    QFETCH(QString, reference);
    ShownBox shown(styleId);
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    shown.box->setPenStyle(penStyle);
    QCOMPARE(shown.box->size(), QSize(200, 24));
    VELMORA_COMPARE_REFERENCE(shown.picture(), reference);
}

// The solid sample: 4 px thick in #b2b2b2 at the sample area's middle, from x = 5 to the area's
// width; "No Border" in the same colour around the area's centre.
void TestPenStyleComboBox::sampleGeometry()
{
    ShownBox shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    shown.box->setPenStyle(1);
    const QRect area = sampleArea(shown.box);
    QVERIFY(area.width() > 20);
    const QImage image = shown.picture();
    const int y = area.top() + area.height() / 2;
    for (int x : {6, area.width() / 2, area.width() - 1})
        QVERIFY2(near(image.pixelColor(x, y), kSampleColor), qPrintable(QString::number(x)));
    // 4 px: the pen covers y - 2 … y + 1.
    int covered = 0;
    for (int row = y - 4; row <= y + 4; ++row)
        covered += near(image.pixelColor(area.width() / 2, row), kSampleColor) ? 1 : 0;
    QCOMPARE(covered, 4);
    // Nothing of the sample beyond its end (the square cap adds half the width).
    QVERIFY(!near(image.pixelColor(area.width() + 4, y), kSampleColor));

    shown.box->setPenStyle(0);
    const QImage none = shown.picture();
    QVERIFY(!near(none.pixelColor(area.width() / 2, y), kSampleColor) ||
            !near(none.pixelColor(6, y), kSampleColor));
    // The text's colour shows near the centre, and not at the area's left end.
    int textPixels = 0;
    for (int x = area.center().x() - 30; x < area.center().x() + 30; ++x) {
        for (int row = area.top(); row <= area.bottom(); ++row)
            textPixels += near(none.pixelColor(x, row), kSampleColor, 60) ? 1 : 0;
    }
    QVERIFY(textPixels > 20);
    for (int row = area.top(); row <= area.bottom(); ++row)
        QVERIFY(!near(none.pixelColor(area.left() + 2, row), kSampleColor, 60));
}

// Style 6: dashes of 0.1 pen widths, gaps of 1.5 (6 px at 4 px): one run every 6.4 px.
void TestPenStyleComboBox::customStyleDrawsShortDashes()
{
    ShownBox shown;
    QVERIFY(QTest::qWaitForWindowExposed(&shown.window));
    const QRect area = sampleArea(shown.box);
    const int y = area.top() + area.height() / 2;

    shown.box->setPenStyle(1);
    QCOMPARE(runsAlong(shown.picture(), y, 5, area.width(), kSampleColor), 1);
    shown.box->setPenStyle(6);
    const int runs = runsAlong(shown.picture(), y, 5, area.width(), kSampleColor);
    const int expected = (area.width() - 5) / 6.4;
    QVERIFY2(std::abs(runs - expected) <= 2, qPrintable(QStringLiteral("%1 runs").arg(runs)));
    // Dots, not dashes: another style's dashes are fewer and longer.
    shown.box->setPenStyle(2);
    QVERIFY(runsAlong(shown.picture(), y, 5, area.width(), kSampleColor) < runs / 2);
}

// Row 0 solid in the text colour at 90 %, row 1 red from the model's foreground brush at 90 %,
// row 2 "No Border".
void TestPenStyleComboBox::delegateRows()
{
    QStandardItemModel model;
    model.appendRow(styleRow(1));
    QStandardItem *red = styleRow(2);
    red->setData(QBrush(Qt::red), Qt::ForegroundRole);
    model.appendRow(red);
    model.appendRow(styleRow(0));
    const QImage rows = paintRows(&model);

    const QColor white = rows.pixelColor(60, 10);
    QVERIFY(near(white, QColor(255, 255, 255, 230), 2));
    bool redSeen = false;
    for (int x = 5; x < 115 && !redSeen; ++x)
        redSeen = near(rows.pixelColor(x, 30), QColor(255, 0, 0, 230), 2);
    QVERIFY(redSeen);
    for (int x = 5; x < 115; ++x)
        QVERIFY(!near(rows.pixelColor(x, 30), QColor(255, 255, 255, 230), 60));
    // "No Border" in the text colour, left-aligned in the sample area; no sample line.
    int textPixels = 0;
    int lineRun = 0;
    int firstColumn = 120;
    for (int x = 0; x < 120; ++x) {
        for (int y = 40; y < 60; ++y) {
            if (rows.pixelColor(x, y).alpha() > 100) {
                ++textPixels;
                firstColumn = std::min(firstColumn, x);
            }
        }
        lineRun += rows.pixelColor(x, 50).alpha() > 100 ? 1 : 0;
    }
    QVERIFY(textPixels > 40);
    QVERIFY(lineRun < 60);
    QVERIFY2(firstColumn >= 5 && firstColumn < 12, qPrintable(QString::number(firstColumn)));
    VELMORA_COMPARE_REFERENCE(rows, "gui/reference/penstyle_rows.png");
}

VELMORA_TEST_MAIN(TestPenStyleComboBox)
#include "tst_penstylecombobox.moc"
