// Image effect base: the enabled flag and the operations that walk the effect's definition.
#include "model/ImageEffects/ImageEffect.h"

#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/PropertyKeys.h"

#include <QDataStream>
#include <QIODevice>
#include <QVariant>

#include <memory>

ImageEffect::ImageEffect() = default;

ImageEffect::~ImageEffect() = default;

bool ImageEffect::enabled() const
{
    return mEnabled;
}

void ImageEffect::setEnabled(bool enabled)
{
    setUndoableUntranslated(this, mEnabled, enabled, PropertyKey::enabled, "ImageEffect enabled changed");
}

ImageEffect *ImageEffect::clone() const
{
    std::unique_ptr<Storable> created(Storable::createFromClassName(className()));
    auto *effect = dynamic_cast<ImageEffect *>(created.get());
    if (!effect)
        return nullptr;
    created.release();
    effect->assignEnabled(mEnabled);
    // The new effect has no root, so its setters store at once.
    for (const EffectParameterDefinition &parameter : ImageEffectFactory::effectDefinition(this).parameters)
        effect->setProperty(parameter.propertyName.name(), property(parameter.propertyName.name()));
    moveToApplicationThread(effect);
    return effect;
}

bool ImageEffect::isActive() const
{
    return enabled();
}

void ImageEffect::apply(Magick::Image &, double) const {}

QString ImageEffect::description() const
{
    return className();
}

QByteArray ImageEffect::valuesData() const
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    for (const EffectParameterDefinition &parameter : ImageEffectFactory::effectDefinition(this).parameters)
        stream << property(parameter.propertyName.name());
    return data;
}

bool ImageEffect::isEqual(const ImageEffect *other) const
{
    if (!other || other->className() != className() || other->enabled() != enabled())
        return false;
    for (const EffectParameterDefinition &parameter : ImageEffectFactory::effectDefinition(this).parameters) {
        const char *name = parameter.propertyName.name();
        if (property(name) != other->property(name))
            return false;
    }
    return true;
}

void ImageEffect::applyDefaultValues()
{
    beginMacro(this, tr("Apply Default Effect Values"));
    for (const EffectParameterDefinition &parameter : ImageEffectFactory::effectDefinition(this).parameters)
        setProperty(parameter.propertyName.name(), parameter.defaultValue);
    endMacro(this);
}

QList<QByteArray> ImageEffect::recipeArguments(const QByteArray &recipe)
{
    QList<QByteArray> arguments;
    QByteArray argument;
    bool quoted = false;
    for (const char c : recipe) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            arguments << argument;
            argument.clear();
        } else {
            argument += c;
        }
    }
    arguments << argument;
    return arguments;
}

void ImageEffect::initDefaults()
{
    assignEnabled(true);
    applyDefaultValues();
    moveToApplicationThread(this);
}

// The effect's attributes come with its XML form; until then the element stays empty.
void ImageEffect::initFromNode(const QDomElement &, SaveMode) {}

void ImageEffect::saveToNode(XmlElement &, SaveMode) {}

bool ImageEffect::isScaleDependent() const
{
    return false;
}
