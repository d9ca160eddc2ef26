// The panel that explains that access to the system photo library has to be granted in the
// system settings: a headline, an animated picture and "Show Settings".
#pragma once

#include "gui/TransparentWidget.h"

class HighlightButton;
class QLabel;
class QMovie;

class SystemPreferencesOverlayWidget : public TransparentWidget
{
    Q_OBJECT

public:
    explicit SystemPreferencesOverlayWidget(QWidget *parent = nullptr);

    QLabel *headline() const { return mHeadline; }
    QMovie *movie() const { return mMovie; }
    HighlightButton *showSettingsButton() const { return mShowSettingsButton; }

private:
    QLabel *mHeadline = nullptr;
    QMovie *mMovie = nullptr;
    HighlightButton *mShowSettingsButton = nullptr;
};
