// Base of the image effects: the `enabled` flag, cloning, equality, the parameter values as
// bytes and the default values. Concrete effects declare their parameters as properties; the
// effect definitions name them, so the generic operations here walk that list.
#pragma once

#include "core/Storable.h"
#include "model/ImageEffects/EffectDefinition.h"
#include "model/PropertyObserver.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>
#include <string>

namespace Magick {
class Image;
}
struct MagickModule;

class ImageEffect : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)

public:
    ~ImageEffect() override;

    virtual bool enabled() const;
    // Undoable; its undo text "ImageEffect enabled changed" is the same in every language.
    virtual void setEnabled(bool enabled);
    // A new effect of the same class with the same flag and parameter values, without parent,
    // in the application's thread. Null when the class cannot be created by name.
    virtual ImageEffect *clone() const;
    // Whether the effect takes part in rendering: its `enabled` flag here.
    virtual bool isActive() const;
    // Whether the result depends on the rendering's scale (the sky gradient and the red-eye
    // removal), so that a smaller rendition cannot stand in for a larger one, or on the whole
    // picture (steps that read its histogram or place their look by its size), so that the
    // visible part cannot be rendered alone.
    virtual bool isScaleDependent() const;
    // The ImageMagick step: changes the image in place. `scale` is the rendering's width
    // divided by the stored image's width. False when the step failed (the image is then as the
    // failed operation left it, never invalid by it). The base leaves the image as it is.
    virtual bool apply(Magick::Image &image, double scale) const;
    // How many images of the working image's size the ImageMagick step holds at once, for the
    // pipeline's share of the library's room: 1 here; a look counts the image and the most images
    // its recipes' lists hold.
    virtual int magickImagesHeld() const;
    // One line naming the effect and its values, for log lines: the class name here.
    virtual QString description() const;
    // The parameter values as bytes; equal values give equal bytes.
    virtual QByteArray valuesData() const;
    // Same class, same flag and equal parameter values.
    virtual bool isEqual(const ImageEffect *other) const;

    // Sets every parameter to the default of the effect's definition through its setter, as one
    // undo macro "Apply Default Effect Values". `enabled` is not touched.
    void applyDefaultValues();
    // Whether the parameter named by `key` (compared by identity), or any parameter when `key` is
    // null, has a value other than its definition's default.
    bool differsFromDefault(PropertyKeyType key = PropertyKeyType()) const;
    // A copy of the definition of the parameter named by `key` (identity), or an empty one.
    EffectParameterDefinition parameterDefinition(PropertyKeyType key) const;
    // The value of the parameter named by the definition; invalid for an empty definition.
    QVariant parameterValue(const EffectParameterDefinition &parameter) const;
    // Sets it through its undoable setter.
    void setParameterValue(const EffectParameterDefinition &parameter, const QVariant &value);

    // Runs a convert recipe on `image` (Latin-1 text; "input.jpg" stands for the image, and the
    // result replaces it; other images that shared its pixels keep them). The text is split at
    // every single space, a run between single quotes kept whole. False when no image came back,
    // with the image as it was and two debug lines (the failure, the recipe), and false as well
    // when the library could not hold the image (a resource-limit or cache error), which
    // `outOfResources` (may be null) tells apart.
    bool cmdExec(Magick::Image &image, const char *recipe, bool *outOfResources = nullptr) const;
    // Called with the arguments of every recipe run before they go to the interpreter (tests);
    // when it returns false the run fails as a rejected recipe, without reaching the interpreter.
    // Null removes it.
    using ConvertHook = bool (*)(int count, const char *const *arguments);
    static void setConvertHookForTesting(ConvertHook hook);

    // Blends the image with a copy coloured in `colour` (a convert colour text) through its grey
    // form, negated unless `noNegate`: `percent` of the coloured copy, the rest of the image. Runs
    // as one recipe through cmdExec, with its result.
    bool colorizeBlend(Magick::Image &image, const QString &colour, int percent, bool noNegate,
                       bool *outOfResources = nullptr) const;

    // The arguments of a convert recipe: the text split at every single space, so that two spaces
    // in a row give an empty argument; a run between single quotes is one argument without its
    // quotes (an unterminated one runs to the end of the text).
    static QList<QByteArray> recipeArguments(const QByteArray &recipe);

    // A new effect: enabled, default parameters, then moved to the application's thread.
    void initDefaults() override;
    // The element named after the class: "enabled" ("0", "false" in any case or empty for
    // disabled; missing for enabled) and one attribute per parameter. A missing or unreadable
    // parameter takes its default; a number outside the definition's range is brought into it,
    // one that is not finite takes the default. Other attributes are ignored.
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    // "enabled" as "1" or "0", then the parameters in the definition's order: numbers as the
    // shortest text that reads back, flags as "true" or "false".
    void saveToNode(XmlElement &element, SaveMode mode) override;

protected:
    ImageEffect();
    // The class name, "::" and `text` with %1, %2 ... replaced by `values` in the general number
    // format with six significant digits.
    QString describe(const QString &text, std::initializer_list<double> values = {}) const;
    // Stores the flag without notification or undo step.
    void assignEnabled(bool enabled) { mEnabled = enabled; }
    // Runs one operation of the ImageMagick module (see MagickModule) on behalf of `apply`: false,
    // with the library's message in a debug line, when the module is missing or the operation
    // failed.
    bool runMagickOperation(const std::function<bool(const MagickModule &, std::string *)> &operation) const;

private:
    bool mEnabled = true;
};
