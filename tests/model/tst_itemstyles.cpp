// Item styles and outline shapes: construction state, exact and fuzzy comparisons, the control
// points and the style effects with the container's own change signal.
#include "PairTranslator.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "core/Storable.h"
#include "model/BorderImageItemStyle.h"
#include "model/DefaultImageItemStyle.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/PropertyKeys.h"
#include "model/ShapePath.h"

#include <QUndoStack>

#include <cmath>
#include <limits>
#include <memory>

using namespace velmora::test;

namespace {

// NaN compares unequal to every value, itself included, so any check of the kind "new value equals
// old value" finds a difference when it is set twice.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Two calls with the same radius and name give containers that are equal in content but hold
// different BlurEffect objects. The tests rely on that to tell a comparison by value from one by
// pointer. The sigma stays at 1.0, so the radius and the name are what can differ. The effect is
// handed to the container by raw pointer and is not deleted here.
ImageEffectContainer blurContainer(double radius, const QString &name = QString())
{
    ImageEffectContainer container(false, name);
    auto *effect = new BlurEffect;
    effect->setRadius(radius);
    effect->setSigma(1.0);
    container.addEffect(effect);
    return container;
}

// Gives -1.0 for an empty container, a value no test sets as a radius, so a missing effect fails
// the comparison instead of crashing. The cast is unchecked: the first effect has to be a
// BlurEffect, as blurContainer() makes it.
double radiusOf(const ImageEffectContainer &container)
{
    return container.effects().isEmpty() ? -1.0
                                         : static_cast<BlurEffect *>(container.effects().first())->radius();
}

} // namespace

// Two groups of tests share this class. The construction tests create objects by class name and
// check their untouched state. The others hang an object under a TestRoot, connect it, call a
// setter and count the undo steps and signals that reach the root. Where a starting value is
// needed, it is set between suspendUndo() and resumeUndo(), so that it leaves nothing on the undo
// stack.
class TestItemStyles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void textStyleConstruction();
    void borderImageStyleConstruction();
    void shapePathConstruction_data();
    void shapePathConstruction();

    void opacityNaNIsAlwaysAChange();
    void controlPoints_data();
    void controlPoints();

    void styleEffectsDirect();
    void styleEffectsUndoable();
    void equalStyleEffectsChangeNothing();

private:
    PairTranslator mTranslator;
};

// QtTest runs this before the first test function. The two pairs mapped here are the texts that
// controlPoints() and styleEffectsUndoable() expect on the undo stack by way of
// PairTranslator::marker(); a changed source text has to be changed in both places. The
// application keeps just a pointer to the translator, so it is a member and not a local.
void TestItemStyles::initTestCase()
{
    mTranslator.map("DefaultImageItemStyle", "Image Style effects changed");
    mTranslator.map("ShapePath", "shape content changed");
    QCoreApplication::installTranslator(&mTranslator);
}

void TestItemStyles::textStyleConstruction()
{
    std::unique_ptr<Storable> created(Storable::createFromClassName(QStringLiteral("DefaultTextItemStyle")));
    auto *style = dynamic_cast<DefaultTextItemStyle *>(created.get());
    // The cast gives null both when nothing was created and when the object has another type, so
    // this one check covers both. QVERIFY leaves the function on failure, which protects the calls
    // below. The object stays owned by the unique_ptr.
    QVERIFY(style);
    QVERIFY(!style->parent());
    // An empty flag set is expected, which is not the same as Qt::AlignLeft: a new style states no
    // alignment at all.
    QCOMPARE(style->alignment(), Qt::Alignment());
    QCOMPARE(style->vAlignment(), Qt::Alignment());
    QCOMPARE(style->format(), QTextCharFormat());
    QVERIFY(style->format().properties().isEmpty());
    QCOMPARE(style->rawBlockFormat(), QTextBlockFormat());
    QVERIFY(style->rawBlockFormat().properties().isEmpty());
    QVERIFY(style->backgroundImageId().isEmpty());
    QVERIFY(style->stencilId().isEmpty());
    // Validity is checked and not the colour value, because an invalid QColor still reports the
    // components of black and would pass for a black that was set.
    for (const QColor &color :
         {style->shadowColor(), style->originalShadowColor(), style->fillColor(), style->originalFillColor(),
          style->borderColor(), style->originalBorderColor(), style->originalTextColor()})
        QVERIFY(!color.isValid());
    QVERIFY(!style->shapePath());
}

void TestItemStyles::borderImageStyleConstruction()
{
    std::unique_ptr<Storable> created(Storable::createFromClassName(QStringLiteral("BorderImageItemStyle")));
    auto *style = dynamic_cast<BorderImageItemStyle *>(created.get());
    QVERIFY(style);
    QVERIFY(!style->hasShadow());
    // The fuzzy comparison of QCOMPARE is relative, so against 0.0 it leaves no room for small
    // values. Both opacities are in the list: a style made by class name starts at 0, not at an
    // opaque value.
    for (double value :
         {style->shadowOffsetX(), style->shadowOffsetY(), style->shadowBlurRadius(), style->shadowOpacity(),
          style->borderWidth(), style->opacity(), style->backgroundOpacity()})
        QCOMPARE(value, 0.0);
    QCOMPARE(style->borderLineType(), Qt::NoPen);
    QCOMPARE(style->useOwnProperty(), quint64(0));
    QVERIFY(!style->shapePath());
    QVERIFY(style->borderId().isEmpty());
    QVERIFY(style->imageStyleEffects().effects().isEmpty());
    QVERIFY(style->imageStyleEffects().name().isEmpty());
}

// One row for each class name. The body casts to ShapePath, so every class listed here has to
// derive from it and be known to Storable::createFromClassName().
void TestItemStyles::shapePathConstruction_data()
{
    QTest::addColumn<QString>("className");
    for (const char *name : {"ShapePath", "RectPath", "EllipsePath", "ArrowPath", "RoundedRectPath"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestItemStyles::shapePathConstruction()
{
    QFETCH(QString, className);
    std::unique_ptr<Storable> created(Storable::createFromClassName(className));
    auto *shape = dynamic_cast<ShapePath *>(created.get());
    QVERIFY(shape);
    QVERIFY(!shape->parent());
    QVERIFY(shape->controlPoints().isEmpty());
    // QSizeF(-1, -1) is also what a default-constructed QSizeF holds. It is invalid, while a size
    // of 0 x 0 would count as valid, so the two checks together tell "not set" from "empty".
    QCOMPARE(shape->referenceSize(), QSizeF(-1, -1));
    QVERIFY(!shape->referenceSize().isValid());
    QVERIFY(!shape->controlPointsMoved());
}

void TestItemStyles::opacityNaNIsAlwaysAChange()
{
    TestRoot root;
    auto *style = new DefaultItemStyle;
    PropertyObserver::setObserverParent(style, &root);
    root.connectToRoot();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);

    // The first call replaces a number and the second replaces NaN by NaN. Both have to be stored
    // as a change, which gives two undo steps and two signals; a setter that took the second for a
    // repetition, or steps merged into one, would leave a count of 1.
    style->setOpacity(NaN);
    style->setOpacity(NaN);
    QCOMPARE(root.undoStack()->count(), 2);
    QVERIFY(std::isnan(style->opacity()));
    QCOMPARE(recorder.count(QStringLiteral("change")), 2);
}

// Each row sets one list over another and names the undo steps expected from the second call: 0
// when the lists count as equal, 1 when they differ. Order and length matter as well as the
// coordinates.
void TestItemStyles::controlPoints_data()
{
    QTest::addColumn<QList<QPointF>>("stored");
    QTest::addColumn<QList<QPointF>>("set");
    QTest::addColumn<int>("steps");
    const QList<QPointF> three{{0, 0}, {0.5, 1}, {1, 0}};
    QTest::newRow("same points, same order") << three << QList<QPointF>{{0, 0}, {0.5, 1}, {1, 0}} << 0;
    QTest::newRow("same points, other order") << three << QList<QPointF>{{0.5, 1}, {0, 0}, {1, 0}} << 1;
    QTest::newRow("one point more") << three << (three + QList<QPointF>{{1, 1}}) << 1;
    QTest::newRow("one point less") << three << three.mid(1) << 1;
    // The numbers lie on both sides of the limit of qFuzzyCompare, about 1e-12 of the smaller
    // value. For 0.5 that is 5e-13: a shift of 1e-14 is inside and no change, a shift of 1e-10 is
    // outside and gives a step.
    QTest::newRow("within the relative tolerance")
        << three << QList<QPointF>{{0, 0}, {0.5 + 1e-14, 1}, {1, 0}} << 0;
    QTest::newRow("beyond the relative tolerance")
        << three << QList<QPointF>{{0, 0}, {0.5 + 1e-10, 1}, {1, 0}} << 1;
    // A relative tolerance is useless against 0, since the smaller value makes the permitted
    // difference 0 too. Near zero the limit is therefore absolute, as in qFuzzyIsNull: 1e-13 is
    // below 1e-12 and counts as equal, 1e-11 does not.
    QTest::newRow("near zero, within the absolute tolerance")
        << three << QList<QPointF>{{1e-13, 0}, {0.5, 1}, {1, 0}} << 0;
    QTest::newRow("near zero, beyond the absolute tolerance")
        << three << QList<QPointF>{{1e-11, 0}, {0.5, 1}, {1, 0}} << 1;
    // Both lists are built separately, so the points are compared one by one and NaN differs from
    // NaN. The end of controlPoints() shows the opposite case, where the list is the very one
    // held.
    QTest::newRow("NaN points") << QList<QPointF>{{NaN, 0}} << QList<QPointF>{{NaN, 0}} << 1;
    QTest::newRow("empty replaces empty") << QList<QPointF>() << QList<QPointF>() << 0;
    QTest::newRow("empty replaces points") << three << QList<QPointF>() << 1;
}

void TestItemStyles::controlPoints()
{
    QFETCH(QList<QPointF>, stored);
    QFETCH(QList<QPointF>, set);
    QFETCH(int, steps);

    TestRoot root;
    auto *shape = new ShapePath;
    PropertyObserver::setObserverParent(shape, &root);
    root.connectToRoot();
    // The starting list is set with undo suspended, so the stack is empty when the second call is
    // made and its count is that call's alone.
    root.suspendUndo();
    shape->setControlPoints(stored);
    root.resumeUndo();

    shape->setControlPoints(set);
    QCOMPARE(root.undoStack()->count(), steps);
    // With 0 steps the stack has no command whose text could be read or which could be undone.
    if (steps == 1) {
        QCOMPARE(root.undoStack()->text(0), PairTranslator::marker(QStringLiteral("ShapePath"),
                                                                   QStringLiteral("shape content changed")));
        QCOMPARE(shape->controlPoints().size(), set.size());
        root.undoStack()->undo();
        QCOMPARE(shape->controlPoints().size(), stored.size());
    }

    // The list the shape holds, handed back to it, is equal at once, NaN points included.
    const QList<QPointF> shared = shape->controlPoints();
    // The copy shares its data with the list in the shape, and QList reports two lists with the
    // same data as equal before it looks at an element. That matters in the NaN row, where the
    // undo above has brought a NaN point back.
    shape->setControlPoints(shared);
    QCOMPARE(root.undoStack()->count(), steps);
}

void TestItemStyles::styleEffectsDirect()
{
    // Undo suspended on a root: the value is stored through the container's assignment.
    TestRoot root;
    auto *style = new DefaultImageItemStyle;
    PropertyObserver::setObserverParent(style, &root);
    root.connectToRoot();
    root.suspendUndo();
    // Set before the recorder is connected, so the signals of this first value are not counted.
    style->setImageStyleEffects(blurContainer(1.0, QStringLiteral("First")));
    // These pointers serve as addresses to compare with later. The assignment below may delete the
    // effects behind them, so they must not be dereferenced.
    const QList<ImageEffect *> before = style->imageStyleEffects().effects();

    SignalRecorder recorder;
    // The connection is made to the container inside the style, so imageStyleEffects() has to
    // return a reference to one lasting object. Setting new effects replaces its content and not
    // the container itself.
    recorder.record(QStringLiteral("container"), &style->imageStyleEffects(), &ImageEffectContainer::changed);
    recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);
    const ImageEffectContainer next = blurContainer(2.0, QStringLiteral("Second"));
    style->setImageStyleEffects(next);
    root.resumeUndo();

    QCOMPARE(recorder.count(QStringLiteral("container")), 1);
    QCOMPARE(recorder.count(QStringLiteral("change")), 1);
    // The order is part of the check: the container reports its new content before the change
    // reaches the root.
    QCOMPARE(recorder.names(), QStringList({QStringLiteral("container"), QStringLiteral("change")}));
    // Argument 1 is the property key, 2 the old value and 3 the new one. The old value must still
    // show "First" and radius 1.0 although the style has moved on, so it cannot be a view of the
    // live container.
    const QVariantList args = recorder.lastArguments(QStringLiteral("change"));
    QVERIFY(args.at(1).value<PropertyKeyType>() == PropertyKey::imageStyleEffects);
    const auto oldValue = args.at(2).value<ImageEffectContainer>();
    const auto newValue = args.at(3).value<ImageEffectContainer>();
    QCOMPARE(oldValue.name(), QStringLiteral("First"));
    QCOMPARE(radiusOf(oldValue), 1.0);
    QVERIFY(oldValue.differsFrom(newValue));
    QVERIFY(!newValue.differsFrom(next));

    // The style holds clones of the new effects; the replaced ones are not shared with anyone.
    QCOMPARE(style->imageStyleEffects().name(), QStringLiteral("Second"));
    QCOMPARE(radiusOf(style->imageStyleEffects()), 2.0);
    QVERIFY(style->imageStyleEffects().effects().first() != next.effects().first());
    QVERIFY(!before.contains(style->imageStyleEffects().effects().first()));
    QCOMPARE(root.undoStack()->count(), 0);
}

void TestItemStyles::styleEffectsUndoable()
{
    TestRoot root;
    auto *style = new DefaultImageItemStyle;
    PropertyObserver::setObserverParent(style, &root);
    root.connectToRoot();
    SignalRecorder recorder;
    recorder.record(QStringLiteral("container"), &style->imageStyleEffects(), &ImageEffectContainer::changed);

    // QUndoStack::push() runs redo() at once, so the value is in place and the container has
    // signalled one time as soon as the setter returns. The undo below passes through the
    // container again and brings the count to 2.
    style->setImageStyleEffects(blurContainer(3.0));
    QCOMPARE(root.undoStack()->count(), 1);
    QCOMPARE(root.undoStack()->text(0),
             PairTranslator::marker(QStringLiteral("DefaultImageItemStyle"),
                                    QStringLiteral("Image Style effects changed")));
    QCOMPARE(radiusOf(style->imageStyleEffects()), 3.0);
    QCOMPARE(recorder.count(QStringLiteral("container")), 1);

    root.undoStack()->undo();
    QVERIFY(style->imageStyleEffects().effects().isEmpty());
    QCOMPARE(recorder.count(QStringLiteral("container")), 2);
    root.undoStack()->redo();
    QCOMPARE(radiusOf(style->imageStyleEffects()), 3.0);
}

void TestItemStyles::equalStyleEffectsChangeNothing()
{
    TestRoot root;
    auto *style = new DefaultImageItemStyle;
    PropertyObserver::setObserverParent(style, &root);
    root.connectToRoot();
    root.suspendUndo();
    style->setImageStyleEffects(blurContainer(1.0));
    root.resumeUndo();
    // Compared at the end as pointers: the same objects must still be there, which shows that the
    // equal effects were not even replaced by fresh clones.
    const QList<ImageEffect *> held = style->imageStyleEffects().effects();

    SignalRecorder recorder;
    recorder.record(QStringLiteral("container"), &style->imageStyleEffects(), &ImageEffectContainer::changed);
    recorder.record(QStringLiteral("change"), &root, &PropertyObserver::propertyDidChange);
    style->setImageStyleEffects(blurContainer(1.0));
    // Its own container, handed back to it.
    style->setImageStyleEffects(style->imageStyleEffects());
    // The same equal value once more with undo suspended, since that route stores directly and
    // needs its own check for equality.
    root.suspendUndo();
    style->setImageStyleEffects(blurContainer(1.0));
    root.resumeUndo();

    QVERIFY(recorder.emissions().isEmpty());
    QCOMPARE(root.undoStack()->count(), 0);
    QCOMPARE(style->imageStyleEffects().effects(), held);
}

// The moc output is included after the class because a Q_OBJECT class defined in a .cpp has no
// header for moc to work from.
VELMORA_TEST_MAIN(TestItemStyles)
#include "tst_itemstyles.moc"
