// The table of effect definitions: per effect class its display name and its adjustable
// parameters with their ranges and defaults; and the preset lists: a "Presets" document with one
// "ImageEffectContainer" element (attribute "name") per preset, holding one element per effect
// named after its class and written by the effect. Only static members.
#pragma once

#include "model/ImageEffects/EffectDefinition.h"
#include "model/ImageEffects/ImageEffectContainer.h"

#include <QByteArray>
#include <QDomDocument>
#include <QList>

class ImageEffect;
class QObject;

class ImageEffectFactory
{
public:
    ImageEffectFactory() = delete;

    // The whole table in its fixed order; built on the first call (safe from any thread) and
    // never changed afterwards.
    static QList<EffectDefinition> definitions();
    // The definition of the effect's most derived class; an empty one when there is none.
    static EffectDefinition effectDefinition(const QObject *effect);
    // The parameter of the effect's definition whose property is `key` (compared by identity,
    // not by name); an empty definition when there is none.
    static EffectParameterDefinition parameterDefinition(const QObject *effect, PropertyKeyType key);

    // The presets as a document indented by 4; empty bytes (and a debug line) for an empty list
    // or a document that cannot be written.
    static QByteArray saveEffectContainerList(const QList<ImageEffectContainer> &presets);
    // The presets of a document (its document element, also behind a declaration or a comment).
    // Built-in presets keep their names; a user preset without a name is named "User n",
    // counting from 1. Without onlyAll every preset but one named "All" is returned, with it only
    // that one. A preset holding an element that makes no effect is left out (with a debug
    // line); data that does not parse gives an empty list.
    static QList<ImageEffectContainer> loadEffectContainerList(const QByteArray &data, bool builtIn,
                                                               bool onlyAll);

    // One preset element of a stored list, for rewriting the list without losing any: the preset
    // that was read, or (when `unread` is not null) the element of one that was left out by the
    // reader (unreadable, or not taken by the "All" rule), which the writer copies as it stands.
    struct PresetEntry
    {
        ImageEffectContainer preset;
        QDomElement unread;
        QDomDocument document; // keeps the unread element's document alive
    };
    // Every preset element of the document in order; `ok` tells whether the data was a document.
    static QList<PresetEntry> loadPresetEntries(const QByteArray &data, bool builtIn, bool onlyAll,
                                                bool *ok = nullptr);
    // As saveEffectContainerList, with the unread elements in their places.
    static QByteArray savePresetEntries(const QList<PresetEntry> &entries);

    // Every preset: the built-in ones, then the user's saved presets; read anew on every call.
    static QList<ImageEffectContainer> effectContainerList();

    // What a file offered for an export holds: nothing (missing, or only white space), a preset
    // list, something else (also anything beyond 16 MiB), or it cannot be read.
    enum class PresetFileState
    {
        Absent,
        Presets,
        Other,
        Unreadable
    };
    static PresetFileState presetFileState(const QString &filePath);
    // Appends the preset to the preset list in the file (created when missing) and writes the
    // whole list back, replacing the file only once the new one is complete. A file that is not
    // empty but gives no presets (not a preset list) is left as it is, unless `replaceOtherFile`
    // lets the preset alone replace it. False when nothing was written.
    static bool exportEffectContainer(const QString &filePath, const ImageEffectContainer &preset,
                                      bool replaceOtherFile = false);

    // A new effect of the class, given its defaults; null for a name that is no effect class.
    static ImageEffect *createEffect(const QString &className);
};
