// The members of UserDefault that work on model values: the saved text styles, magnetic grid
// definitions and calendar holiday sets, the user's effect presets and the currency. They live
// beside the model so that the foundation's own sources include nothing of it.
//
// Stored forms. "savedTextStyles" and "savedMagneticGridDefinitions" are record streams of the
// toolkit's data stream: a qint32 count, then per record a null string, the name and the data,
// where the data is a streamed map of attribute name to text; a list holding only its
// placeholder is stored as empty bytes. "savedCalendarSets" is the XML document
// "CalendarHolidaySetRoot" (no declaration, indented by 4) with one element per set; an empty
// list is stored as empty bytes.
#include "core/UserDefault.h"

#include "core/ApplicationConstants.h"
#include "model/CalendarHolidaySet.h"
#include "model/DefaultTextItemStyle.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/MagneticGridDefinition.h"
#include "model/Price.h"
#include "model/SavedMagneticGridDefinition.h"

#include <QDataStream>
#include <QDebug>
#include <QDomDocument>
#include <QIODevice>
#include <QLocale>
#include <QMap>

#include <memory>
#include <vector>

struct UserDefault::SavedLibraries
{
    QList<SavedTextStyle> textStyles;
    // The saved text styles read from their bytes, one per entry of `textStyles` (null where they
    // cannot be read); built at the first lookup after the list changed.
    std::vector<std::unique_ptr<DefaultTextItemStyle>> readTextStyles;
    bool readTextStylesValid = false;
    QList<SavedMagneticGridDefinition> gridDefinitions;
    QList<CalendarHolidaySet *> calendarSets;
};

namespace {

const QString kSavedTextStyles = QStringLiteral("savedTextStyles");
const QString kSavedMagneticGridDefinitions = QStringLiteral("savedMagneticGridDefinitions");
const QString kSavedCalendarSets = QStringLiteral("savedCalendarSets");
const QString kInitialCalendarSetsDone = QStringLiteral("initialCalendarSetsDone");
const QString kUserEffectPresets = QStringLiteral("userEffectPresets");
const QString kCurrentCurrencyId = QStringLiteral("currentCurrencyId");

const QString kCalendarSetRoot = QStringLiteral("CalendarHolidaySetRoot");
const QString kRootElement = QStringLiteral("root");
const QString kMagnetDefinitionElement = QStringLiteral("magnetDefinition");
const QString kTextStyleClassName = QStringLiteral("DefaultTextItemStyle");

const QString kTop = QStringLiteral("top");
const QString kLeft = QStringLiteral("left");
const QString kRight = QStringLiteral("right");
const QString kBottom = QStringLiteral("bottom");
const QString kGap = QStringLiteral("gap");
const QString kColumns = QStringLiteral("columns");
const QString kRows = QStringLiteral("rows");
const QString kColor = QStringLiteral("color");

using Record = QPair<QString, QByteArray>; // name, data

// The records of a stream, up to the first one that the bytes do not hold in full. The loop
// ends on the stream's status, so a count larger than the data costs nothing.
QList<Record> readRecords(const QByteArray &value)
{
    QList<Record> records;
    if (value.isEmpty())
        return records;
    QDataStream stream(value);
    qint32 count = 0;
    stream >> count;
    for (qint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString reserved;
        QString name;
        QByteArray data;
        stream >> reserved >> name >> data;
        if (stream.status() != QDataStream::Ok)
            break;
        records.append({name, data});
    }
    return records;
}

QByteArray recordStream(const QList<Record> &records)
{
    if (records.isEmpty())
        return {};
    QByteArray value;
    QDataStream stream(&value, QIODevice::WriteOnly);
    stream << qint32(records.size());
    for (const Record &record : records)
        stream << QString() << record.first << record.second;
    return value;
}

QByteArray attributeMapData(const QMap<QString, QVariant> &map)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << map;
    return data;
}

// A streamed map of attribute names to texts, read entry by entry: data that is not such a map
// in full (another value type, a damaged count, missing bytes) gives an empty map.
QMap<QString, QVariant> readAttributeMap(const QByteArray &data, bool *readable = nullptr)
{
    QMap<QString, QVariant> map;
    if (readable)
        *readable = false;
    if (data.isEmpty()) {
        if (readable)
            *readable = true;
        return map;
    }
    QDataStream stream(data);
    quint32 count = 0;
    stream >> count;
    for (quint32 i = 0; i < count && stream.status() == QDataStream::Ok; ++i) {
        QString key;
        quint32 typeId = 0;
        qint8 isNull = 0;
        stream >> key >> typeId >> isNull;
        if (stream.status() != QDataStream::Ok || typeId != QMetaType::QString)
            return {};
        QString text;
        stream >> text;
        map.insert(key, text);
    }
    if (stream.status() != QDataStream::Ok)
        return {};
    if (readable)
        *readable = true;
    return map;
}

// The shortest text that reads back to the same number.
QString realText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QByteArray gridDefinitionData(const MagneticGridDefinition &definition)
{
    QDomDocument document;
    QDomElement root = document.createElement(kRootElement);
    document.appendChild(root);
    QDomElement element = document.createElement(kMagnetDefinitionElement);
    root.appendChild(element);
    element.setAttribute(kTop, realText(definition.top));
    element.setAttribute(kLeft, realText(definition.left));
    element.setAttribute(kRight, realText(definition.right));
    element.setAttribute(kBottom, realText(definition.bottom));
    element.setAttribute(kGap, realText(definition.gap));
    element.setAttribute(kColumns, QString::number(definition.columns));
    element.setAttribute(kRows, QString::number(definition.rows));
    element.setAttribute(kColor, QString::number(definition.color.rgba(), 16));
    return attributeMapData(Storable::attributesToMap(element));
}

// The values of a stored record, within the bounds a project's own grid is read with.
MagneticGridDefinition gridDefinitionFromData(const QByteArray &data)
{
    const QDomElement element = Storable::createAttributeDocument(readAttributeMap(data), kRootElement);
    const QString zero = QStringLiteral("0");
    const auto length = [&element, &zero](const QString &name) {
        return MagneticGridDefinition::boundedLength(Storable::numberFromText(element.attribute(name, zero)));
    };
    const auto count = [&element, &zero](const QString &name) {
        return MagneticGridDefinition::boundedCount(element.attribute(name, zero).toInt(nullptr, 10));
    };
    MagneticGridDefinition definition;
    definition.top = length(kTop);
    definition.left = length(kLeft);
    definition.right = length(kRight);
    definition.bottom = length(kBottom);
    definition.gap = length(kGap);
    definition.columns = count(kColumns);
    definition.rows = count(kRows);
    definition.color =
        Storable::loadColorFromElement(element, kColor, MagneticGridDefinition::defaultColor());
    return definition;
}

SavedTextStyle textStylePlaceholder()
{
    return {QStringLiteral("No Style"), QByteArray()};
}

SavedMagneticGridDefinition gridPlaceholder()
{
    return {QStringLiteral("No Definition"), QByteArray(), MagneticGridDefinition()};
}

} // namespace

DefaultTextItemStyle *createSavedTextStyle(const SavedTextStyle &record)
{
    const QMap<QString, QVariant> attributes = readAttributeMap(record.data);
    if (attributes.isEmpty()) {
        auto *style = new DefaultTextItemStyle();
        style->initDefaults();
        return style;
    }
    const QDomElement element = Storable::createAttributeDocument(attributes, kTextStyleClassName);
    std::unique_ptr<Storable> object(Storable::createFromClassName(element.tagName()));
    auto *itemStyle = dynamic_cast<ItemStyle *>(object.get());
    if (!itemStyle)
        return nullptr;
    itemStyle->initFromNode(element, Storable::Clipboard);
    auto *textStyle = dynamic_cast<DefaultTextItemStyle *>(itemStyle);
    if (textStyle)
        object.release();
    return textStyle;
}

bool isReadableSavedTextStyleData(const QByteArray &data)
{
    bool readable = false;
    readAttributeMap(data, &readable);
    return readable;
}

QByteArray createSavedTextStyleData(DefaultTextItemStyle *style)
{
    if (!style)
        return {};
    XmlTree document;
    XmlElement root = document.createDocumentElement(kRootElement);
    style->saveToNode(root, Storable::Clipboard);
    QMap<QString, QVariant> attributes;
    for (const auto &attribute : root.attributes())
        attributes.insert(attribute.first, attribute.second);
    return attributeMapData(attributes);
}

// ---- saved text styles

QList<SavedTextStyle> UserDefault::readSavedTextStyles(const QByteArray &value)
{
    QList<SavedTextStyle> styles;
    for (const Record &record : readRecords(value))
        styles.append({record.first, record.second});
    return styles;
}

void UserDefault::loadSavedTextStyles()
{
    if (!m_libraries)
        m_libraries = new SavedLibraries;
    QList<SavedTextStyle> &styles = m_libraries->textStyles;
    m_libraries->readTextStylesValid = false;
    styles.clear();
    styles.append(textStylePlaceholder());
    styles.append(readSavedTextStyles(storedValue(kSavedTextStyles, QByteArray()).toByteArray()));
}

void UserDefault::storeSavedTextStyles()
{
    m_libraries->readTextStylesValid = false;
    QList<Record> records;
    for (qsizetype i = 1; i < m_libraries->textStyles.size(); ++i)
        records.append({m_libraries->textStyles.at(i).name, m_libraries->textStyles.at(i).data});
    storeValue(kSavedTextStyles, recordStream(records));
    emit savedTextStylesChanged();
}

QList<SavedTextStyle> UserDefault::savedTextStyles() const
{
    return m_libraries->textStyles;
}

SavedTextStyle UserDefault::savedTextStyle(int index) const
{
    if (index < 1 || index >= m_libraries->textStyles.size())
        return {};
    return m_libraries->textStyles.at(index);
}

int UserDefault::addSavedTextStyle(const QString &name, DefaultTextItemStyle *style)
{
    if (name.isEmpty() || !style)
        return 0;
    QList<SavedTextStyle> &styles = m_libraries->textStyles;
    const QByteArray data = createSavedTextStyleData(style);
    int index = 0;
    for (qsizetype i = 1; i < styles.size(); ++i) {
        if (styles.at(i).name == name) {
            index = int(i);
            break;
        }
    }
    if (index > 0) {
        styles[index].data = data;
    } else {
        styles.append({name, data});
        index = int(styles.size() - 1);
    }
    storeSavedTextStyles();
    return index;
}

void UserDefault::removeSavedTextStyle(int index)
{
    if (index < 1 || index >= m_libraries->textStyles.size())
        return;
    m_libraries->textStyles.removeAt(index);
    storeSavedTextStyles();
}

int UserDefault::indexOfSavedTextStyle(const DefaultTextItemStyle *style) const
{
    if (!style)
        return 0;
    if (!m_libraries->readTextStylesValid) {
        m_libraries->readTextStyles.clear();
        for (const SavedTextStyle &record : std::as_const(m_libraries->textStyles))
            m_libraries->readTextStyles.emplace_back(createSavedTextStyle(record));
        m_libraries->readTextStylesValid = true;
    }
    const auto &styles = m_libraries->readTextStyles;
    for (size_t i = 0; i < styles.size(); ++i) {
        if (styles[i] && styles[i]->hasSameTextStyle(style))
            return int(i);
    }
    return 0;
}

// ---- saved magnetic grid definitions

QList<SavedMagneticGridDefinition> UserDefault::readSavedMagneticGridDefinitions(const QByteArray &value)
{
    // The placeholder's empty grid counts as listed: a record of the empty grid is dropped too.
    QList<SavedMagneticGridDefinition> grids{gridPlaceholder()};
    for (const Record &record : readRecords(value)) {
        const SavedMagneticGridDefinition grid{record.first, record.second,
                                               gridDefinitionFromData(record.second)};
        if (!grids.contains(grid))
            grids.append(grid);
    }
    grids.removeFirst();
    return grids;
}

void UserDefault::loadSavedMagneticGridDefinitions()
{
    if (!m_libraries)
        m_libraries = new SavedLibraries;
    QList<SavedMagneticGridDefinition> &grids = m_libraries->gridDefinitions;
    grids.clear();
    grids.append(gridPlaceholder());
    grids.append(readSavedMagneticGridDefinitions(
        storedValue(kSavedMagneticGridDefinitions, QByteArray()).toByteArray()));
    // Records dropped above leave the stored value as well.
    storeSavedMagneticGridDefinitions();
}

void UserDefault::storeSavedMagneticGridDefinitions()
{
    QList<Record> records;
    for (qsizetype i = 1; i < m_libraries->gridDefinitions.size(); ++i)
        records.append({m_libraries->gridDefinitions.at(i).name, m_libraries->gridDefinitions.at(i).data});
    storeValue(kSavedMagneticGridDefinitions, recordStream(records));
    emit savedMagneticGridDefinitionsChanged();
}

QList<SavedMagneticGridDefinition> UserDefault::savedMagneticGridDefinitions() const
{
    return m_libraries->gridDefinitions;
}

SavedMagneticGridDefinition UserDefault::savedMagneticGridDefinition(int index) const
{
    if (index < 1 || index >= m_libraries->gridDefinitions.size())
        return {};
    return m_libraries->gridDefinitions.at(index);
}

int UserDefault::addSavedMagneticGridDefinition(const QString &name, const MagneticGridDefinition &definition)
{
    if (name.isEmpty() || definition.isEmpty())
        return 0;
    QList<SavedMagneticGridDefinition> &grids = m_libraries->gridDefinitions;
    // The same grid under another name is not added again: at the next start one of the two
    // would be dropped as a duplicate.
    for (qsizetype i = 1; i < grids.size(); ++i) {
        if (grids.at(i).definition == definition && grids.at(i).name != name)
            return int(i);
    }
    const SavedMagneticGridDefinition grid{name, gridDefinitionData(definition), definition};
    int index = 0;
    for (qsizetype i = 1; i < grids.size(); ++i) {
        if (grids.at(i).name == name) {
            index = int(i);
            break;
        }
    }
    if (index > 0) {
        grids[index] = grid;
    } else {
        grids.append(grid);
        index = int(grids.size() - 1);
    }
    storeSavedMagneticGridDefinitions();
    return index;
}

void UserDefault::removeSavedMagneticGridDefinition(int index)
{
    if (index < 1 || index >= m_libraries->gridDefinitions.size())
        return;
    m_libraries->gridDefinitions.removeAt(index);
    storeSavedMagneticGridDefinitions();
}

int UserDefault::indexOfMagneticGridDefinition(const MagneticGridDefinition &definition) const
{
    if (definition.isEmpty())
        return 0;
    const QList<SavedMagneticGridDefinition> &grids = m_libraries->gridDefinitions;
    for (qsizetype i = 0; i < grids.size(); ++i) {
        if (!grids.at(i).definition.isEmpty() && grids.at(i).definition == definition)
            return int(i);
    }
    return 0;
}

// ---- saved calendar sets

QList<CalendarHolidaySet *> UserDefault::readSavedCalendarSets(const QByteArray &value)
{
    QList<CalendarHolidaySet *> sets;
    if (value.isEmpty())
        return sets;
    QDomDocument document;
    if (!Storable::parseDocument(value, &document))
        return sets;
    // The document element, whatever its name (also behind an XML declaration).
    for (const QDomElement &element : Storable::childElements(document.documentElement())) {
        Storable *object = Storable::createFromClassName(element.tagName());
        if (!object)
            continue;
        object->initFromNode(element, Storable::File);
        if (auto *set = dynamic_cast<CalendarHolidaySet *>(object))
            sets.append(set);
        else
            delete object;
    }
    return sets;
}

void UserDefault::loadSavedCalendarSets()
{
    if (!m_libraries)
        m_libraries = new SavedLibraries;
    m_libraries->calendarSets =
        readSavedCalendarSets(storedValue(kSavedCalendarSets, QByteArray()).toByteArray());
}

// The stored form of the calendar sets as a value to write, or nothing (with a warning) when the
// document cannot be read back: the stored sets then stay.
QByteArray UserDefault::writtenCalendarSets(const QList<CalendarHolidaySet *> &sets)
{
    XmlTree document;
    const XmlElement root = document.createDocumentElement(kCalendarSetRoot);
    for (CalendarHolidaySet *set : sets)
        Storable::saveToChildElement(set, root, Storable::File);
    const QByteArray data = document.toByteArray(4);
    if (data.isEmpty() || !Storable::parseDocument(data, nullptr))
        return QByteArray();
    return data;
}

QList<CalendarHolidaySet *> UserDefault::copiesOfCalendarSets(const QList<CalendarHolidaySet *> &sets)
{
    if (sets.isEmpty())
        return {};
    return readSavedCalendarSets(writtenCalendarSets(sets));
}

QList<QPair<QString, QVariant>> UserDefault::savedCalendarSetsValue() const
{
    const QList<CalendarHolidaySet *> &sets = m_libraries->calendarSets;
    if (sets.isEmpty())
        return {{kSavedCalendarSets, QByteArray()}};
    const QByteArray data = writtenCalendarSets(sets);
    if (data.isEmpty()) {
        qWarning()
            << "UserDefault::storeSavedCalendarSets - the calendar sets could not be written; the stored "
               "ones stay";
        return {};
    }
    return {{kSavedCalendarSets, data}};
}

void UserDefault::storeSavedCalendarSets()
{
    const QList<QPair<QString, QVariant>> value = savedCalendarSetsValue();
    if (!value.isEmpty())
        storeValues(value);
}

QList<CalendarHolidaySet *> UserDefault::savedCalendarSets() const
{
    return m_libraries->calendarSets;
}

CalendarHolidaySet *UserDefault::savedCalendarSet(const QString &hash) const
{
    for (CalendarHolidaySet *set : m_libraries->calendarSets) {
        if (set->hash() == hash)
            return set;
    }
    return nullptr;
}

int UserDefault::addSavedCalendarSet(CalendarHolidaySet *set)
{
    if (!set)
        return 0;
    QList<CalendarHolidaySet *> &sets = m_libraries->calendarSets;
    for (qsizetype i = 0; i < sets.size(); ++i) {
        if (sets.at(i)->hash() == set->hash())
            return int(i);
    }
    sets.append(set);
    storeSavedCalendarSets();
    return int(sets.size() - 1);
}

void UserDefault::removeSavedCalendarSet(CalendarHolidaySet *set)
{
    m_libraries->calendarSets.removeOne(set);
    storeSavedCalendarSets();
}

void UserDefault::createInitialCalendarSets()
{
    if (storedValue(kInitialCalendarSetsDone, false).toBool() || !m_libraries->calendarSets.isEmpty())
        return;
    auto *birthdays = new CalendarHolidaySet();
    birthdays->initDefaults();
    birthdays->setStandardType(CalendarHoliday::Birthday);
    birthdays->setName(tr("Birthdays"));
    m_libraries->calendarSets.append(birthdays);

    auto *events = new CalendarHolidaySet();
    events->initDefaults();
    events->setStandardType(CalendarHoliday::Event);
    events->setName(tr("Events"));
    m_libraries->calendarSets.append(events);

    // The sets and the flag are written with one flush.
    storeValues(savedCalendarSetsValue() << qMakePair(kInitialCalendarSetsDone, QVariant(true)));
}

void UserDefault::reloadSavedLibrariesForTesting()
{
    // The sets read before belong to the store; a reload replaces them.
    if (m_libraries) {
        qDeleteAll(m_libraries->calendarSets);
        m_libraries->calendarSets.clear();
    }
    loadSavedTextStyles();
    loadSavedCalendarSets();
    loadSavedMagneticGridDefinitions();
}

// ---- effect presets
//
// add, remove and rename rewrite the stored list with the elements of presets that could not be
// read (or that the "All" rule leaves out) in their places, so that no stored preset is lost.

using PresetEntries = QList<ImageEffectFactory::PresetEntry>;

QByteArray UserDefault::storedUserEffectPresets()
{
    return instance()->storedValue(kUserEffectPresets, QByteArray()).toByteArray();
}

void UserDefault::storeUserEffectPresets(const QByteArray &data, bool allowEmpty)
{
    if (data.isEmpty() && !allowEmpty) {
        qDebug() << Q_FUNC_INFO << "error during user effect preset serialization!";
        return;
    }
    instance()->storeValue(kUserEffectPresets, data);
}

QList<ImageEffectContainer> UserDefault::userEffectPresets()
{
    const QByteArray data = storedUserEffectPresets();
    if (data.isEmpty())
        return {};
    return ImageEffectFactory::loadEffectContainerList(data, false, false);
}

void UserDefault::setUserEffectPresets(const QList<ImageEffectContainer> &presets, bool allowEmpty)
{
    storeUserEffectPresets(ImageEffectFactory::saveEffectContainerList(presets), allowEmpty);
}

namespace {

PresetEntries presetEntries(const QByteArray &data)
{
    if (data.isEmpty())
        return {};
    return ImageEffectFactory::loadPresetEntries(data, false, false);
}

// The first stored preset that was read and equals `preset` (stored preset on the left); -1 for none.
qsizetype indexOfPreset(const PresetEntries &entries, const ImageEffectContainer &preset)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries.at(i).unread.isNull() && entries.at(i).preset == preset)
            return i;
    }
    return -1;
}

} // namespace

void UserDefault::addUserEffectPreset(const ImageEffectContainer &preset)
{
    PresetEntries entries = presetEntries(storedUserEffectPresets());
    entries.append(ImageEffectFactory::PresetEntry{preset, QDomElement(), QDomDocument()});
    storeUserEffectPresets(ImageEffectFactory::savePresetEntries(entries), false);
}

void UserDefault::removeUserEffectPreset(const ImageEffectContainer &preset)
{
    PresetEntries entries = presetEntries(storedUserEffectPresets());
    const qsizetype index = indexOfPreset(entries, preset);
    if (index >= 0)
        entries.removeAt(index);
    storeUserEffectPresets(ImageEffectFactory::savePresetEntries(entries), true);
}

void UserDefault::renameUserEffectPreset(const ImageEffectContainer &preset, const QString &name)
{
    PresetEntries entries = presetEntries(storedUserEffectPresets());
    const qsizetype index = indexOfPreset(entries, preset);
    if (index < 0)
        return;
    entries[index].preset.setName(name);
    storeUserEffectPresets(ImageEffectFactory::savePresetEntries(entries), true);
}

// ---- currency

QString UserDefault::currentCurrencyId()
{
    UserDefault *store = instance();
    if (!store->containsKey(kCurrentCurrencyId)) {
        setCurrentCurrencyId(defaultCurrency());
        return defaultCurrency();
    }
    const QString id = store->storedValue(kCurrentCurrencyId).toString();
    if (Price::isKnownCurrency(id))
        return id;
    setCurrentCurrencyId(defaultCurrency());
    return store->storedValue(kCurrentCurrencyId).toString();
}

void UserDefault::setCurrentCurrencyId(const QString &currencyId)
{
    if (!Price::isKnownCurrency(currencyId)) {
        qDebug().noquote() << QStringLiteral("currency id is not defined!! -> \"%1\"").arg(currencyId);
        return;
    }
    instance()->storeValue(kCurrentCurrencyId, currencyId);
}
