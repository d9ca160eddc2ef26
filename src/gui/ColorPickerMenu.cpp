/*
 * Drives the colour pop-up, whose sources of a colour (a click in a grid, the system dialog, the
 * screen magnifier) meet in `selectColor`. That method updates the process-wide recent list,
 * writes it to the settings, repaints the grids and emits `finished` last. Palette and recent list
 * live in function-local statics that `buildColorLists` fills together, so code that reads them
 * calls it first. `mTracker` doubles as the magnifier's state: while it is set, the grids are
 * hidden and an override cursor is active, and `stopMagnifier` undoes all of this together.
 */
#include "gui/ColorPickerMenu.h"

#include "core/MouseTracker.h"
#include "core/UserDefault.h"
#include "gui/ColorGrid.h"
#include "gui/ColorMagnifier.h"
#include "gui/FlatImageButton.h"
#include "gui/SvgImageButton.h"
#include "util/DisplayRatio.h"

#include <QApplication>
#include <QColorDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QVBoxLayout>

#include <array>

namespace {

constexpr int kRecentColorCount = 12;
constexpr int kColumns = 12;
const QSize kMenuSize(155, 173);

using Rgb = std::array<double, 3>;

// The hue columns of the listed palette rows (red, green and blue fractions).
constexpr std::array<Rgb, kColumns> kDarkRow = {{{.01, .21, .28},
                                                 {.01, .12, .33},
                                                 {.07, .02, .22},
                                                 {.18, .03, .23},
                                                 {.23, .02, .1},
                                                 {.35, .02, .01},
                                                 {.34, .1, .01},
                                                 {.33, .2, .01},
                                                 {.32, .23, .02},
                                                 {.39, .38, .05},
                                                 {.3, .33, .04},
                                                 {.14, .23, .07}}};
// Used twice by `buildColorLists`: as the end of the dark half and the start of the light half, so
// both halves meet in row 5 without a jump.
constexpr std::array<Rgb, kColumns> kMiddleRow = {{{.09, .64, .83},
                                                   {.12, .39, .98},
                                                   {.3, .15, .69},
                                                   {.59, .18, .73},
                                                   {.71, .18, .36},
                                                   {.99, .25, .14},
                                                   {.99, .41, .12},
                                                   {.98, .66, .14},
                                                   {.98, .77, .15},
                                                   {.99, .98, .32},
                                                   {.84, .91, .28},
                                                   {.47, .72, .28}}};
constexpr std::array<Rgb, kColumns> kLightRow = {{{.8, .94, .99},
                                                  {.83, .89, .99},
                                                  {.85, .79, .99},
                                                  {.94, .79, .99},
                                                  {.97, .82, .87},
                                                  {.99, .85, .84},
                                                  {1, .88, .84},
                                                  {1, .92, .83},
                                                  {.99, .94, .83},
                                                  {.99, .98, .87},
                                                  {.96, .98, .86},
                                                  {.87, .92, .83}}};
// Eleven values, because the transparent entry takes the first place of row 0: 1 + 11 fills the
// twelve columns, and the hue rows after it stay aligned.
constexpr std::array<double, 11> kGreys = {1, .92, .83, .75, .66, .57, .47, .37, .26, .13, 0};

QList<QColor> &paletteList()
{
    static QList<QColor> colors;
    return colors;
}

QList<QColor> &recentList()
{
    static QList<QColor> colors;
    return colors;
}

// The stored recent colours: valid ones only, at most twelve.
QList<QColor> storedRecentColors()
{
    // The size is tested before each append, so the list stops at exactly twelve. Of equal colours
    // the first is kept, which is the newest one, as the list is stored newest first.
    QList<QColor> colors;
    for (const QColor &color : UserDefault::userColors()) {
        if (colors.size() == kRecentColorCount)
            break;
        if (color.isValid() && !colors.contains(color))
            colors.append(color);
    }
    return colors;
}

void buildColorLists()
{
    // The palette serves as the "already built" mark for both lists. The recent list could not do
    // so, since it may rightly be empty.
    QList<QColor> &colors = paletteList();
    if (!colors.isEmpty())
        return;
    colors.append(QColor(Qt::transparent));
    for (double grey : kGreys)
        colors.append(QColor::fromRgbF(grey, grey, grey, 1));
    // Rows 1 to 9; rows between the listed ones step linearly from one to the next.
    for (int row = 1; row <= 9; ++row) {
        // Row 5 still belongs to the first half, with t = (5 - 1) / 4 = 1, which is the middle row
        // itself; row 6 starts the second half at t = 0.25. Row 3, column 0 has t = 0.5, so its
        // red is .01 + 0.5 * (.09 - .01) = .05.
        const auto &from = row <= 5 ? kDarkRow : kMiddleRow;
        const auto &to = row <= 5 ? kMiddleRow : kLightRow;
        const double t = row <= 5 ? (row - 1) / 4.0 : (row - 5) / 4.0;
        for (int column = 0; column < kColumns; ++column) {
            Rgb rgb;
            for (int channel = 0; channel < 3; ++channel)
                rgb[channel] = from[column][channel] + t * (to[column][channel] - from[column][channel]);
            colors.append(QColor::fromRgbF(rgb[0], rgb[1], rgb[2], 1));
        }
    }
    // 8-bit colours, equal to colours read back from 8-bit sources.
    for (int i = 1; i < colors.size(); ++i)
        colors[i] = QColor::fromRgba(colors.at(i).rgba());
    // Runs once per process, together with the palette; later changes go through `selectColor`,
    // which keeps list and settings equal.
    recentList() = storedRecentColors();
}

} // namespace

ColorPickerMenu::ColorPickerMenu(QWidget *parent) : QMenu(parent)
{
    buildColorLists();
    mPaletteGrid = new ColorGrid(this, ColorGrid::Palette);
    mRecentGrid = new ColorGrid(this, ColorGrid::RecentColors);
    mMagnifier = new ColorMagnifier(this);
    // The magnifier takes the place of both grids: their two heights plus the 5 px the layout puts
    // between them. If the layout spacing changes, the 5 here must change with it.
    mMagnifier->setFixedSize(mPaletteGrid->width(), mPaletteGrid->height() + mRecentGrid->height() + 5);
    mMagnifier->hide();
    mMagnifierButton = new SvgImageButton(this);
    mMagnifierButton->setObjectName(QStringLiteral("colorMagnifier"));
    mMagnifierButton->setToolTip(tr("pick a colour from the screen"));
    mSystemColorButton = new FlatImageButton(tr("more..."), this);
    mSystemColorButton->setObjectName(QStringLiteral("colorPickerMenuSystemColorButton"));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(5);
    layout->addWidget(mPaletteGrid, 0, Qt::AlignHCenter);
    layout->addWidget(mRecentGrid, 0, Qt::AlignHCenter);
    layout->addWidget(mMagnifier, 0, Qt::AlignHCenter);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    buttons->addWidget(mSystemColorButton);
    buttons->addWidget(mMagnifierButton);
    layout->addLayout(buttons);
    setFixedSize(kMenuSize);

    connect(mPaletteGrid, &ColorGrid::colorClicked, this, &ColorPickerMenu::onColorClicked);
    connect(mRecentGrid, &ColorGrid::colorClicked, this, &ColorPickerMenu::onColorClicked);
    connect(mSystemColorButton, &QPushButton::clicked, this, &ColorPickerMenu::onSystemColorButtonClicked);
    connect(mMagnifierButton, &QPushButton::clicked, this, &ColorPickerMenu::startMagnifier);
}

ColorPickerMenu::~ColorPickerMenu()
{
    // The override cursor belongs to the application, not to the menu, so it would outlive a menu
    // destroyed while magnifying. The child widgets still exist here, as QWidget deletes them only
    // after this body.
    stopMagnifier();
}

const QList<QColor> &ColorPickerMenu::colorPalette()
{
    buildColorLists();
    return paletteList();
}

const QList<QColor> &ColorPickerMenu::recentColors()
{
    buildColorLists();
    return recentList();
}

void ColorPickerMenu::reloadRecentColorsForTesting()
{
    buildColorLists();
    recentList() = storedRecentColors();
}

void ColorPickerMenu::setCurrentColor(const QColor &color)
{
    // Only the mark changes: the recent colours stay as they are and nothing is emitted, so a
    // caller can show a value without it counting as a choice.
    mCurrentColor = color;
    updateGrids();
}

QSize ColorPickerMenu::sizeHint() const
{
    // QMenu derives its own hint from its actions, and this menu's content is a layout of widgets
    // instead. The hint must agree with the fixed size set in the constructor.
    return kMenuSize;
}

void ColorPickerMenu::updateGrids()
{
    mPaletteGrid->update();
    mRecentGrid->update();
}

void ColorPickerMenu::selectColor(const QColor &color)
{
    mCurrentColor = color;
    QList<QColor> &colors = recentList();
    // Removing before prepending moves a known colour to the front instead of listing it twice.
    // With twelve entries, choosing one of them gives 11, then 12, and nothing is lost; a new
    // colour gives 13, and the oldest drops out.
    colors.removeAll(color);
    colors.prepend(color);
    while (colors.size() > kRecentColorCount)
        colors.removeLast();
    UserDefault::setUserColors(colors);
    updateGrids();
    // Emitted after the state, the list and the settings are up to date, so a slot that reads them
    // back sees the new choice.
    emit finished(color);
}

void ColorPickerMenu::onColorClicked(const QColor &color)
{
    selectColor(color);
    hide();
}

void ColorPickerMenu::mousePressEvent(QMouseEvent *event)
{
    // A press on the menu between its parts keeps it open.
    if (rect().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    // Reached only for a press outside the rectangle, where QMenu's own handling closes the
    // pop-up.
    QMenu::mousePressEvent(event);
}

void ColorPickerMenu::mouseReleaseEvent(QMouseEvent *event)
{
    // The release is swallowed like the press; otherwise QMenu would treat it as a click on the
    // menu and could close it.
    if (rect().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    QMenu::mouseReleaseEvent(event);
}

void ColorPickerMenu::hideEvent(QHideEvent *event)
{
    // Covers a menu that closes while the magnifier runs, with Escape for instance. The grids are
    // put back too, so the next opening starts with them.
    stopMagnifier();
    QMenu::hideEvent(event);
}

void ColorPickerMenu::onSystemColorButtonClicked()
{
    const int capacity = QColorDialog::customCount();
    // `next` counts filled slots, not stored entries: invalid colours are skipped and the valid
    // ones move up without gaps. Slots beyond the last valid colour keep what they held.
    int next = 0;
    for (const QColor &color : UserDefault::colorPickerCustomColors()) {
        if (next == capacity)
            break;
        if (color.isValid())
            QColorDialog::setCustomColor(next++, color);
    }
    QColorDialog dialog;
    if (dialog.exec() == QDialog::Accepted) {
        selectColor(dialog.selectedColor());
        dialog.close();
    }
    // Runs after a cancelled dialog as well, because the user may have defined custom colours
    // before cancelling. All slots are saved, in slot order.
    QList<QColor> custom;
    for (int i = 0; i < capacity; ++i)
        custom.append(QColorDialog::customColor(i));
    UserDefault::setColorPickerCustomColors(custom);
}

void ColorPickerMenu::startMagnifier()
{
    // A second start would push another override cursor, while `stopMagnifier` pops only one, and
    // the first tracker would be lost from `mTracker`.
    if (mTracker)
        return;
    mPaletteGrid->hide();
    mRecentGrid->hide();
    mMagnifier->show();
    QApplication::setOverrideCursor(Qt::CrossCursor);
    mTracker = new MouseTracker(this);
    // The connection must stay queued: `onDidTrackMouse` can delete the tracker through
    // `stopMagnifier`, and with a direct call that would destroy the sender in the middle of its
    // own signal.
    connect(mTracker, &MouseTracker::didTrackMouse, this, &ColorPickerMenu::onDidTrackMouse,
            Qt::QueuedConnection);
}

void ColorPickerMenu::stopMagnifier()
{
    // Makes repeated calls harmless: picking a colour stops the magnifier and then hides the menu,
    // whose `hideEvent` calls this again. The cursor is thus restored once for each start.
    if (!mTracker)
        return;
    delete mTracker;
    mTracker = nullptr;
    QApplication::restoreOverrideCursor();
    mMagnifier->hide();
    mPaletteGrid->show();
    mRecentGrid->show();
}

void ColorPickerMenu::onDidTrackMouse(bool isMove, QPoint pos)
{
    // Queued reports can still arrive after the tracker was deleted; they are dropped here.
    if (!mTracker)
        return;
    // Anything but a move ends the mode, yet the code below still grabs once more, so the colour
    // comes from the reported position and not from the last move.
    if (!isMove)
        stopMagnifier();
    // The tracker reports physical pixels; screens and grabs take device-independent ones.
    const double ratio = currentDevicePixelRatio();
    // With a ratio of 2, the physical point (301, 200) becomes (150.5, 100) and rounds to (151,
    // 100). A ratio of zero or less counts as 1, which avoids a division by zero.
    const QPoint position = (QPointF(pos) / (ratio > 0 ? ratio : 1)).toPoint();
    QScreen *screen = QGuiApplication::screenAt(position);
    if (!screen)
        return;
    mMagnifier->grabAround(screen, position, ratio);
    if (isMove)
        return;
    // A screen that gives no picture gives no colour either.
    const QPixmap snapshot = mMagnifier->magnifiedPixmap();
    // The colour is the centre pixel of the magnified picture. QRect rounds the centre down, so a
    // picture 100 pixels wide is read at column 49.
    if (!snapshot.isNull())
        selectColor(snapshot.toImage().pixelColor(snapshot.rect().center()));
    // The menu closes whether or not a colour was found.
    hide();
}
