// The segmented row of photo-count filters of the layout switcher: "All", "1" … "5" and "6+".
// Exactly one button is checked; choosing one (also the checked one again) reports its index.
#pragma once

#include <QList>
#include <QWidget>

class FlatImageButton;
class QSignalMapper;

class FilterButtonToggle : public QWidget
{
    Q_OBJECT

public:
    explicit FilterButtonToggle(QWidget *parent = nullptr);

    // Checks the button at `index` and reports it, as a click does; indexes outside 0 … 6 are
    // ignored.
    void setCurrentIndex(int index);
    // The index of the checked button; -1 when none is.
    int currentIndex() const;
    QList<FlatImageButton *> buttons() const { return mButtons; }

    static constexpr int ButtonCount = 7;

signals:
    // 0 no filter, 1 … 5 exactly that many image boxes, 6 six or more.
    void filterSelected(int value);

private slots:
    void onButtonMapped(int index);

private:
    QList<FlatImageButton *> mButtons;
    QSignalMapper *mMapper = nullptr;
};
