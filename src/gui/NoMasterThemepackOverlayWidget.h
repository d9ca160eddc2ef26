// The overlay content that tells the user that the installation is broken: the master theme pack,
// which card designs need, is missing. "Download a new copy" opens the download page and leaves
// the overlay open; "Quit Application" ends the program.
#pragma once

#include "gui/StyleAbleWidget.h"

class FlatImageButton;
class HighlightButton;

class NoMasterThemepackOverlayWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit NoMasterThemepackOverlayWidget(QWidget *parent = nullptr);

    FlatImageButton *downloadButton() const { return mDownloadButton; }
    HighlightButton *quitButton() const { return mQuitButton; }

private:
    FlatImageButton *mDownloadButton = nullptr;
    HighlightButton *mQuitButton = nullptr;
};
