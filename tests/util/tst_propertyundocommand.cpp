// The undo step of one property change: replay through the setter, log lines, vanished objects.
#include "LogCapture.h"
#include "SignalRecorder.h"
#include "TestMain.h"
#include "TestObservers.h"

#include "util/LogText.h"
#include "util/PropertyUndoCommand.h"

#include <QBrush>
#include <QDebug>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QUndoStack>

#include <memory>

using namespace velmora::test;

// Drives PropertyUndoCommand through the undo stack of a root object and checks what a replay does
// to the shape, to the change signal and to the log. init() builds a new root and shape before
// each test function and data row, so no step or suspended state carries over. Steps come from a
// setter, which pushes a command itself, or from a command pushed by hand when a setter would not
// give the wanted values or key. The last two tests leave the stack alone and compare
// LogText::ofVariant() with what QDebug writes for the same value.
class TestPropertyUndoCommand : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void equalNewValueAddsStepWithoutSignal();
    void undoThenRedoEmitsBothWays();
    void undoLogsTheValuesSwapped();
    void commandsNeverMerge();
    void vanishedObject_data();
    void vanishedObject();
    void undeclaredKeyAddsNoDynamicProperty();
    void loggedValuesAreCut_data();
    void loggedValuesAreCut();
    void loggedTextsInTurn_data();
    void loggedTextsInTurn();

private:
    std::unique_ptr<TestRoot> mRoot;
    TestShape *mShape = nullptr;
};

void TestPropertyUndoCommand::init()
{
    // Assigning a new root destroys the one before it, so a test starts with an empty undo stack.
    mRoot = std::make_unique<TestRoot>();
    mShape = new TestShape(mRoot.get());
    mRoot->connectToRoot();
}

void TestPropertyUndoCommand::cleanup()
{
    mRoot.reset();
    // mShape is a plain pointer that owns nothing. It is cleared so that it cannot point into the
    // tree that was just destroyed.
    mShape = nullptr;
}

void TestPropertyUndoCommand::equalNewValueAddsStepWithoutSignal()
{
    SignalRecorder recorder;
    recorder.record("change", mRoot.get(), &PropertyObserver::propertyDidChange);
    // QUndoStack::push() calls redo() at once, so the new value 1.0 is written over an opacity
    // that is already 1.0. The old value 0.5 makes the step differ from a no-op, and the step is
    // kept although no change is signalled.
    mRoot->pushUndoCommand(new PropertyUndoCommand(mShape, PropertyKey::opacity, 0.5, mShape->opacity(),
                                                   QStringLiteral("Fade")));
    QCOMPARE(mRoot->undoStack()->count(), 1);
    QCOMPARE(recorder.count("change"), 0);
    QCOMPARE(mShape->opacity(), 1.0);
    QVERIFY(!mRoot->isUndoSuspended());
}

void TestPropertyUndoCommand::undoThenRedoEmitsBothWays()
{
    mShape->setOpacity(2);
    QCOMPARE(mRoot->undoStack()->count(), 1);
    // command() returns the base type and the cast is unchecked, so this relies on the setter
    // having pushed a PropertyUndoCommand.
    auto *command = static_cast<const PropertyUndoCommand *>(mRoot->undoStack()->command(0));
    QCOMPARE(command->object(), mShape);
    QCOMPARE(command->key(), PropertyKey::opacity);
    QCOMPARE(command->oldValue(), QVariant(1.0));
    QCOMPARE(command->newValue(), QVariant(2.0));

    // Recording starts after the setter has run, so its own change is not counted and the two
    // emissions are the undo and the redo.
    SignalRecorder recorder;
    recorder.record("change", mRoot.get(), &PropertyObserver::propertyDidChange);
    mRoot->undoStack()->undo();
    QCOMPARE(mShape->opacity(), 1.0);
    mRoot->undoStack()->redo();
    QCOMPARE(mShape->opacity(), 2.0);

    QCOMPARE(recorder.emissions().size(), 2);
    const QVariantList undone = recorder.emissions().at(0).arguments;
    // Arguments 2 and 3 are the values before and after the replay, not the command's own old and
    // new value: the undo reports 2.0 then 1.0, the redo the reverse.
    QCOMPARE(undone.at(2), QVariant(2.0));
    QCOMPARE(undone.at(3), QVariant(1.0));
    const QVariantList redone = recorder.emissions().at(1).arguments;
    QCOMPARE(redone.at(2), QVariant(1.0));
    QCOMPARE(redone.at(3), QVariant(2.0));
    // The replay sets the property again but must not record a step of its own, and the suspension
    // has to be lifted afterwards or later changes would go unrecorded.
    QCOMPARE(mRoot->undoStack()->count(), 1);
    QVERIFY(!mRoot->isUndoSuspended());
}

void TestPropertyUndoCommand::undoLogsTheValuesSwapped()
{
    mShape->setOpacity(2);
    // The capture is opened after the setter, so it holds the lines of undo() alone.
    LogCapture log;
    mRoot->undoStack()->undo();
    // An undo goes from the command's new value, 2, back to its old value, 1. The match is exact,
    // doubled spaces included.
    QCOMPARE(log.texts(), QStringList{QStringLiteral(
                              "undoing  opacity from  QVariant(double, 2) to  QVariant(double, 1)")});
    QCOMPARE(log.lines().first().type, QtInfoMsg);
}

void TestPropertyUndoCommand::commandsNeverMerge()
{
    mShape->setOpacity(0.5);
    mShape->setOpacity(0.25);
    QCOMPARE(mRoot->undoStack()->count(), 2);
    // QUndoStack tries to merge two neighbouring commands only if their ids are equal and not -1,
    // so this id keeps 0.5 and 0.25 as two steps.
    QCOMPARE(mRoot->undoStack()->command(0)->id(), -1);
    QCOMPARE(mRoot->undoStack()->command(1)->id(), -1);
}

void TestPropertyUndoCommand::vanishedObject_data()
{
    QTest::addColumn<bool>("undo");
    QTest::newRow("undo") << true;
    QTest::newRow("redo") << false;
}

void TestPropertyUndoCommand::vanishedObject()
{
    QFETCH(bool, undo);
    mShape->setPos(QPointF(3, 4));
    // A redo needs a step that has been undone, and this has to happen while the shape still
    // exists.
    if (!undo)
        mRoot->undoStack()->undo();
    // The command stays on the stack with its object gone, and must notice that by itself at the
    // next replay.
    delete mShape;
    mShape = nullptr;

    LogCapture log;
    if (undo)
        mRoot->undoStack()->undo();
    else
        mRoot->undoStack()->redo();
    // The warning takes the place of the usual info line. The replay that stops early must end the
    // suspension as well, which the last check covers.
    QCOMPARE(log.lines().size(), 1);
    QCOMPARE(log.lines().first().type, QtWarningMsg);
    QVERIFY(log.contains(QStringLiteral("the object of pos no longer exists")));
    QVERIFY(!mRoot->isUndoSuspended());
}

void TestPropertyUndoCommand::undeclaredKeyAddsNoDynamicProperty()
{
    static const char undeclaredText[] = "undeclared";
    const PropertyKeyType undeclared(undeclaredText);
    SignalRecorder recorder;
    recorder.record("change", mRoot.get(), &PropertyObserver::propertyDidChange);
    LogCapture log;
    // The push runs redo() and the next line runs undo(), which gives the two warnings expected
    // below.
    mRoot->pushUndoCommand(new PropertyUndoCommand(mShape, undeclared, 1, 2, QStringLiteral("Nothing")));
    mRoot->undoStack()->undo();

    // QObject::setProperty() with a name the class does not declare would add a dynamic property,
    // so the command has to find out first that the key is undeclared.
    QVERIFY(mShape->dynamicPropertyNames().isEmpty());
    QCOMPARE(recorder.count("change"), 0);
    QCOMPARE(log.lines().size(), 2);
    for (const LogCapture::Line &line : log.lines()) {
        QCOMPARE(line.type, QtWarningMsg);
        QVERIFY(line.text.contains(QStringLiteral("declares no property undeclared")));
    }
    QVERIFY(!mRoot->isUndoSuspended());
}

void TestPropertyUndoCommand::loggedValuesAreCut_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::newRow("short text") << QVariant(QStringLiteral("a \"short\" text"));
    // The written form also carries the QVariant(QString, "...") wrapper, so a text of exactly
    // MaximumLength characters already has a longer written form.
    QTest::newRow("at the limit") << QVariant(QString(LogText::MaximumLength, QLatin1Char('x')));
    QTest::newRow("one beyond") << QVariant(QString(LogText::MaximumLength + 1, QLatin1Char('x')));
    QString rich;
    while (rich.size() < 5000)
        rich += QStringLiteral("<p style=\"font-family:'Serif'\">\u00e9t\u00e9\n\ttab</p>");
    QTest::newRow("rich text with escapes") << QVariant(rich);
    QTest::newRow("number") << QVariant(2.5);
    QTest::newRow("plain text") << QVariant(QStringLiteral("Box 12: a line of words in a text box"));
    QTest::newRow("plain beyond the limit")
        << QVariant(QString(LogText::MaximumLength + 40, QLatin1Char('w')));
    QTest::newRow("backslash") << QVariant(QStringLiteral("C:\\photos"));
    QTest::newRow("control character") << QVariant(QStringLiteral("a\u0001b"));
    QTest::newRow("escape past the limit")
        << QVariant(QString(LogText::MaximumLength, QLatin1Char('p')) + QStringLiteral("\n\u00e9"));
    // A null string has to give the same form as QDebug writes for it.
    QTest::newRow("empty text") << QVariant(QString());
    QTest::newRow("quotes and line breaks")
        << QVariant(QStringLiteral("<p style=\"margin:0\">a\nb\tc\rd\be\ff</p>"));
    // The wrapper's opening is longer than ten characters, so the accented letter is within the
    // first MaximumLength characters of the text but beyond that count in the written form.
    QTest::newRow("non-ASCII beyond the written cut")
        << QVariant(QString(LogText::MaximumLength - 10, QLatin1Char('q')) + QStringLiteral("\u00e9\u0001"));
    QTest::newRow("non-ASCII within the written cut")
        << QVariant(QStringLiteral("caf\u00e9 ") + QString(LogText::MaximumLength, QLatin1Char('r')));
    QTextCharFormat family;
    family.setFontFamilies(QStringList{QStringLiteral("Serif")});
    QTextCharFormat sized;
    sized.setFontPointSize(20);
    sized.setForeground(QBrush(Qt::red));
    QTest::newRow("char format") << QVariant::fromValue(family);
    QTest::newRow("other char format") << QVariant::fromValue(sized);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignRight);
    QTest::newRow("block format") << QVariant::fromValue(block);
    QTest::newRow("format") << QVariant::fromValue(QTextFormat(QTextFormat::ImageObject));
}

// A long text in a log line is the beginning of the whole value's written form, cut as before,
// however long the text is.
void TestPropertyUndoCommand::loggedValuesAreCut()
{
    QFETCH(QVariant, value);
    QString whole;
    // The QDebug temporary is destroyed at the end of this statement, which flushes its stream, so
    // the text is complete when the next line reads it.
    QDebug(&whole).nospace() << value;
    QCOMPARE(LogText::ofVariant(value), LogText::shortened(whole));
}

void TestPropertyUndoCommand::loggedTextsInTurn_data()
{
    QTest::addColumn<QVariantList>("values");
    const QString header =
        QStringLiteral("<!DOCTYPE HTML>\n<html><head><meta name=\"qrichtext\" content=\"1\" />");
    QString rich = header;
    while (rich.size() < 3 * LogText::MaximumLength)
        rich += QStringLiteral("<p style=\"margin:0\">words</p>\n");
    QString otherEnd = rich;
    // The text ends in words, a closing tag and a line break, ten characters in all, so this turns
    // words into mores. Length and beginning stay the same and only the end differs.
    otherEnd.replace(otherEnd.size() - 10, 4, QStringLiteral("more"));
    QString otherWithin = rich;
    // A quarter of the limit lies well inside the part that is kept, so here the shortened results
    // differ too.
    otherWithin[LogText::MaximumLength / 4] = QLatin1Char('X');
    const QString plain(LogText::MaximumLength + 20, QLatin1Char('a'));
    QTest::newRow("the same beginning, other ends") << QVariantList{rich, otherEnd, rich};
    QTest::newRow("a change within the kept beginning") << QVariantList{rich, otherWithin, rich, otherWithin};
    // These texts are prefixes of one another, so comparing only the shared characters would take
    // one for the other.
    QTest::newRow("a text, then its own beginning")
        << QVariantList{rich, rich.left(LogText::MaximumLength / 2), rich.left(LogText::MaximumLength), rich};
    QTest::newRow("an empty text between texts") << QVariantList{plain, QString(), QStringLiteral(""), plain};
    QTest::newRow("three texts in turn")
        << QVariantList{rich, plain, header, rich, plain, header, header, plain, rich};
    QTest::newRow("a text, a number, the text") << QVariantList{plain, 2.5, plain};
    // The two texts have the same length and differ in their last character only, an accented
    // letter against a plain one.
    QTest::newRow("a character the stream writes itself") << QVariantList{
        header + QStringLiteral("\u00e9"), header + QStringLiteral("e"), header + QStringLiteral("\u00e9")};
}

// Texts logged one after the other are each written as their own whole value would be, whatever
// came before them on the thread.
void TestPropertyUndoCommand::loggedTextsInTurn()
{
    QFETCH(QVariantList, values);
    // The order of the values is the point of the test, so they run in one loop on one thread. A
    // failure prints the index, which tells which predecessor led to it.
    for (qsizetype at = 0; at < values.size(); ++at) {
        QString whole;
        QDebug(&whole).nospace() << values.at(at);
        QVERIFY2(LogText::ofVariant(values.at(at)) == LogText::shortened(whole),
                 qPrintable(QString::number(at)));
    }
}

VELMORA_TEST_MAIN(TestPropertyUndoCommand)
#include "tst_propertyundocommand.moc"
