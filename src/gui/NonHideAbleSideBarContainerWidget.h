// A side-bar section without a header, always open: a content area and the builders of the side
// bar's standard rows (the indented column, captions above controls, horizontal rows, separator
// lines). The instance builders add their row to the content layout and return the widget they
// added; the static ones build a row and return it without adding it anywhere. A builder given a
// null widget or layout adds nothing, warns and returns null.
#pragma once

#include "gui/StyleAbleWidget.h"
#include "gui/TransparentWidget.h"

class QHBoxLayout;
class QLayout;
class QVBoxLayout;

class NonHideAbleSideBarContainerWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit NonHideAbleSideBarContainerWidget(QWidget *parent = nullptr);

    // The widget the rows live in ("contentWidget") and its layout (margins 0, spacing 10).
    TransparentWidget *contentWidget() const { return mContentWidget; }
    QVBoxLayout *contentLayout() const { return mContentLayout; }
    // The section's own layout (margins 0, spacing 0) holding the content widget.
    QVBoxLayout *outerLayout() const { return mOuterLayout; }

    QWidget *addWidget(QWidget *widget);
    // The widget in a wrapper row with the side-bar column layout.
    QWidget *addWrappedWidget(QWidget *widget);
    // The layout inside the side-bar column layout of a wrapper row.
    QWidget *addLayout(QLayout *layout);
    // A wrapper row that takes the layout itself as its layout.
    QWidget *addLayoutWidget(QLayout *layout);
    // The two widgets one under the other in the side-bar column.
    QWidget *addWidgetPair(QWidget *first, QWidget *second);
    // A caption (one trailing ":" removed) above the widget or layout, in the side-bar column.
    QWidget *addLabeledWidget(const QString &caption, QWidget *widget);
    QWidget *addLabeledLayout(const QString &caption, QLayout *layout);
    // A horizontal separator line, 1 px high ("sidebarHorzontalLine").
    QWidget *addHorizontalLine();

    // The side-bar column: indented 24 px on the left (past the header arrow), spacing 5.
    static QVBoxLayout *createVBoxLayout();
    // A row: margins 0, spacing 10.
    static QHBoxLayout *createHBoxLayout();
    // The caption, as given, beside the widget, both at the left and the top.
    static QWidget *createLabeledRow(QWidget *parent, const QString &caption, QWidget *widget);
    // The caption (one trailing ":" removed, left and vertically centred) above the layout.
    static QWidget *createLabeledLayout(QWidget *parent, const QString &caption, QLayout *layout);
    // The same with a widget; spaceBefore pixels between caption and widget and spaceAfter pixels
    // below the widget, each only when above 0.
    static QWidget *createLabeledWidget(QWidget *parent, const QString &caption, QWidget *widget,
                                        int spaceBefore = 0, int spaceAfter = 0);

private:
    // Adds a finished row to the content layout.
    QWidget *addRow(QWidget *row);
    // A wrapper row of the section holding the side-bar column layout, which starts with the
    // caption (one trailing ":" removed) when one is given.
    TransparentWidget *columnRow(QVBoxLayout **column, const QString *caption = nullptr);

    TransparentWidget *mContentWidget = nullptr;
    QVBoxLayout *mOuterLayout = nullptr;
    QVBoxLayout *mContentLayout = nullptr;
};
