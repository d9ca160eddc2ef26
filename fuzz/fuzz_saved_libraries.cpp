// Fuzz target of the readers of the saved libraries and settings records, which come from the
// settings file. The first byte chooses the record, the rest is its stored value:
//   'T' the saved text styles (record stream; each record made into a style and written back);
//   'G' the saved magnetic grid definitions (record stream of attribute maps);
//   'S' the saved calendar sets (XML document of holiday sets);
//   'E' the user's effect presets (XML document of effect containers).
// Other first bytes choose by their value modulo 4. What is read must stay within the readers'
// bounds and write back into a form that reads again.
//
// "--write-seeds=<folder>" writes the stored values of small libraries as the store writes them.
#include "FuzzSupport.h"

#include "core/Storable.h"
#include "core/UserDefault.h"
#include "model/CalendarHolidaySet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/MagneticGridDefinition.h"
#include "model/SavedMagneticGridDefinition.h"
#include "util/TextDocumentFunctions.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QIODevice>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace velmora::fuzz;

namespace {

// Fallback table for a first byte that is none of the four letters, indexed by that byte modulo 4.
// Reordering it changes which reader existing inputs with such a byte reach.
const char kModes[] = {'T', 'G', 'S', 'E'};

// Takes each record through a full round trip: stored data to style, bounds on the style, then
// style to data that must read again. An empty or unreadable value gives no records and passes.
void readTextStyles(const QByteArray &value)
{
    quint64 sum = 0;
    for (const SavedTextStyle &record : UserDefault::readSavedTextStyles(value)) {
        // Counted, not checked: a record straight from the input may be unreadable. Only data
        // written from a finished style has to pass this test, further down.
        sum += quint64(isReadableSavedTextStyleData(record.data));
        // The style belongs to this loop pass and is freed on every way out of it, including the
        // skip when no style could be made.
        const std::unique_ptr<DefaultTextItemStyle> style(createSavedTextStyle(record));
        if (!style)
            continue;
        const double size = style->format().fontPointSize();
        // NaN fails both comparisons, so this bound needs no separate finiteness test.
        checkBound(size >= MinimumReadFontSize && size <= MaximumReadFontSize,
                   "a saved style's font size within 1 ... 1000");
        // The loop variable hides the parameter of the same name; the records were already read
        // from the parameter before the outer loop began.
        for (const double value :
             {style->horizontalMargin(), style->verticalMargin(), style->lineHeightFactor()})
            checkBound(std::isfinite(value), "a saved style's margins and line height finite");
        // Zero is refused here although it is finite and passes the loop above.
        checkBound(style->lineHeightFactor() > 0, "a saved style's line height positive");
        // The style as the store writes it again.
        const QByteArray written = createSavedTextStyleData(style.get());
        checkBound(isReadableSavedTextStyleData(written), "a saved style writes data that reads");
        sum += quint64(written.size());
    }
    consume(sum);
}

void readGrids(const QByteArray &value)
{
    for (const SavedMagneticGridDefinition &grid : UserDefault::readSavedMagneticGridDefinitions(value)) {
        const MagneticGridDefinition &d = grid.definition;
        checkBound(d.columns >= 0 && d.columns <= MagneticGridDefinition::MaximumCount,
                   "saved grid columns within 0 ... 100");
        checkBound(d.rows >= 0 && d.rows <= MagneticGridDefinition::MaximumCount,
                   "saved grid rows within 0 ... 100");
        // Both tests are needed: infinity satisfies the comparison with 0, and only the finiteness
        // test stops it.
        for (const double length : {d.top, d.left, d.right, d.bottom, d.gap})
            checkBound(std::isfinite(length) && length >= 0, "saved grid lengths finite and not negative");
    }
}

// The list holds raw pointers that this function must delete, so the sets stay alive through the
// loop and are freed together after it.
void readCalendarSets(const QByteArray &value)
{
    const QList<CalendarHolidaySet *> sets = UserDefault::readSavedCalendarSets(value);
    quint64 sum = 0;
    for (CalendarHolidaySet *set : sets) {
        // A fresh tree for each set, because a set is written as a document of its own with its
        // class name as the root element. The check covers parsing only; the holidays are not
        // compared with those read.
        XmlTree tree;
        XmlElement root = tree.createDocumentElement(set->className());
        set->saveToNode(root, Storable::File);
        const QByteArray written = tree.toByteArray(4);
        checkBound(!written.isEmpty() && Storable::parseDocument(written, nullptr),
                   "a holiday set that was read writes a document that reads back");
        sum += quint64(set->calendarHolidays().size());
    }
    qDeleteAll(sets);
    consume(sum);
}

void readEffectPresets(const QByteArray &value)
{
    const QList<ImageEffectContainer> presets =
        ImageEffectFactory::loadEffectContainerList(value, false, false);
    const QByteArray written = ImageEffectFactory::saveEffectContainerList(presets);
    // An empty list is exempt, so input without a preset passes whatever the writer returns for
    // it. With at least one preset the output must parse.
    checkBound(presets.isEmpty() || Storable::parseDocument(written, nullptr),
               "effect presets write back readably");
    consume(quint64(presets.size()) + quint64(written.size()));
}

// ---- seeds

using Record = QPair<QString, QByteArray>;

// Layout: a 32-bit count, then three values per record: a null string, the name and the data.
// Three records thus give the count 3 followed by nine values.
QByteArray recordStream(const QList<Record> &records)
{
    QByteArray value;
    QDataStream stream(&value, QIODevice::WriteOnly);
    stream << qint32(records.size());
    for (const Record &record : records)
        stream << QString() << record.first << record.second;
    return value;
}

// The map is streamed with its values still strings inside variants, so numbers such as "12.5"
// reach the reader as text.
QByteArray attributeMap(const QMap<QString, QVariant> &map)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << map;
    return data;
}

QList<QPair<QString, QByteArray>> seeds()
{
    QList<QPair<QString, QByteArray>> list;
    DefaultTextItemStyle style;
    style.initDefaults();
    const QByteArray styleData = createSavedTextStyleData(&style);
    // The mode letter goes in front of the stream, as the target expects. The literal macro keeps
    // the leading zero bytes, which a plain C string would end at. Read as a map, the second
    // record announces 2 entries but has only three bytes left for them.
    list.append({QStringLiteral("text-styles"),
                 'T' + recordStream({{QStringLiteral("Title"), styleData},
                                     {QStringLiteral("Not a map"), QByteArrayLiteral("\x00\x00\x00\x02xyz")},
                                     {QStringLiteral("Empty"), QByteArray()}})});

    const QMap<QString, QVariant> grid{{QStringLiteral("top"), QStringLiteral("10")},
                                       {QStringLiteral("left"), QStringLiteral("12.5")},
                                       {QStringLiteral("right"), QStringLiteral("10")},
                                       {QStringLiteral("bottom"), QStringLiteral("8")},
                                       {QStringLiteral("gap"), QStringLiteral("3")},
                                       {QStringLiteral("columns"), QStringLiteral("4")},
                                       {QStringLiteral("rows"), QStringLiteral("6")},
                                       {QStringLiteral("color"), QStringLiteral("ff919191")}};
    // A copy, so the ordinary grid stays unchanged; insert replaces the two existing keys.
    // 2147483647 columns and an infinite gap lie outside what readGrids accepts from the reader.
    QMap<QString, QVariant> large = grid;
    large.insert(QStringLiteral("columns"), QStringLiteral("2147483647"));
    large.insert(QStringLiteral("gap"), QStringLiteral("inf"));
    list.append(
        {QStringLiteral("grids"), 'G' + recordStream({{QStringLiteral("Four by six"), attributeMap(grid)},
                                                      {QStringLiteral("Same again"), attributeMap(grid)},
                                                      {QStringLiteral("Large"), attributeMap(large)}})});

    // Two sets under one root, the second without holidays, so the empty case is in the corpus
    // from the start. The first includes a leap day, 29 February.
    list.append(
        {QStringLiteral("calendar-sets"),
         'S' + QByteArray("<CalendarHolidaySetRoot>\n"
                          "    <CalendarHolidaySet name=\"Birthdays\" hash=\"a1\" standardType=\"1\">\n"
                          "        <CalendarHoliday holidayType=\"1\" holidayDescription=\"Anna\" "
                          "date=\"19840229\"/>\n"
                          "        <CalendarHoliday holidayType=\"3\" holidayDescription=\"Wedding\" "
                          "date=\"20100612\"/>\n"
                          "    </CalendarHolidaySet>\n"
                          "    <CalendarHolidaySet name=\"Events\" hash=\"b2\" standardType=\"0\"/>\n"
                          "</CalendarHolidaySetRoot>\n")});

    QList<ImageEffectContainer> presets;
    ImageEffectContainer preset(false, QStringLiteral("Warm"));
    for (const char *name : {"SepiaEffect", "GammaCorrectionEffect", "SharpenEffect"}) {
        // A name for which the factory gives no effect is left out, which shortens the preset
        // instead of adding a null pointer.
        if (ImageEffect *effect = ImageEffectFactory::createEffect(QString::fromLatin1(name)))
            preset.addEffect(effect);
    }
    presets.append(preset);
    list.append(
        {QStringLiteral("effect-presets"), 'E' + ImageEffectFactory::saveEffectContainerList(presets)});
    return list;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    startApplication(argc, argv, "fuzz_saved_libraries");
    const QString folder = seedFolder(*argc, *argv);
    if (!folder.isEmpty())
        writeSeedsAndExit(folder, seeds());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Must come first: with no bytes, data[0] would be read out of bounds and size - 1 would wrap
    // to a huge length. A single byte is fine and gives an empty value.
    if (size == 0)
        return 0;
    const QByteArray value = inputBytes(data + 1, size - 1);
    char mode = char(data[0]);
    // The letters are tested before the modulo because they don't map to themselves: 'G' is 71,
    // and 71 % 4 = 3 would select 'E'. The index uses the unsigned byte, so 254 gives 2, 'S'; a
    // signed char could give a negative index.
    if (mode != 'T' && mode != 'G' && mode != 'S' && mode != 'E')
        mode = kModes[data[0] % 4];
    switch (mode) {
    case 'T':
        readTextStyles(value);
        break;
    case 'G':
        readGrids(value);
        break;
    case 'S':
        readCalendarSets(value);
        break;
    // Only 'E' arrives here, since mode is one of the four letters by now.
    default:
        readEffectPresets(value);
        break;
    }
    // No event loop runs between inputs, so objects released with deleteLater would pile up over
    // the run without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
