// Base of the image effects: the `enabled` flag, cloning, equality, the parameter values as
// bytes and the default values. Concrete effects declare their parameters as properties; the
// effect definitions name them, so the generic operations here walk that list.
#pragma once

#include "core/Storable.h"
#include "model/PropertyObserver.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace Magick {
class Image;
}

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
    // removal), so that a smaller rendition cannot stand in for a larger one.
    virtual bool isScaleDependent() const;
    // The ImageMagick step: changes the image in place. `scale` is the rendering's width
    // divided by the stored image's width. The base leaves the image as it is.
    virtual void apply(Magick::Image &image, double scale) const;
    // One line naming the effect and its values, for log lines: the class name here.
    virtual QString description() const;
    // The parameter values as bytes; equal values give equal bytes.
    virtual QByteArray valuesData() const;
    // Same class, same flag and equal parameter values.
    virtual bool isEqual(const ImageEffect *other) const;

    // Sets every parameter to the default of the effect's definition through its setter, as one
    // undo macro "Apply Default Effect Values". `enabled` is not touched.
    void applyDefaultValues();

    // The arguments of a convert recipe: the text split at every single space, so that two spaces
    // in a row give an empty argument; a run between single quotes is one argument without its
    // quotes (an unterminated one runs to the end of the text).
    static QList<QByteArray> recipeArguments(const QByteArray &recipe);

    // A new effect: enabled, default parameters, then moved to the application's thread.
    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

protected:
    ImageEffect();
    // Stores the flag without notification or undo step.
    void assignEnabled(bool enabled) { mEnabled = enabled; }

private:
    bool mEnabled = true;
};
