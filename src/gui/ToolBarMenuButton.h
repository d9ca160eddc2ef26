// A tool-bar button that opens a menu or a pop-up widget centred above itself, ending 5 px above
// its top edge. Flat, without focus and with its indicator shown. The menu and the pop-up belong
// to their owner; the button keeps guarded references, so one deleted by its owner is no longer
// shown.
#pragma once

#include "gui/ToolBarButton.h"

#include <QPointer>

class QMenu;

class ToolBarMenuButton : public ToolBarButton
{
    Q_OBJECT

public:
    explicit ToolBarMenuButton(QWidget *parent = nullptr);

    // Nothing for a null menu. Otherwise the push button's menu, placed by this button's event
    // filter whenever it is shown.
    void setMenu(QMenu *menu);
    // Stores and hides the widget; every click of the button places and shows it.
    void setPopupWidget(QWidget *widget);
    QWidget *popupWidget() const { return mPopupWidget.data(); }

    // The top-left corner (global coordinates) at which a pop-up of `size` is centred above the
    // button and ends 5 px above it.
    QPoint popupPosition(const QSize &size) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onShowPopupWidget();

private:
    QPointer<QWidget> mPopupWidget;
};
