// Side-bar sections: the row builders, a new collapsible section, folding and unfolding with its
// signals and animations, requests dropped while one runs, header clicks, sections that cannot be
// folded, the clickable title and the painted look of an open section.
#include "TestMain.h"

#include "LogCapture.h"
#include "ReferenceImage.h"

#include "gui/ClickLabel.h"
#include "gui/NonHideAbleSideBarContainerWidget.h"
#include "gui/PixelWidget.h"
#include "gui/SideBarContainerWidget.h"
#include "gui/SvgImageButton.h"
#include "gui/TransparentWidget.h"
#include "gui/WidgetStyles.h"
#include "util/AnimationTiming.h"
#include "util/BuiltInFonts.h"

#include <QElapsedTimer>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QSpacerItem>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include <functional>

namespace {

// Qt's default maximum size for a widget (QWIDGETSIZE_MAX, 2^24 - 1), so a content whose
// maximumHeight() equals it has no upper height limit in force.
constexpr int kUnconstrained = 16777215;
// init() applies this before every test. foldTakesItsRealTime puts 1.0 back for itself because it
// checks durations and elapsed time in real milliseconds.
constexpr double kTestTimeFactor = 0.1;

// What an instance builder is given: the section, a widget, a second widget and a layout.
using Build = std::function<QWidget *(NonHideAbleSideBarContainerWidget *, QWidget *, QWidget *, QLayout *)>;

// One entry of the table shared by wrappingRows and nullArgumentsAddNothing. The data functions
// pass only the entry's index, and the tests look the entry up again, so the std::function never
// has to travel through a QTest data column.
struct BuilderRow
{
    // Also the source of the expected warning text: nullArgumentsAddNothing cuts the name at the
    // first space, so "addLabeledWidget two colons" becomes "addLabeledWidget". A name must
    // therefore begin with the exact method name.
    const char *name;
    Build build;
    // The caption label's text as the row shows it; null for a row without caption.
    QString caption;
    // What the row holds after its caption: 'w' the widget, 's' the second widget, 'l' the layout.
    QString holds;
    // The row wraps its content in the side-bar column layout.
    bool column;
};

// Builds the table anew on each call. The tests depend on a stable order, since an index handed
// out by a data function is resolved by a later call. The lambdas capture nothing, so entries from
// different calls are interchangeable.
QList<BuilderRow> builderRows()
{
    using S = NonHideAbleSideBarContainerWidget;
    // A row without caption uses a null QString, not an empty one, because wrappingRows decides by
    // isNull() whether to expect a label as the first item.
    return {
        {"addWrappedWidget", [](S *s, QWidget *w, QWidget *, QLayout *) { return s->addWrappedWidget(w); },
         QString(), "w", true},
        {"addLayout", [](S *s, QWidget *, QWidget *, QLayout *l) { return s->addLayout(l); }, QString(), "l",
         true},
        {"addWidgetPair", [](S *s, QWidget *w, QWidget *w2, QLayout *) { return s->addWidgetPair(w, w2); },
         QString(), "ws", true},
        {"addLabeledWidget colon",
         [](S *s, QWidget *w, QWidget *, QLayout *) {
             return s->addLabeledWidget(QStringLiteral("Size:"), w);
         },
         QStringLiteral("Size"), "w", true},
        {"addLabeledWidget two colons",
         [](S *s, QWidget *w, QWidget *, QLayout *) {
             // Tells removing one trailing colon from stripping them all: "Size::" must come out
             // as "Size:".
             return s->addLabeledWidget(QStringLiteral("Size::"), w);
         },
         QStringLiteral("Size:"), "w", true},
        {"addLabeledWidget no colon",
         [](S *s, QWidget *w, QWidget *, QLayout *) {
             // A caption without a colon must arrive unchanged, so the last character may not be
             // cut off blindly.
             return s->addLabeledWidget(QStringLiteral("Size"), w);
         },
         QStringLiteral("Size"), "w", true},
        {"addLabeledLayout",
         [](S *s, QWidget *, QWidget *, QLayout *l) {
             return s->addLabeledLayout(QStringLiteral("Depth:"), l);
         },
         QStringLiteral("Depth"), "l", true},
    };
}

// QVERIFY and QCOMPARE return only from the function they stand in. A mismatch here marks the test
// as failed, but the calling test still runs on after the call.
void checkColumnLayout(QLayout *layout)
{
    auto *column = qobject_cast<QVBoxLayout *>(layout);
    QVERIFY(column);
    QCOMPARE(column->contentsMargins(), QMargins(24, 0, 0, 0));
    QCOMPARE(column->spacing(), 5);
}

// Finds a property's animation through the section's object tree, so it depends on the animation
// groups being children of the section. It returns null when no running group animates the
// property, which triggerAnimation uses to show that there is no fade.
QPropertyAnimation *animationOf(SideBarContainerWidget *section, const QByteArray &property)
{
    const auto groups = section->findChildren<QParallelAnimationGroup *>();
    for (QParallelAnimationGroup *group : groups) {
        // A group that has ended can still be a child of the section. Without this check its old
        // start and end values could be taken for those of the current run.
        if (group->state() != QAbstractAnimation::Running)
            continue;
        for (int i = 0; i < group->animationCount(); ++i) {
            // A group may hold other kinds of animation too; the cast gives null for those and the
            // next condition skips them.
            auto *animation = qobject_cast<QPropertyAnimation *>(group->animationAt(i));
            if (animation && animation->propertyName() == property)
                return animation;
        }
    }
    return nullptr;
}

// Counts the direct entries of running groups whatever their type, so an additional animation
// shows up even if nobody asks for its property by name.
int runningAnimationCount(SideBarContainerWidget *section)
{
    int count = 0;
    const auto groups = section->findChildren<QParallelAnimationGroup *>();
    for (QParallelAnimationGroup *group : groups) {
        if (group->state() == QAbstractAnimation::Running)
            count += group->animationCount();
    }
    return count;
}

double opacityOf(SideBarContainerWidget *section)
{
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(section->contentWidget()->graphicsEffect());
    // -1.0 lies outside the valid opacity range of 0 to 1, so a missing effect fails the
    // comparison instead of passing for a real value or crashing.
    return effect ? effect->opacity() : -1.0;
}

// A shown section with `rows` labelled rows of a fixed height.
struct SectionFixture
{
    // Leaves the section folded, the state a new one starts in. A test that needs it open calls
    // collapse(false) and waits until it has settled.
    explicit SectionFixture(int rows = 3)
    {
        host.resize(310, 600);
        auto *layout = new QVBoxLayout(&host);
        layout->setContentsMargins(0, 0, 0, 0);
        section = new SideBarContainerWidget(QStringLiteral("Geometry"), &host);
        layout->addWidget(section);
        for (int i = 0; i < rows; ++i) {
            auto *value = new QWidget;
            value->setFixedSize(80, 20);
            section->addLabeledWidget(QStringLiteral("Row %1:").arg(i), value);
        }
        // The host has to be shown for its layouts to hand out real geometry; the tests that
        // compare the content's height() depend on this.
        host.show();
    }

    // Read from the size hint and not from the current height, so the full open height is also
    // available while the content is held at 0.
    int openHeight() const { return section->contentWidget()->sizeHint().height(); }

    // Processes events while waiting and gives false after 5 seconds, so callers wrap it in
    // QVERIFY. It is true at once if nothing runs, so it doesn't prove by itself that an animation
    // ever started.
    bool waitUntilSettled()
    {
        return QTest::qWaitFor([this] { return !section->isAnimating(); }, 5000);
    }

    QWidget host;
    // Owned by the host through Qt's parent link and destroyed with it, so the fixture never
    // deletes it.
    SideBarContainerWidget *section = nullptr;
};

// A parent that notes the releases its children pass on.
class ReleaseHost : public QWidget
{
public:
    int releases = 0;

protected:
    // Qt offers a mouse release to the parent when the child ignores it, so the count rises only
    // for releases the section did not keep. Accepting the event ends its way up here.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        ++releases;
        event->accept();
    }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration and pairs a slot with the one
// of the same name ending in _data. Each test builds its own widgets; what they have in common is
// the animation time factor, set and reset around every test and every data row.
class TestSideBarSections : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nonHideAbleLayout();
    void plainRows();
    void wrappingRows_data();
    void wrappingRows();
    void nullArgumentsAddNothing_data();
    void nullArgumentsAddNothing();
    void staticLayouts();
    void createLabeledRow();
    void createLabeledLayout();
    void createLabeledWidgetSpacings_data();
    void createLabeledWidgetSpacings();

    void newSection();
    void clickLabel();
    void foldTakesItsRealTime();
    void folding_data();
    void folding();
    void requestsDuringAnimationAreDropped_data();
    void requestsDuringAnimationAreDropped();
    void triggerAnimation();
    void headerClicks();
    void notCollapsible();
    void longTitleAndEmptyContent();
    void openSectionPainting();
    void applicationSheetRules();
};

// Runs once ahead of all tests, so captions are measured and painted only after the fonts have
// been initialised.
void TestSideBarSections::initTestCase()
{
    initializeFonts();
}

void TestSideBarSections::init()
{
    setAnimationTimeFactorForTesting(kTestTimeFactor);
}

// Qt Test calls this after a failed test as well, so neither the shortened time nor the 1.0 of
// foldTakesItsRealTime depends on a test reaching its end.
void TestSideBarSections::cleanup()
{
    setAnimationTimeFactorForTesting(1.0);
}

void TestSideBarSections::nonHideAbleLayout()
{
    NonHideAbleSideBarContainerWidget section;
    auto *content = section.contentWidget();
    QVERIFY(qobject_cast<TransparentWidget *>(content));
    QCOMPARE(content->objectName(), QStringLiteral("contentWidget"));
    QCOMPARE(content->parentWidget(), &section);
    // The outer layout must be the one installed on the section itself, with the content widget as
    // its single item. The rows go into a second layout that sits on the content widget.
    QCOMPARE(section.layout(), section.outerLayout());
    QCOMPARE(section.outerLayout()->contentsMargins(), QMargins());
    QCOMPARE(section.outerLayout()->spacing(), 0);
    QCOMPARE(section.outerLayout()->count(), 1);
    QCOMPARE(section.outerLayout()->itemAt(0)->widget(), content);
    QCOMPARE(content->layout(), section.contentLayout());
    QCOMPARE(section.contentLayout()->contentsMargins(), QMargins());
    QCOMPARE(section.contentLayout()->spacing(), 10);
}

// Covers the builders that put a widget straight into the content layout, without the indented
// column that the wrapping builders add. The three rows must then stand at indexes 0, 1 and 2 in
// call order.
void TestSideBarSections::plainRows()
{
    NonHideAbleSideBarContainerWidget section;
    auto *widget = new QLabel(QStringLiteral("value"));
    // The same pointer comes back, which shows that addWidget makes no wrapper around the widget.
    QCOMPARE(section.addWidget(widget), widget);
    QCOMPARE(section.contentLayout()->itemAt(0)->widget(), widget);

    auto *own = new QHBoxLayout;
    auto *inside = new QLabel;
    // The layout has no widget yet, so the label stays without a parent at this point. It gets one
    // when the layout is installed on the new row, which the parent check below confirms.
    own->addWidget(inside);
    QWidget *row = section.addLayoutWidget(own);
    QVERIFY(qobject_cast<TransparentWidget *>(row));
    QCOMPARE(row->layout(), own);
    QCOMPARE(inside->parentWidget(), row);

    QWidget *line = section.addHorizontalLine();
    QVERIFY(qobject_cast<PixelWidget *>(line));
    // Style sheets address the line by this exact spelling, as the one in openSectionPainting
    // does, so the name can't change in one place alone.
    QCOMPARE(line->objectName(), QStringLiteral("sidebarHorzontalLine"));
    // Equal minimum and maximum pin the line to one pixel, so the layout can't stretch it when
    // there is height to spare.
    QCOMPARE(line->minimumHeight(), 1);
    QCOMPARE(line->maximumHeight(), 1);

    QCOMPARE(section.contentLayout()->count(), 3);
    QCOMPARE(section.contentLayout()->itemAt(1)->widget(), row);
    QCOMPARE(section.contentLayout()->itemAt(2)->widget(), line);
    for (int i = 0; i < 3; ++i) {
        // An empty alignment lets a row fill the whole width of its cell; any flag would shrink it
        // to its size hint.
        QCOMPARE(section.contentLayout()->itemAt(i)->alignment(), Qt::Alignment());
        QCOMPARE(section.contentLayout()->stretch(i), 0);
    }
}

void TestSideBarSections::wrappingRows_data()
{
    QTest::addColumn<int>("row");
    const QList<BuilderRow> rows = builderRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows.at(i).name) << i;
}

// Walks the new row with one running index: the caption if there is one, then one item per letter
// in `holds`. For "addLabeledWidget colon" the label is item 0, the widget is item 1 and the index
// ends at 2, which must equal the item count, so an extra item fails as well as a missing one.
void TestSideBarSections::wrappingRows()
{
    QFETCH(int, row);
    const BuilderRow builder = builderRows().at(row);
    NonHideAbleSideBarContainerWidget section;
    // With a row already present, the new one has to appear at index 1. In an empty section,
    // putting it at the front would look the same as appending it.
    section.addWidget(new QLabel(QStringLiteral("first row")));
    auto *widget = new QLabel(QStringLiteral("widget"));
    auto *second = new QLabel(QStringLiteral("second"));
    auto *layout = new QHBoxLayout;

    // Each builder is handed all three objects and takes only those it needs. The leftovers have
    // no owner, which is why they are deleted at the end.
    QWidget *added = builder.build(&section, widget, second, layout);
    QVERIFY(qobject_cast<TransparentWidget *>(added));
    QCOMPARE(section.contentLayout()->count(), 2);
    QCOMPARE(section.contentLayout()->itemAt(1)->widget(), added);
    QCOMPARE(section.contentLayout()->itemAt(1)->alignment(), Qt::Alignment());
    checkColumnLayout(added->layout());

    QLayout *column = added->layout();
    int index = 0;
    if (!builder.caption.isNull()) {
        auto *caption = qobject_cast<QLabel *>(column->itemAt(index++)->widget());
        QVERIFY(caption);
        QCOMPARE(caption->text(), builder.caption);
    }
    for (const QChar kind : builder.holds) {
        QLayoutItem *item = column->itemAt(index++);
        // itemAt() gives null past the last item, so a row that is too short fails here instead of
        // being dereferenced.
        QVERIFY(item);
        if (kind == QLatin1Char('w'))
            QCOMPARE(item->widget(), widget);
        else if (kind == QLatin1Char('s'))
            QCOMPARE(item->widget(), second);
        else
            QCOMPARE(item->layout(), layout);
    }
    QCOMPARE(column->count(), index);
    // What the call did not take stays with the test.
    if (!builder.holds.contains(QLatin1Char('w')))
        delete widget;
    if (!builder.holds.contains(QLatin1Char('s')))
        delete second;
    if (!builder.holds.contains(QLatin1Char('l')))
        delete layout;
}

// One int column selects two kinds of case: values from 0 up are indexes into the builder table,
// negative ones are the direct calls in the test's switch. The two sets can't collide, however
// long the table grows.
void TestSideBarSections::nullArgumentsAddNothing_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("builder");
    // Null widgets and layouts, through every builder that takes one (the wrapping ones from the table).
    const QList<BuilderRow> rows = builderRows();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows.at(i).name)
            << i << QString::fromLatin1(rows.at(i).name).section(QLatin1Char(' '), 0, 0);
    QTest::newRow("addWidget") << -1 << QStringLiteral("addWidget");
    QTest::newRow("addLayoutWidget") << -2 << QStringLiteral("addLayoutWidget");
    // The table entry for addWidgetPair passes null for both widgets; this case has a valid first
    // widget, so only the check of the second can reject it.
    QTest::newRow("pair, second null") << -3 << QStringLiteral("addWidgetPair");
    QTest::newRow("createLabeledRow") << -4 << QStringLiteral("createLabeledRow");
    QTest::newRow("createLabeledLayout") << -5 << QStringLiteral("createLabeledLayout");
    QTest::newRow("createLabeledWidget") << -6 << QStringLiteral("createLabeledWidget");
}

// A rejected call has to return null, leave no row, leave no half-made child and log a warning
// that names the builder.
void TestSideBarSections::nullArgumentsAddNothing()
{
    QFETCH(int, row);
    QFETCH(QString, builder);
    using S = NonHideAbleSideBarContainerWidget;
    S section;
    // Has to exist before the builder is called, since the warning is issued during that call.
    velmora::test::LogCapture log;
    QWidget *result = nullptr;
    QLabel kept;
    switch (row) {
    case -1:
        result = section.addWidget(nullptr);
        break;
    case -2:
        result = section.addLayoutWidget(nullptr);
        break;
    case -3:
        // Both widgets must be checked before either is taken. If the first were added and the
        // second then rejected, `kept` would have gained a parent, which is tested below.
        result = section.addWidgetPair(&kept, nullptr);
        break;
    case -4:
        result = S::createLabeledRow(&section, QStringLiteral("Size:"), nullptr);
        break;
    case -5:
        result = S::createLabeledLayout(&section, QStringLiteral("Size:"), nullptr);
        break;
    case -6:
        result = S::createLabeledWidget(&section, QStringLiteral("Size:"), nullptr, 4, 4);
        break;
    default:
        result = builderRows().at(row).build(&section, nullptr, nullptr, nullptr);
        break;
    }
    QCOMPARE(result, nullptr);
    QCOMPARE(section.contentLayout()->count(), 0);
    // Nothing was made on the way.
    QCOMPARE(section.contentWidget()->findChildren<QWidget *>().size(), 0);
    // The one hit is the content widget itself. The static builders get the section as parent, so
    // an abandoned wrapper of theirs would hang beside the content and not in it; only this wider
    // search would find it.
    QCOMPARE(section.findChildren<TransparentWidget *>().size(), 1);
    QCOMPARE(kept.parentWidget(), nullptr);
    QVERIFY(log.contains(builder, QtWarningMsg));
}

void TestSideBarSections::staticLayouts()
{
    // The layout comes back without a parent, so the caller owns it until it is installed on a
    // widget; here the smart pointer frees it.
    std::unique_ptr<QVBoxLayout> column(NonHideAbleSideBarContainerWidget::createVBoxLayout());
    checkColumnLayout(column.get());
    QCOMPARE(column->count(), 0);
    std::unique_ptr<QHBoxLayout> row(NonHideAbleSideBarContainerWidget::createHBoxLayout());
    QCOMPARE(row->contentsMargins(), QMargins());
    QCOMPARE(row->spacing(), 10);
    QCOMPARE(row->count(), 0);
}

// Covers the side-by-side form: caption and widget share one horizontal row, and the caption keeps
// its colon, unlike in the builders that stack the caption above the content.
void TestSideBarSections::createLabeledRow()
{
    QWidget parent;
    auto *widget = new QLabel(QStringLiteral("210 mm"));
    QWidget *row =
        NonHideAbleSideBarContainerWidget::createLabeledRow(&parent, QStringLiteral("Width:"), widget);
    QVERIFY(qobject_cast<TransparentWidget *>(row));
    // The static builders only set the parent. Unlike the add... methods they put the row into no
    // layout, so placing it is left to the caller.
    QCOMPARE(row->parentWidget(), &parent);
    auto *layout = qobject_cast<QHBoxLayout *>(row->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->spacing(), 10);
    QCOMPARE(layout->count(), 2);
    auto *caption = qobject_cast<QLabel *>(layout->itemAt(0)->widget());
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Width:"));
    QCOMPARE(layout->itemAt(1)->widget(), widget);
    // Both items are aligned to the top left, so a tall widget doesn't move the caption to its
    // vertical middle.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(layout->itemAt(i)->alignment(), Qt::AlignLeft | Qt::AlignTop);
}

// The stacked form drops the colon ("Colour:" becomes "Colour") and has no left margin, whereas a
// row from addLabeledLayout is indented by 24.
void TestSideBarSections::createLabeledLayout()
{
    QWidget parent;
    auto *inner = new QHBoxLayout;
    QWidget *row =
        NonHideAbleSideBarContainerWidget::createLabeledLayout(&parent, QStringLiteral("Colour:"), inner);
    QVERIFY(qobject_cast<TransparentWidget *>(row));
    QCOMPARE(row->parentWidget(), &parent);
    auto *layout = qobject_cast<QVBoxLayout *>(row->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->spacing(), 5);
    QCOMPARE(layout->count(), 2);
    auto *caption = qobject_cast<QLabel *>(layout->itemAt(0)->widget());
    QVERIFY(caption);
    QCOMPARE(caption->text(), QStringLiteral("Colour"));
    QCOMPARE(layout->itemAt(0)->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(layout->itemAt(1)->layout(), inner);
}

// `items` lists what follows the caption in order. The widget can be marked by -1 because no
// spacing is expected for a negative request.
void TestSideBarSections::createLabeledWidgetSpacings_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    // The layout's items after the caption: spacings as their heights, the widget as -1.
    QTest::addColumn<QList<int>>("items");
    // A spacing of 0 must add no item at all, not a spacer of height 0: the layout then holds just
    // the caption and the widget.
    QTest::newRow("none") << 0 << 0 << QList<int>{-1};
    QTest::newRow("before") << 7 << 0 << QList<int>{7, -1};
    QTest::newRow("after") << 0 << 3 << QList<int>{-1, 3};
    QTest::newRow("both") << 7 << 3 << QList<int>{7, -1, 3};
    // Negative spacings are treated like 0, so the result equals that of the first case.
    QTest::newRow("negative") << -4 << -1 << QList<int>{-1};
}

void TestSideBarSections::createLabeledWidgetSpacings()
{
    QFETCH(int, before);
    QFETCH(int, after);
    QFETCH(QList<int>, items);
    QWidget parent;
    auto *widget = new QLabel;
    QWidget *row = NonHideAbleSideBarContainerWidget::createLabeledWidget(&parent, QStringLiteral("Size:"),
                                                                          widget, before, after);
    QVERIFY(row);
    auto *layout = qobject_cast<QVBoxLayout *>(row->layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), QMargins());
    QCOMPARE(layout->spacing(), 5);
    QCOMPARE(qobject_cast<QLabel *>(layout->itemAt(0)->widget())->text(), QStringLiteral("Size"));
    // The caption accounts for the one extra item. With 7 before and 3 after, the list is {7, -1,
    // 3} and the layout must hold 4 items.
    QCOMPARE(layout->count(), items.size() + 1);
    for (int i = 0; i < items.size(); ++i) {
        QLayoutItem *item = layout->itemAt(i + 1);
        if (items.at(i) < 0) {
            QCOMPARE(item->widget(), widget);
        } else {
            QVERIFY(item->spacerItem());
            QCOMPARE(item->sizeHint().height(), items.at(i));
        }
    }
}

// Pins down the starting state that the animation tests build on: folded, collapsible and idle,
// with line, header, content and a closing stretch stacked in that order.
void TestSideBarSections::newSection()
{
    QWidget parent;
    auto *section = new SideBarContainerWidget(QStringLiteral("Geometry"), &parent);
    QCOMPARE(section->title(), QStringLiteral("Geometry"));
    QVERIFY(section->isCollapsed());
    QVERIFY(section->isCollapsible());
    QVERIFY(!section->isAnimating());

    QVBoxLayout *outer = section->outerLayout();
    QCOMPARE(outer->count(), 4);
    QWidget *topLine = outer->itemAt(0)->widget();
    QVERIFY(topLine);
    QCOMPARE(topLine->objectName(), QStringLiteral("SBCTTopLine"));
    // Comparing meta-objects demands exactly a QWidget; qobject_cast would accept any subclass as
    // well.
    QCOMPARE(topLine->metaObject(), &QWidget::staticMetaObject);
    QCOMPARE(outer->itemAt(1)->widget(), section->header());
    QCOMPARE(outer->itemAt(2)->widget(), section->contentWidget());
    QVERIFY(outer->itemAt(3)->spacerItem());
    // The closing stretch takes up spare height, so line, header and content stay together at the
    // top.
    QCOMPARE(outer->stretch(3), 1);

    QWidget *header = section->header();
    QVERIFY(qobject_cast<TransparentWidget *>(header));
    QCOMPARE(header->objectName(), QStringLiteral("SBCTContainer"));
    auto *headerLayout = qobject_cast<QHBoxLayout *>(header->layout());
    QVERIFY(headerLayout);
    QCOMPARE(headerLayout->contentsMargins(), QMargins());
    QCOMPARE(headerLayout->spacing(), 0);
    QCOMPARE(headerLayout->itemAt(0)->widget(), section->headerButton());
    QCOMPARE(headerLayout->itemAt(1)->widget(), section->headerLabel());
    // Header, arrow and title let mouse events through, so a click on them reaches the section,
    // which does the folding. The casts give the list one common element type.
    for (QWidget *widget : {header, static_cast<QWidget *>(section->headerButton()),
                            static_cast<QWidget *>(section->headerLabel())})
        QVERIFY(widget->testAttribute(Qt::WA_TransparentForMouseEvents));

    SvgImageButton *button = section->headerButton();
    QCOMPARE(button->objectName(), QStringLiteral("SBCTButton"));
    QVERIFY(button->isCheckable());
    QVERIFY(button->isChecked());
    // 90 degrees is the folded position of the arrow; unfolding turns it to 0.
    QCOMPARE(button->rotation(), 90.0);
    QVERIFY(button->rotatesAroundContents());
    ClickLabel *label = section->headerLabel();
    QCOMPARE(label->objectName(), QStringLiteral("SBCTLabel"));
    // A property that was never set reads as an invalid QVariant, which differs from both true and
    // false, so this also shows that the property exists.
    QCOMPARE(label->property("isCollapseable"), QVariant(true));

    QWidget *content = section->contentWidget();
    QCOMPARE(content->minimumHeight(), 0);
    // The folded content isn't hidden but limited to height 0. Unfolding raises this limit, and
    // once open the limit is lifted.
    QCOMPARE(content->maximumHeight(), 0);
    QCOMPARE(section->minimumHeight(), 0);
    // The 10 pixels above and below are part of the content's size hint, so they count towards the
    // open height. The non-foldable base section has no such margins.
    QCOMPARE(section->contentLayout()->contentsMargins(), QMargins(0, 10, 0, 10));
    QCOMPARE(section->contentLayout()->spacing(), 10);
    // A new section already has the opacity of an open one although it is folded; only a fold
    // brings it to 0.01. This is why folding() reads its starting opacity instead of assuming it.
    QCOMPARE(opacityOf(section), 0.99);
}

void TestSideBarSections::clickLabel()
{
    QWidget parent;
    ClickLabel titled(QStringLiteral("Geometry"), &parent);
    ClickLabel plain(&parent);
    QCOMPARE(titled.text(), QStringLiteral("Geometry"));
    QCOMPARE(titled.parentWidget(), &parent);
    QCOMPARE(plain.parentWidget(), &parent);
    QCOMPARE(titled.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(plain.cursor().shape(), Qt::PointingHandCursor);

    // The click is reported first; the label then handles the press as any label does (it passes
    // it on to its parent).
    struct PressHost : QWidget
    {
        QStringList *order = nullptr;
        void mousePressEvent(QMouseEvent *) override { order->append(QStringLiteral("parent press")); }
    } host;
    QStringList order;
    host.order = &order;
    auto *label = new ClickLabel(QStringLiteral("Title"), &host);
    connect(label, &ClickLabel::clicked, this, [&order] { order.append(QStringLiteral("clicked")); });
    // Only the press is sent before the order is checked, so `clicked` has to come from the press
    // and not from the release.
    QTest::mousePress(label, Qt::LeftButton);
    // The inner parentheses are required: the preprocessor would otherwise split the braced list
    // at its comma into further macro arguments.
    QCOMPARE(order, (QStringList{QStringLiteral("clicked"), QStringLiteral("parent press")}));
    QTest::mouseRelease(label, Qt::LeftButton);
}

// Runs one unfold at full speed, to check that the 300 ms hold in practice and that content and
// arrow pass through intermediate values instead of jumping.
void TestSideBarSections::foldTakesItsRealTime()
{
    setAnimationTimeFactorForTesting(1.0);
    SectionFixture fixture;
    SideBarContainerWidget *section = fixture.section;
    const int open = fixture.openHeight();
    // Spies record only what is emitted after their creation, so this one has to stand before the
    // call that starts the animation.
    QSignalSpy finished(section, &SideBarContainerWidget::updateSideBar);
    QElapsedTimer clock;
    clock.start();
    section->collapse(false);
    QVERIFY(section->isAnimating());
    for (const QByteArray &property :
         {QByteArray("opacity"), QByteArray("mCustomHeight"), QByteArray("rotation")}) {
        QPropertyAnimation *animation = animationOf(section, property);
        QVERIFY2(animation, property.constData());
        QCOMPARE(animation->duration(), 300);
        QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutQuad);
    }
    // Half-way the content is partly open and the arrow partly turned.
    QTest::qWait(120);
    // After 120 of 300 ms the OutQuad curve is at 1 - 0.6 * 0.6 = 0.64, so the content is roughly
    // two thirds open and the arrow is near 32 degrees. The checks accept any value strictly
    // between the ends, since timers are not exact.
    QVERIFY(section->isAnimating());
    const int height = section->contentWidget()->maximumHeight();
    QVERIFY2(height > 0 && height < open, qPrintable(QString::number(height)));
    QVERIFY(section->headerButton()->rotation() > 0.0 && section->headerButton()->rotation() < 90.0);
    QVERIFY(fixture.waitUntilSettled());
    // Only a lower bound is tested, with 10 ms of tolerance for timer rounding; an upper bound
    // would fail on a busy machine.
    QVERIFY2(clock.elapsed() >= 290, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(finished.count(), 1);
}

// `unfoldingSignal` is the argument expected from collapsed(). It is true when the section opens
// and false when it folds, the opposite of what is passed to collapse().
void TestSideBarSections::folding_data()
{
    QTest::addColumn<bool>("startOpen");
    QTest::addColumn<bool>("fold");
    QTest::addColumn<bool>("unfoldingSignal");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("rotation");

    QTest::newRow("unfold a folded section") << false << false << true << 0.99 << 0.0;
    QTest::newRow("fold an open section") << true << true << false << 0.01 << 90.0;
    // No check of the current state: the same animation runs again.
    QTest::newRow("fold a folded section") << false << true << false << 0.01 << 90.0;
    QTest::newRow("unfold an open section") << true << false << true << 0.99 << 0.0;
}

// Checks one run in three stages: what changes at once (state and collapsed signal), what the
// three animations are set to do, and what remains after the end, when updateSideBar has been
// emitted once.
void TestSideBarSections::folding()
{
    QFETCH(bool, startOpen);
    QFETCH(bool, fold);
    QFETCH(bool, unfoldingSignal);
    QFETCH(double, opacity);
    QFETCH(double, rotation);

    SectionFixture fixture;
    SideBarContainerWidget *section = fixture.section;
    if (startOpen) {
        section->collapse(false);
        QVERIFY(fixture.waitUntilSettled());
    }
    const int open = fixture.openHeight();
    // Three values of 20 pixels already make 60, so a larger result shows that captions, spacings
    // and margins are counted too.
    QVERIFY(open > 60);
    // Read before the call because the start depends on the case: a folded section that is folded
    // again turns from 90 to 90, an open one from 0 to 90.
    const double startRotation = section->headerButton()->rotation();
    const double startOpacity = opacityOf(section);

    QSignalSpy collapsedSpy(section, &SideBarContainerWidget::collapsed);
    QSignalSpy finished(section, &SideBarContainerWidget::updateSideBar);
    section->collapse(fold);
    // The signal comes at the start.
    QCOMPARE(section->isCollapsed(), fold);
    QCOMPARE(collapsedSpy.count(), 1);
    QCOMPARE(collapsedSpy.at(0).at(0).toBool(), unfoldingSignal);
    QCOMPARE(finished.count(), 0);

    QPropertyAnimation *height = animationOf(section, "mCustomHeight");
    QVERIFY(height);
    QCOMPARE(height->targetObject(), section);
    // The height starts from the end that belongs to the direction, not from the current height.
    // Folding an already folded section thus runs from the open height to 0 although the content
    // stands at 0.
    QCOMPARE(height->startValue().toDouble(), fold ? double(open) : 0.0);
    QCOMPARE(height->endValue().toDouble(), fold ? 0.0 : double(open));
    QPropertyAnimation *fade = animationOf(section, "opacity");
    QVERIFY(fade);
    QCOMPARE(fade->targetObject(), section->contentWidget()->graphicsEffect());
    QCOMPARE(fade->startValue().toDouble(), startOpacity);
    QCOMPARE(fade->endValue().toDouble(), opacity);
    QPropertyAnimation *turn = animationOf(section, "rotation");
    QVERIFY(turn);
    QCOMPARE(turn->targetObject(), section->headerButton());
    QCOMPARE(turn->startValue().toDouble(), startRotation);
    QCOMPARE(turn->endValue().toDouble(), rotation);

    QVERIFY(fixture.waitUntilSettled());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(collapsedSpy.count(), 1);
    QCOMPARE(opacityOf(section), opacity);
    QCOMPARE(section->headerButton()->rotation(), rotation);
    QWidget *content = section->contentWidget();
    if (fold) {
        QCOMPARE(content->maximumHeight(), 0);
    } else {
        // Open content follows its layout from now on.
        QCOMPARE(content->maximumHeight(), kUnconstrained);
        QCOMPARE(content->minimumHeight(), 0);
        // The layout assigns the height in a later event, so the value is polled instead of being
        // compared once.
        QTRY_COMPARE(content->height(), open);
    }
    // Keeps the event loop going a little past the end, so a second updateSideBar would still be
    // counted.
    QTest::qWait(20);
    QCOMPARE(finished.count(), 1);
}

void TestSideBarSections::requestsDuringAnimationAreDropped_data()
{
    QTest::addColumn<int>("request");
    QTest::newRow("fold") << 0;
    QTest::newRow("unfold") << 1;
    QTest::newRow("re-measure") << 2;
    QTest::newRow("header click") << 3;
}

// Starts an unfold and makes a second request while it runs. The request must neither change the
// state nor be remembered for later.
void TestSideBarSections::requestsDuringAnimationAreDropped()
{
    QFETCH(int, request);
    SectionFixture fixture;
    SideBarContainerWidget *section = fixture.section;
    // The wait has to come before the unfold: mouse events need an exposed window, and the
    // shortened animation could be over by the time the window appeared.
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.host));
    QSignalSpy collapsedSpy(section, &SideBarContainerWidget::collapsed);
    QSignalSpy finished(section, &SideBarContainerWidget::updateSideBar);
    section->collapse(false);
    QVERIFY(section->isAnimating());
    switch (request) {
    case 0:
        section->collapse(true);
        break;
    case 1:
        section->collapse(false);
        break;
    case 2:
        section->triggerAnimation();
        break;
    default:
        // Sent through the window and not to a widget, so Qt works out the receiver itself and the
        // header's mouse transparency is exercised too.
        QTest::mouseClick(fixture.host.windowHandle(), Qt::LeftButton, {}, QPoint(100, 15));
        break;
    }
    QVERIFY(!section->isCollapsed());
    QVERIFY(fixture.waitUntilSettled());
    // A request that was queued instead of dropped would start during this extra time and raise
    // the counts above 1.
    QTest::qWait(100);
    QCOMPARE(collapsedSpy.count(), 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!section->isCollapsed());
    QCOMPARE(section->contentWidget()->maximumHeight(), kUnconstrained);
}

// Covers both outcomes of a re-measure on an open section: no run and no signals when the height
// already fits, otherwise an animation from the present height to the size hint.
void TestSideBarSections::triggerAnimation()
{
    SectionFixture fixture;
    SideBarContainerWidget *section = fixture.section;
    section->collapse(false);
    QVERIFY(fixture.waitUntilSettled());
    // The height has to be final before the re-measure, or the section would rightly find a
    // difference and animate.
    QTRY_COMPARE(section->contentWidget()->height(), fixture.openHeight());

    // Nothing to do when the content already has its height.
    QSignalSpy collapsedSpy(section, &SideBarContainerWidget::collapsed);
    QSignalSpy finished(section, &SideBarContainerWidget::updateSideBar);
    section->triggerAnimation();
    QVERIFY(!section->isAnimating());
    QTest::qWait(50);
    QCOMPARE(collapsedSpy.count(), 0);
    QCOMPARE(finished.count(), 0);

    // A content held at another height is animated to its size hint, without a fade.
    section->setCustomHeight(60.7);
    // The fractional height is cut off, not rounded: 60.7 gives 60 and not 61.
    QCOMPARE(section->contentWidget()->maximumHeight(), 60);
    QTRY_COMPARE(section->contentWidget()->height(), 60);
    const int before = 60;
    const int after = fixture.openHeight();
    section->triggerAnimation();
    QVERIFY(section->isAnimating());
    // The height animation and one other; the missing one is the fade, as the next check shows,
    // because the content is visible already.
    QCOMPARE(runningAnimationCount(section), 2);
    QVERIFY(!animationOf(section, "opacity"));
    // Unlike an unfold through collapse(), which starts at 0, this run begins at the 60 pixels the
    // content has now.
    QCOMPARE(animationOf(section, "mCustomHeight")->startValue().toDouble(), double(before));
    QCOMPARE(animationOf(section, "mCustomHeight")->endValue().toDouble(), double(after));
    // The signal is sent with true again although the section was open all along, so a receiver
    // can't take each signal for a change of state.
    QCOMPARE(collapsedSpy.count(), 1);
    QCOMPARE(collapsedSpy.at(0).at(0).toBool(), true);
    QVERIFY(fixture.waitUntilSettled());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(opacityOf(section), 0.99);
    QTRY_COMPARE(section->contentWidget()->height(), after);
}

// Follows releases through an unfold, a click on the content, a fold and clicks during the fold.
// The host's counter shows which of them the section kept.
void TestSideBarSections::headerClicks()
{
    ReleaseHost host;
    host.resize(310, 400);
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *section = new SideBarContainerWidget(QStringLiteral("Geometry"), &host);
    layout->addWidget(section);
    auto *value = new QWidget;
    value->setFixedSize(80, 20);
    section->addLabeledWidget(QStringLiteral("Width"), value);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The geometry is relative to the section, but the section sits at the host's origin because
    // the layout has no margins, so the point is valid in window coordinates too. The header stays
    // in place while the content below it opens.
    const QPoint inHeader = section->header()->geometry().center();
    QSignalSpy finished(section, &SideBarContainerWidget::updateSideBar);

    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, inHeader);
    QVERIFY(!section->isCollapsed());
    QCOMPARE(host.releases, 0);
    QVERIFY(QTest::qWaitFor([section] { return !section->isAnimating(); }));
    QTRY_VERIFY(section->contentWidget()->height() > 0);

    // Below the header the release goes on to the base handler (and so to the parent).
    const QPoint belowHeader(inHeader.x(), section->contentWidget()->geometry().bottom() - 5);
    // The point is 5 pixels above the content's lower edge, inside its 10 pixel bottom margin, so
    // no row lies under it and the section itself receives the click.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, belowHeader);
    QVERIFY(!section->isCollapsed());
    QCOMPARE(host.releases, 1);

    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, inHeader);
    QVERIFY(section->isCollapsed());
    // A click while the fold runs is swallowed.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, inHeader);
    // Below the header a release is normally passed on, but not during the animation: the counter
    // must stay at 1.
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, belowHeader);
    QCOMPARE(host.releases, 1);
    QVERIFY(QTest::qWaitFor([section] { return !section->isAnimating(); }));
    QVERIFY(section->isCollapsed());
    // One for the unfold and one for the fold; the clicks made during the fold add none.
    QCOMPARE(finished.count(), 2);
}

void TestSideBarSections::notCollapsible()
{
    ReleaseHost host;
    host.resize(310, 400);
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *section = new SideBarContainerWidget(QStringLiteral("Information"), &host);
    layout->addWidget(section);
    auto *value = new QWidget;
    value->setFixedSize(80, 20);
    section->addLabeledWidget(QStringLiteral("Pages"), value);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy collapsedSpy(section, &SideBarContainerWidget::collapsed);
    QSignalSpy finished(section, &SideBarContainerWidget::updateSideBar);

    // Making a folded section non-collapsible opens it at once: the height limit goes without an
    // animation, and both spies still read 0 at the end.
    section->setCollapsible(false);
    QVERIFY(!section->isCollapsible());
    // isHidden() tells whether the button itself was hidden explicitly, whereas isVisible() would
    // also depend on its ancestors.
    QVERIFY(section->headerButton()->isHidden());
    QCOMPARE(section->headerLabel()->property("isCollapseable"), QVariant(false));
    QCOMPARE(section->contentWidget()->maximumHeight(), kUnconstrained);
    QCOMPARE(section->contentWidget()->minimumHeight(), 0);
    QTRY_COMPARE(section->contentWidget()->height(), section->contentWidget()->sizeHint().height());

    // The same value again changes nothing; clicks and fold requests do nothing.
    section->contentWidget()->setFixedHeight(33);
    section->setCollapsible(false);
    QCOMPARE(section->contentWidget()->maximumHeight(), 33);
    section->contentWidget()->setFixedHeight(kUnconstrained);
    QTest::mouseClick(host.windowHandle(), Qt::LeftButton, {}, section->header()->geometry().center());
    section->collapse(true);
    section->collapse(false);
    QVERIFY(!section->isAnimating());
    QTest::qWait(50);
    QCOMPARE(collapsedSpy.count(), 0);
    QCOMPARE(finished.count(), 0);
    // The header keeps the release even when there is nothing to fold, so the click doesn't reach
    // the parent.
    QCOMPARE(host.releases, 0);

    section->setCollapsible(true);
    QVERIFY(!section->headerButton()->isHidden());
    QCOMPARE(section->headerLabel()->property("isCollapseable"), QVariant(true));
}

void TestSideBarSections::longTitleAndEmptyContent()
{
    QWidget host;
    host.resize(310, 400);
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    // A label that insisted on showing its whole text would force the section far beyond the 310
    // pixels of the host.
    auto *section = new SideBarContainerWidget(QString(10000, QLatin1Char('W')), &host);
    layout->addWidget(section);
    // Without this the default margins alone would give the empty content a height of 10 + 10 =
    // 20, and there would be something to animate.
    section->contentLayout()->setContentsMargins(0, 0, 0, 0);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // The title does not widen the side bar.
    QVERIFY2(section->minimumSizeHint().width() < 310,
             qPrintable(QString::number(section->minimumSizeHint().width())));
    QCOMPARE(section->width(), 310);

    // Unfolding an empty content has nothing to animate: the section is open at once, without
    // signals, and shows what is added to it later.
    QCOMPARE(section->contentWidget()->sizeHint().height(), 0);
    QSignalSpy collapsedSpy(section, &SideBarContainerWidget::collapsed);
    QSignalSpy finished(section, &SideBarContainerWidget::updateSideBar);
    section->collapse(false);
    QVERIFY(!section->isCollapsed());
    QVERIFY(!section->isAnimating());
    QCOMPARE(collapsedSpy.count(), 0);
    QCOMPARE(finished.count(), 0);
    QCOMPARE(section->contentWidget()->maximumHeight(), kUnconstrained);
    auto *value = new QWidget;
    value->setFixedSize(80, 30);
    section->addWidget(value);
    // The new row's 30 pixels are the entire height, since the margins are 0 and addWidget puts no
    // wrapper around it. It can only show because the limit of 0 was lifted on opening.
    QTRY_COMPARE(section->contentWidget()->height(), 30);
    // Folding it again goes by the animation.
    section->collapse(true);
    QVERIFY(section->isAnimating());
    QVERIFY(QTest::qWaitFor([section] { return !section->isAnimating(); }));
    QCOMPARE(section->contentWidget()->maximumHeight(), 0);
}

// Compares a rendered open section with a stored image. Font, style sheet and size are fixed here,
// so the picture doesn't depend on the application's own sheet.
void TestSideBarSections::openSectionPainting()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the text independent of the screen's resolution, which a size in
    // points would not.
    font.setPixelSize(12);
    QWidget host;
    host.setFont(font);
    // The first rule makes every widget transparent and the more specific ones below colour single
    // parts. The qproperty- entries set Qt properties of the button, so the icon and its colours
    // come from the sheet as well.
    host.setStyleSheet(QStringLiteral(
        "QWidget { background: transparent; }"
        "SideBarContainerWidget { background-color: #303030; }"
        "SideBarContainerWidget QLabel { color: #E0E0E0; }"
        "SideBarContainerWidget QWidget#SBCTTopLine { min-height: 1px; max-height: 1px; margin-left: 24px;"
        " margin-right: 10px; background-color: #909090; }"
        "SideBarContainerWidget TransparentWidget#SBCTContainer { min-height: 35px; }"
        "SideBarContainerWidget SvgImageButton#SBCTButton { min-width: 24px; max-width: 24px; min-height: "
        "24px;"
        " max-height: 24px; padding: 0px; border: none; background: transparent;"
        " qproperty-filePath: url(\":/images/ic_keyboard_arrow_down_white_24px.svg\");"
        " qproperty-svgFillColor: #FFFFFF; qproperty-svgHoverColor: #FFFFFF; }"
        "SideBarContainerWidget PixelWidget#sidebarHorzontalLine { background-color: #FF8000; }"
        "QWidget#swatch { background-color: #3070C0; }"));
    auto *layout = new QVBoxLayout(&host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *section = new SideBarContainerWidget(QStringLiteral("Geometry"), &host);
    layout->addWidget(section);
    for (const char *caption : {"Width:", "Height:"}) {
        auto *value = new QWidget;
        value->setObjectName(QStringLiteral("swatch"));
        value->setFixedSize(90, 16);
        section->addLabeledWidget(QString::fromLatin1(caption), value);
    }
    section->addHorizontalLine();
    // The image must have the same dimensions as the reference, so the host may not follow its
    // contents.
    host.setFixedSize(200, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    section->collapse(false);
    QVERIFY(QTest::qWaitFor([section] { return !section->isAnimating(); }));
    // The animation's end doesn't mean that the layout has caught up. Grabbing earlier could catch
    // the rows at an intermediate height.
    QTRY_COMPARE(section->contentWidget()->height(), section->contentWidget()->sizeHint().height());
    // The rows start past the arrow.
    QCOMPARE(section->contentLayout()->itemAt(0)->widget()->layout()->contentsMargins().left(), 24);
    VELMORA_COMPARE_REFERENCE(host.grab().toImage(), "gui/reference/sidebar_section_open.png");
}

// Checks the sheet set by applyStyleSheet() on real widgets, through the sizes and properties that
// result, so renaming an object or a class that the sheet selects would show up here.
void TestSideBarSections::applicationSheetRules()
{
    SectionFixture fixture(1);
    SideBarContainerWidget *section = fixture.section;
    applyStyleSheet(&fixture.host);
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.host));
    // Sizes are read only once the host accepts updates again, so that they are those of the
    // finished styling.
    QTRY_VERIFY(fixture.host.updatesEnabled());
    QCOMPARE(section->headerButton()->size(), QSize(24, 24));
    QCOMPARE(section->headerButton()->filePath(),
             QStringLiteral(":/images/ic_keyboard_arrow_down_white_24px.svg"));
    // A matching path alone would not show that the image exists; a valid renderer means that it
    // was found and parsed.
    QVERIFY(section->headerButton()->svgRenderer()->isValid());
    QVERIFY(section->header()->height() >= 35);
    QCOMPARE(section->outerLayout()->itemAt(0)->widget()->height(), 1);

    // Without the arrow the title is indented instead.
    const int indentedByPadding = section->headerLabel()->sizeHint().width();
    section->setCollapsible(false);
    // The hint must be exactly 10 pixels wider straight after the call, with no wait in between,
    // so the label has to take on its new indent within setCollapsible().
    QCOMPARE(section->headerLabel()->sizeHint().width(), indentedByPadding + 10);
}

VELMORA_TEST_MAIN(TestSideBarSections)
#include "tst_sidebarsections.moc"
