// The table of effect definitions: per effect class its display name and its adjustable
// parameters with their ranges and defaults; and the preset lists: a "Presets" document with one
// "ImageEffectContainer" element (attribute "name") per preset, holding one element per effect
// named after its class and written by the effect. Only static members.
#pragma once

#include "model/ImageEffects/EffectDefinition.h"
#include "model/ImageEffects/ImageEffectContainer.h"

#include <QByteArray>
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

    // The presets as a document indented by 4; empty bytes (and a debug line) for an empty list
    // or a document that cannot be written.
    static QByteArray saveEffectContainerList(const QList<ImageEffectContainer> &presets);
    // The presets of a document. Built-in presets keep their names; a user preset without a name
    // is named "User n", counting from 1. Without onlyAll every preset but one named "All" is
    // returned, with it only that one. Data that does not parse, or an element that makes no
    // effect, gives an empty list (and a debug line).
    static QList<ImageEffectContainer> loadEffectContainerList(const QByteArray &data, bool builtIn,
                                                               bool onlyAll);
    // Every preset: the built-in ones (read once per process), then the user's saved presets.
    static QList<ImageEffectContainer> effectContainerList();
    // A new effect of the class, given its defaults; null for a name that is no effect class.
    static ImageEffect *createEffect(const QString &className);
};
