// The effect definitions, in the order in which the effect panels offer them.
#include "model/ImageEffects/ImageEffectFactory.h"

#include "model/ImageEffects/BlueskyEffect.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/CharcoilEffect.h"
#include "model/ImageEffects/EdgeEffect.h"
#include "model/ImageEffects/EnhanceEffect.h"
#include "model/ImageEffects/EqualizeEffect.h"
#include "model/ImageEffects/GammaCorrectionEffect.h"
#include "model/ImageEffects/GammaCorrectionRGBEffect.h"
#include "model/ImageEffects/GaussianBlurEffect.h"
#include "model/ImageEffects/GothamEffect.h"
#include "model/ImageEffects/GreyscaleEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/KelvinEffect.h"
#include "model/ImageEffects/LomoEffect.h"
#include "model/ImageEffects/NashvilleEffect.h"
#include "model/ImageEffects/NegateEffect.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "model/ImageEffects/SepiaEffect.h"
#include "model/ImageEffects/SharpenEffect.h"
#include "model/ImageEffects/SunshineEffect.h"
#include "model/ImageEffects/TiltShiftEffect.h"
#include "model/ImageEffects/ToasterEffect.h"
#include "model/PropertyKeys.h"

#include "core/ApplicationConstants.h"
#include "core/Storable.h"
#include "core/UserDefault.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QObject>
#include <QSaveFile>

namespace {

using Kind = EffectParameterDefinition::EffectParameterKind;

// The values come in the order minimum, default, maximum. The text is looked up in the "QObject"
// context, which has to be the context of the QT_TRANSLATE_NOOP marks in the table, or the
// translation is not found.
EffectParameterDefinition parameter(PropertyKeyType key, const char *text, const QVariant &minimum,
                                    const QVariant &defaultValue, const QVariant &maximum,
                                    Kind kind = EffectParameterDefinition::Slider)
{
    return {key, QCoreApplication::translate("QObject", text), minimum, defaultValue, maximum, kind};
}

// The class name comes from the meta object, the same source effectDefinition() compares with. An
// effect class therefore needs its own Q_OBJECT; without it the name of its base would be entered
// here.
template <class Effect>
EffectDefinition definition(const char *text, const QList<EffectParameterDefinition> &parameters = {})
{
    return {QString::fromLatin1(Effect::staticMetaObject.className()),
            QCoreApplication::translate("QObject", text), parameters};
}

// The ranges and defaults also act on stored effects: when one is read, a number outside the range
// is brought into it, so a blur radius stored as 200 becomes 90, and a missing one becomes 10.
// Narrowing a range or changing a default thus alters what existing files give. The English texts
// double as translation keys, so changing a single letter loses the translation until the
// catalogue follows. The order of the parameters is the order in which they are saved.
QList<EffectDefinition> buildDefinitions()
{
    // clang-format off
    return {
        definition<BlurEffect>(QT_TRANSLATE_NOOP("QObject", "Blur"), {
            parameter(PropertyKey::radius, QT_TRANSLATE_NOOP("QObject", "Radius"), QVariant(0.01), QVariant(10.0), QVariant(90.0)),
            parameter(PropertyKey::sigma, QT_TRANSLATE_NOOP("QObject", "Sigma"), QVariant(0.01), QVariant(25), QVariant(50.0)),
        }),
        definition<SharpenEffect>(QT_TRANSLATE_NOOP("QObject", "Sharpen"), {
            parameter(PropertyKey::radius, QT_TRANSLATE_NOOP("QObject", "Radius"), QVariant(0.0), QVariant(1.0), QVariant(5.0)),
            parameter(PropertyKey::sigma, QT_TRANSLATE_NOOP("QObject", "Sigma"), QVariant(0.0), QVariant(0.5), QVariant(5.0)),
        }),
        definition<BlueskyEffect>(QT_TRANSLATE_NOOP("QObject", "Bluesky"), {
            parameter(PropertyKey::opacity, QT_TRANSLATE_NOOP("QObject", "Opacity"), QVariant(0.0), QVariant(80.0), QVariant(100.0)),
            parameter(PropertyKey::position, QT_TRANSLATE_NOOP("QObject", "Position"), QVariant(0.0), QVariant(50.0), QVariant(100.0)),
            parameter(PropertyKey::transition, QT_TRANSLATE_NOOP("QObject", "Transition"), QVariant(0.0), QVariant(50.0), QVariant(100.0)),
        }),
        definition<SunshineEffect>(QT_TRANSLATE_NOOP("QObject", "Sunshine"), {
            parameter(PropertyKey::sunlight, QT_TRANSLATE_NOOP("QObject", "Sunlight"), QVariant(0.0), QVariant(25.0), QVariant(100.0)),
            parameter(PropertyKey::strength, QT_TRANSLATE_NOOP("QObject", "Intensity"), QVariant(0.0), QVariant(30.0), QVariant(100.0)),
        }),
        definition<RedEyeRemovalEffect>(QT_TRANSLATE_NOOP("QObject", "RedEye Removal")),
        definition<EnhanceEffect>(QT_TRANSLATE_NOOP("QObject", "Enhance")),
        definition<EdgeEffect>(QT_TRANSLATE_NOOP("QObject", "Edge"), {
            parameter(PropertyKey::radius, QT_TRANSLATE_NOOP("QObject", "Radius"), QVariant(0.0), QVariant(0.0), QVariant(10.0)),
        }),
        definition<EqualizeEffect>(QT_TRANSLATE_NOOP("QObject", "Equalize")),
        definition<CharcoilEffect>(QT_TRANSLATE_NOOP("QObject", "Charcoil"), {
            parameter(PropertyKey::radius, QT_TRANSLATE_NOOP("QObject", "Radius"), QVariant(0.0), QVariant(1.0), QVariant(5.0)),
            parameter(PropertyKey::sigma, QT_TRANSLATE_NOOP("QObject", "Sigma"), QVariant(0.0), QVariant(0.5), QVariant(1.0)),
        }),
        definition<GaussianBlurEffect>(QT_TRANSLATE_NOOP("QObject", "Gaussian Blur"), {
            parameter(PropertyKey::width, QT_TRANSLATE_NOOP("QObject", "Width"), QVariant(0.0), QVariant(1.0), QVariant(5.0)),
            parameter(PropertyKey::sigma, QT_TRANSLATE_NOOP("QObject", "Sigma"), QVariant(0.0), QVariant(0.5), QVariant(1.0)),
        }),
        definition<GammaCorrectionRGBEffect>(QT_TRANSLATE_NOOP("QObject", "Gamme Correction (RGB)"), {
            parameter(PropertyKey::red, QT_TRANSLATE_NOOP("QObject", "Red"), QVariant(0.0), QVariant(0.5), QVariant(1.0)),
            parameter(PropertyKey::green, QT_TRANSLATE_NOOP("QObject", "Green"), QVariant(0.0), QVariant(0.5), QVariant(1.0)),
            parameter(PropertyKey::blue, QT_TRANSLATE_NOOP("QObject", "Blue"), QVariant(0.0), QVariant(0.5), QVariant(1.0)),
        }),
        definition<GammaCorrectionEffect>(QT_TRANSLATE_NOOP("QObject", "Gamme Correction"), {
            parameter(PropertyKey::gamma, QT_TRANSLATE_NOOP("QObject", "Gamma"), QVariant(0.0), QVariant(0.5), QVariant(1.0)),
        }),
        definition<NegateEffect>(QT_TRANSLATE_NOOP("QObject", "Negate")),
        definition<SepiaEffect>(QT_TRANSLATE_NOOP("QObject", "Sepia"), {
            parameter(PropertyKey::treshhold, QT_TRANSLATE_NOOP("QObject", "Treshhold"), QVariant(0.5), QVariant(0.85), QVariant(1.0)),
        }),
        definition<ToasterEffect>(QT_TRANSLATE_NOOP("QObject", "Toaster")),
        definition<GothamEffect>(QT_TRANSLATE_NOOP("QObject", "Gotham")),
        definition<NashvilleEffect>(QT_TRANSLATE_NOOP("QObject", "Nashville")),
        definition<LomoEffect>(QT_TRANSLATE_NOOP("QObject", "Lomo")),
        definition<KelvinEffect>(QT_TRANSLATE_NOOP("QObject", "Kelvin")),
        definition<TiltShiftEffect>(QT_TRANSLATE_NOOP("QObject", "Tilt Shift")),
        definition<GreyscaleEffect>(QT_TRANSLATE_NOOP("QObject", "Greyscale")),
        definition<ImageCorrectionEffect>(QT_TRANSLATE_NOOP("QObject", "Image Correction"), {
            parameter(PropertyKey::autoCorrect, QT_TRANSLATE_NOOP("QObject", "Auto Correct"), QVariant(0.0), QVariant(0.0), QVariant(1.0), EffectParameterDefinition::CheckBox),
            parameter(PropertyKey::brightness, QT_TRANSLATE_NOOP("QObject", "Brightness"), QVariant(-100.0), QVariant(0.0), QVariant(100.0)),
            parameter(PropertyKey::contrast, QT_TRANSLATE_NOOP("QObject", "Contrast"), QVariant(-100.0), QVariant(0.0), QVariant(100.0)),
            parameter(PropertyKey::saturation, QT_TRANSLATE_NOOP("QObject", "Saturation"), QVariant(-100.0), QVariant(0.0), QVariant(100.0)),
        }),
    };
    // clang-format on
}

} // namespace

// The labels are translated on the first call and keep that language afterwards, so translators
// have to be installed before anything asks for a definition.
QList<EffectDefinition> ImageEffectFactory::definitions()
{
    // Built once; a function-local static is initialised exactly once even when several threads
    // ask at the same time.
    static const QList<EffectDefinition> table = buildDefinitions();
    return table;
}

// Matches the exact class name, so a subclass with its own Q_OBJECT needs its own entry in the
// table. A null object or an unlisted class gives an empty definition. metaObject() is virtual:
// called from the constructor of a base class it would still report that base, so the lookup works
// on fully constructed effects.
EffectDefinition ImageEffectFactory::effectDefinition(const QObject *effect)
{
    if (!effect)
        return {};
    const QString name = QString::fromLatin1(effect->metaObject()->className());
    const QList<EffectDefinition> table = definitions();
    for (const EffectDefinition &definition : table) {
        if (definition.className == name)
            return definition;
    }
    return {};
}

EffectParameterDefinition ImageEffectFactory::parameterDefinition(const QObject *effect, PropertyKeyType key)
{
    // A null key names no parameter, so the table is not searched for it.
    if (key.isNull())
        return {};
    // The loop keeps the temporary definition alive because `parameters` is a data member of it;
    // before C++23 an accessor returning a reference would leave the loop with a dangling list.
    for (const EffectParameterDefinition &parameter : effectDefinition(effect).parameters) {
        if (parameter.propertyName == key)
            return parameter;
    }
    return {};
}

namespace {

// The writer and the reader share these names, so changing the container element or the name
// attribute would make presets in existing files unfindable or nameless.
const QString kPresetsElement = QStringLiteral("Presets");
const QString kContainerElement = QStringLiteral("ImageEffectContainer");
const QString kNameAttribute = QStringLiteral("name");
// The preset with this name is kept apart from the others: the `onlyAll` argument of the loaders
// chooses between it and the rest. The comparison is exact and not translated.
const QString kAllPresetName = QStringLiteral("All");
// A preset list is a few kilobytes; a file far beyond that is no list to extend.
constexpr qint64 kMaxPresetFileSize = 16 * 1024 * 1024;

} // namespace

// Wraps each preset in an entry with a null `unread` element, which makes savePresetEntries()
// write it from its effects. The copy into the entry clones the effects, so the caller's presets
// are not touched.
QByteArray ImageEffectFactory::saveEffectContainerList(const QList<ImageEffectContainer> &presets)
{
    if (presets.isEmpty()) {
        qDebug() << Q_FUNC_INFO << "no EffectContainers to save!";
        return {};
    }
    QList<PresetEntry> entries;
    entries.reserve(presets.size());
    for (const ImageEffectContainer &preset : presets)
        entries.append(PresetEntry{preset, QDomElement(), QDomDocument()});
    return savePresetEntries(entries);
}

// Writes the entries in their given order, each either from its preset or as the XML element it
// was read from. Empty bytes mean that there was nothing to write or that the conversion failed;
// exportEffectContainer() then leaves the file alone.
QByteArray ImageEffectFactory::savePresetEntries(const QList<PresetEntry> &entries)
{
    if (entries.isEmpty()) {
        qDebug() << Q_FUNC_INFO << "no EffectContainers to save!";
        return {};
    }
    XmlTree document;
    const XmlElement root = document.createDocumentElement(kPresetsElement);
    for (const PresetEntry &entry : entries) {
        // An entry that could not be turned into effects, or was not asked for, goes back as its
        // original element. In a list of a readable, an unknown and another readable preset, the
        // unknown one thus keeps its content and its place in the middle.
        if (!entry.unread.isNull()) {
            root.appendCopy(entry.unread);
            continue;
        }
        const XmlElement element = root.appendChildElement(kContainerElement);
        // The built-in flag is not stored; whoever loads the list states it as an argument.
        element.setAttribute(kNameAttribute, entry.preset.name());
        for (ImageEffect *effect : entry.preset.effects())
            Storable::saveToChildElement(effect, element, Storable::File);
    }
    const QByteArray data = document.toByteArray(4);
    if (data.isEmpty())
        qDebug() << Q_FUNC_INFO << "error converting DomDocument to data!";
    return data;
}

// Keeps the presets that were read and drops the entries that carry just an element. For a list
// with "All" and "Warm", `onlyAll` gives "All" when true and "Warm" when false. Unparsable data
// and a list without a match both give an empty result; loadPresetEntries() can tell them apart
// through `ok`.
QList<ImageEffectContainer> ImageEffectFactory::loadEffectContainerList(const QByteArray &data, bool builtIn,
                                                                        bool onlyAll)
{
    QList<ImageEffectContainer> presets;
    for (const PresetEntry &entry : loadPresetEntries(data, builtIn, onlyAll)) {
        if (entry.unread.isNull())
            presets.append(entry.preset);
    }
    return presets;
}

QList<ImageEffectFactory::PresetEntry>
ImageEffectFactory::loadPresetEntries(const QByteArray &data, bool builtIn, bool onlyAll, bool *ok)
{
    if (ok)
        *ok = false;
    QDomDocument document;
    if (!Storable::parseDocument(data, &document)) {
        qDebug() << Q_FUNC_INFO << "can not initialize DomDocument from data!";
        return {};
    }
    // The document element, also behind an XML declaration, a comment or a processing
    // instruction: a well-formed list never reads as no presets.
    const QDomElement root = document.documentElement();
    if (root.isNull()) {
        qDebug() << Q_FUNC_INFO << "no root node!";
        return {};
    }
    // Set as soon as the data is XML with a root element, whatever that element is called. A
    // document without any preset thus also reports success, with an empty list.
    if (ok)
        *ok = true;

    QList<PresetEntry> entries;
    // Counts the nameless user presets alone: the names "", "Warm", "" become "User 1", "Warm",
    // "User 2". The number also advances for a nameless preset that turns out unreadable.
    int unnamed = 1;
    // Finds the container elements at any depth below the root, in document order.
    const QDomNodeList elements = root.elementsByTagName(kContainerElement);
    for (int i = 0; i < elements.count(); ++i) {
        const QDomElement element = elements.at(i).toElement();
        QString name = element.attribute(kNameAttribute);
        if (!builtIn && name.isEmpty())
            name = QCoreApplication::translate("QObject", "User %1").arg(unnamed++);
        ImageEffectContainer container(builtIn, name);
        bool readable = true;
        for (const QDomElement &child : Storable::childElements(element)) {
            // The tag name of the child is the class name of the effect, so renaming an effect
            // class makes presets stored under the old name unreadable here.
            Storable *object = Storable::createFromClassName(child.tagName());
            // Gives null both when nothing was created and when the object is a Storable of
            // another kind; the delete below covers both, as deleting null does nothing.
            auto *effect = dynamic_cast<ImageEffect *>(object);
            if (!effect) {
                // Only this preset is left out; its element is kept for the writer.
                delete object;
                qDebug() << Q_FUNC_INFO << "can not create effect!" << child.tagName();
                readable = false;
                break;
            }
            // The values are read before the effect joins the container. The container is local
            // and has no undo root above it, so addEffect() inserts at once and takes ownership;
            // after a break, the effects already added go with the container. initDefaults() is
            // not needed, as initFromNode() fills in the defaults for missing parameters.
            effect->initFromNode(child, Storable::File);
            container.addEffect(effect);
        }
        // A readable preset on the other side of `onlyAll` is kept as an element too. Reading
        // "All" and "Warm" with `onlyAll` false gives "All" with its element and "Warm" as a
        // preset, so rewriting the list does not lose "All". The document is stored beside the
        // element because DOM nodes belong to their document.
        if (readable && (name == kAllPresetName) == onlyAll)
            entries.append(PresetEntry{container, QDomElement(), QDomDocument()});
        else
            entries.append(PresetEntry{ImageEffectContainer(builtIn, name), element, document});
    }
    return entries;
}

QList<ImageEffectContainer> ImageEffectFactory::effectContainerList()
{
    // Read anew on every call: new containers and effects for the caller.
    QList<ImageEffectContainer> presets;
    // The presets of the file come first and count as built-in, without the one named "All"; the
    // user's own follow. When the file cannot be opened, the user's presets are still returned.
    QFile file(effectPresetsPath());
    if (file.open(QIODevice::ReadOnly))
        presets = loadEffectContainerList(file.readAll(), true, false);
    presets.append(UserDefault::userEffectPresets());
    return presets;
}

namespace {

// What a preset file holds: its entries when it is a preset list. A missing or blank file is an
// empty list.
ImageEffectFactory::PresetFileState readPresetFile(const QString &filePath,
                                                   QList<ImageEffectFactory::PresetEntry> *entries)
{
    QFile existing(filePath);
    // A file that does not exist is told apart from one that cannot be opened: the export creates
    // the first and refuses the second.
    if (!existing.exists())
        return ImageEffectFactory::PresetFileState::Absent;
    if (!existing.open(QIODevice::ReadOnly)) {
        qDebug() << Q_FUNC_INFO << "can not read" << filePath << existing.errorString();
        return ImageEffectFactory::PresetFileState::Unreadable;
    }
    // Asks for one byte more than allowed, so an oversized file shows itself without being loaded
    // whole: 16777216 bytes still pass, 16777217 do not.
    const QByteArray data = existing.read(kMaxPresetFileSize + 1);
    existing.close();
    if (data.size() > kMaxPresetFileSize) {
        qDebug() << Q_FUNC_INFO << "file too large to be a preset list:" << filePath;
        return ImageEffectFactory::PresetFileState::Other;
    }
    // A file of nothing but white space counts as absent, so an export fills it without
    // `replaceOtherFile`.
    if (data.trimmed().isEmpty())
        return ImageEffectFactory::PresetFileState::Absent;
    bool ok = false;
    // Read as user presets without "All", which therefore arrives as a kept element. A nameless
    // readable preset gets its "User" number here and is written back with it by an export.
    QList<ImageEffectFactory::PresetEntry> read =
        ImageEffectFactory::loadPresetEntries(data, false, false, &ok);
    // Both checks are needed: `ok` is also true for XML of another kind, which gives no entries.
    // Entries that are all unreadable still make it a preset list, since their elements can be
    // written back.
    if (!ok || read.isEmpty())
        return ImageEffectFactory::PresetFileState::Other;
    // Filled for a preset list alone; in the other states the caller's list stays as it was. Null
    // when just the state is wanted.
    if (entries)
        *entries = read;
    return ImageEffectFactory::PresetFileState::Presets;
}

} // namespace

ImageEffectFactory::PresetFileState ImageEffectFactory::presetFileState(const QString &filePath)
{
    // Reads and parses the file to find out. exportEffectContainer() does not rely on an earlier
    // answer but reads the file again.
    return readPresetFile(filePath, nullptr);
}

// Adds the preset behind those already in the file and writes the whole list anew. Names are not
// compared, so exporting "Warm" twice leaves two presets of that name.
bool ImageEffectFactory::exportEffectContainer(const QString &filePath, const ImageEffectContainer &preset,
                                               bool replaceOtherFile)
{
    QList<PresetEntry> entries;
    switch (readPresetFile(filePath, &entries)) {
    // Refused even with `replaceOtherFile`, because what the file holds is unknown.
    case PresetFileState::Unreadable:
        return false;
    case PresetFileState::Other:
        // A file that gives no presets is something else: it is written over only when asked to.
        if (!replaceOtherFile) {
            qDebug() << Q_FUNC_INFO << "not a preset list, left as it is:" << filePath;
            return false;
        }
        entries.clear();
        break;
    // For an absent file the entries are empty and the new list holds just this preset; otherwise
    // they are the presets to keep.
    case PresetFileState::Absent:
    case PresetFileState::Presets:
        break;
    }
    entries.append(PresetEntry{preset, QDomElement(), QDomDocument()});
    const QByteArray data = savePresetEntries(entries);
    if (data.isEmpty())
        return false;
    // QSaveFile writes to a temporary file and puts it in place of the target on commit(). When
    // opening, writing or committing fails, the previous file stays complete.
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        qDebug() << Q_FUNC_INFO << "can not write" << filePath << file.errorString();
        return false;
    }
    return true;
}

// Gives an effect without parent that the caller owns, or null when the name is unknown or belongs
// to a Storable that is no effect. The defaults are set after construction, when the definition
// can be found by the effect's final class.
ImageEffect *ImageEffectFactory::createEffect(const QString &className)
{
    Storable *created = Storable::createFromClassName(className);
    auto *effect = dynamic_cast<ImageEffect *>(created);
    if (!effect) {
        delete created;
        return nullptr;
    }
    effect->initDefaults();
    return effect;
}
