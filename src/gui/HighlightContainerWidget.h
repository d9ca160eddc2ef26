// A form section with a headline ("subHeadLineLabel", optionally after an icon widget) above a
// three-column grid of labelled rows; a press anywhere on it emits `clicked`.
#pragma once

#include "gui/FormRows.h"
#include "gui/StyleAbleWidget.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;

class HighlightContainerWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit HighlightContainerWidget(const QString &headline, QWidget *parent = nullptr,
                                      Qt::Alignment headlineAlignment = Qt::AlignLeft,
                                      QWidget *icon = nullptr);

    QString headline() const;
    void setHeadline(const QString &headline);

    void addRow(const QString &label, QWidget *value) { mRows.addRow(label, value); }
    void addRow(const QString &label, QLayout *value) { mRows.addRow(label, value); }
    void addRow(QWidget *left, QWidget *right) { mRows.addRow(left, right); }
    void addRow(QWidget *widget) { mRows.addRow(widget); }
    void addWidget(QWidget *widget, Qt::Alignment alignment = {}) { mRows.addWidget(widget, alignment); }

    QGridLayout *gridLayout() const { return mGrid; }

    // The columns follow the width the container is given; their minimum widths never change the
    // width it asks for (in a layout that sizes it, each would set off the other without end): it
    // prefers the side bar's width and takes any.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QVBoxLayout *mLayout;
    QGridLayout *mGrid;
    QLabel *mHeadline;
    FormRows mRows;
};
