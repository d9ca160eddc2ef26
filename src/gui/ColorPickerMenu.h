// The pop-up of the colour picker: the palette grid, the row of recently chosen colours, a
// "more..." button that opens the system colour dialog and a screen magnifier that picks a colour
// anywhere on the screen. Every way of choosing ends in `finished`.
//
// The palette (120 colours) and the recent colours (at most 12, newest first, stored in the
// setting "userColors") are shared by all menus of the process; the first menu builds them.
#pragma once

#include <QColor>
#include <QList>
#include <QMenu>

class ColorGrid;
class ColorMagnifier;
class FlatImageButton;
class MouseTracker;
class SvgImageButton;

class ColorPickerMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ColorPickerMenu(QWidget *parent = nullptr);
    ~ColorPickerMenu() override;

    // The colour that the grids mark; invalid at start.
    QColor currentColor() const { return mCurrentColor; }
    // Stores the colour and repaints both grids.
    void setCurrentColor(const QColor &color);

    QSize sizeHint() const override;

    ColorGrid *paletteGrid() const { return mPaletteGrid; }
    ColorGrid *recentGrid() const { return mRecentGrid; }
    ColorMagnifier *magnifier() const { return mMagnifier; }
    // Whether the magnifier runs (a mouse tracker exists).
    bool isMagnifying() const { return mTracker != nullptr; }

    // The palette in grid order: transparent, eleven greys, then nine rows of twelve hues from
    // dark to light. Built on first use.
    static const QList<QColor> &colorPalette();
    // The recently chosen colours, newest first; read from the settings with the palette.
    static const QList<QColor> &recentColors();
    // Reads the recent colours from the settings again, as a new process would.
    static void reloadRecentColorsForTesting();

signals:
    void finished(QColor color);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onColorClicked(const QColor &color);
    void onSystemColorButtonClicked();
    void onDidTrackMouse(bool isMove, QPoint pos);
    void startMagnifier();

private:
    // Every way of choosing: the colour becomes current, moves to the front of the recent
    // colours (stored), and `finished` is emitted.
    void selectColor(const QColor &color);
    void stopMagnifier();
    void updateGrids();

    QColor mCurrentColor;
    ColorGrid *mPaletteGrid = nullptr;
    ColorGrid *mRecentGrid = nullptr;
    ColorMagnifier *mMagnifier = nullptr;
    SvgImageButton *mMagnifierButton = nullptr;
    FlatImageButton *mSystemColorButton = nullptr;
    // Owned by the menu while the magnifier runs.
    MouseTracker *mTracker = nullptr;
};
