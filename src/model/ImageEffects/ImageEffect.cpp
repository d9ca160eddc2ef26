// Image effect base: the enabled flag and the operations that walk the effect's definition.
#include "model/ImageEffects/ImageEffect.h"

#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/PropertyKeys.h"
#include "util/MagickModule.h"

#include <QDataStream>
#include <QDebug>
#include <QDomElement>
#include <QIODevice>
#include <QMetaProperty>
#include <QVariant>

#include <atomic>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Gives image effects their common behaviour by walking the parameter list of
// ImageEffectFactory::effectDefinition() and reaching each value by name through Qt's property
// system. Copying, comparing, serialising, loading, saving and resetting share that list, so a
// property outside it is skipped by all of them; the enabled flag is handled apart. Effects change
// pixels through runMagickOperation(), for single library calls, or through cmdExec(), which
// splits a convert recipe into arguments and takes over the result. Both log and return false when
// the module is missing or the work fails.
const QString kEnabledAttribute = QStringLiteral("enabled");

// Null means no hook. Atomic, so it can be replaced while another thread is in cmdExec().
std::atomic<ImageEffect::ConvertHook> gConvertHook{nullptr};

// The library's severities of an image it could not hold: a resource limit reached, no pixel cache.
constexpr int kResourceLimitError = 400;
constexpr int kCacheError = 445;

// The value that the text of a parameter's attribute gives: converted to the property's type, a
// number brought into the definition's range. Unreadable and non-finite texts give the default:
// parameters come from project files, clipboard data and presets, and the library does not
// survive some values (a blur radius of 1e9 runs for minutes).
QVariant parameterFromText(const EffectParameterDefinition &parameter, QMetaType type, const QString &text)
{
    QVariant value(text);
    if (!value.convert(type))
        return parameter.defaultValue;
    // Only doubles have a range to keep; other types are done once converted.
    if (type.id() != QMetaType::Double)
        return value;
    const double number = value.toDouble();
    // Must precede the range checks: NaN compares false with both bounds and would pass through
    // them.
    if (!std::isfinite(number))
        return parameter.defaultValue;
    // A bound that does not read as a number leaves its flag false and is not enforced. With
    // bounds 0 and 50, the text "80" gives 50.
    bool lowOk = false;
    bool highOk = false;
    const double low = parameter.minimum.toDouble(&lowOk);
    const double high = parameter.maximum.toDouble(&highOk);
    if (lowOk && number < low)
        return low;
    if (highOk && number > high)
        return high;
    return value;
}

} // namespace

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
    // The smart pointer keeps ownership until the cast has succeeded, so an object of another
    // class is deleted on the early return.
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
    // The caller owns the copy.
    return effect;
}

bool ImageEffect::isActive() const
{
    // Looks at the flag alone; ImageCorrectionEffect also asks for a setting off its default.
    return enabled();
}

bool ImageEffect::apply(Magick::Image &, double) const
{
    // Success with the image untouched, for effects that do not override this.
    return true;
}

int ImageEffect::magickImagesHeld() const
{
    // The image itself. Effects that run cmdExec() return 2, since the converted image exists
    // beside it for a while.
    return 1;
}

bool ImageEffect::runMagickOperation(
    const std::function<bool(const MagickModule &, std::string *)> &operation) const
{
    const MagickModule *magick = MagickModuleLoader::module();
    std::string error;
    // The operation runs only with a module loaded; the log below tells the two failures apart.
    if (magick && operation(*magick, &error))
        return true;
    qDebug().noquote() << className() + QLatin1String("::apply - ImageMagick:")
                       << (magick ? QString::fromStdString(error) : QStringLiteral("no module"));
    return false;
}

QString ImageEffect::description() const
{
    return className();
}

QByteArray ImageEffect::valuesData() const
{
    // Values follow each other in definition order, without class name or enabled flag, so the
    // bytes are comparable only between effects of the same class.
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    for (const EffectParameterDefinition &parameter : ImageEffectFactory::effectDefinition(this).parameters)
        stream << property(parameter.propertyName.name());
    return data;
}

bool ImageEffect::isEqual(const ImageEffect *other) const
{
    // The class check comes first because the loop reads this effect's parameter names from the
    // other one.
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
    // The setters are undoable one by one; the macro groups them into a single undo step. The
    // enabled flag is not reset.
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
    // Quotes only switch the meaning of spaces and are dropped: -fill 'a b' gives "-fill" and "a
    // b". There is no escape character.
    for (const char c : recipe) {
        if (c == '\'') {
            quoted = !quoted;
        } else if (c == ' ' && !quoted) {
            // Each unquoted space ends an argument, so two in a row give an empty one.
            arguments << argument;
            argument.clear();
        } else {
            argument += c;
        }
    }
    // The last argument has no space after it. An empty recipe therefore gives one empty argument,
    // not an empty list.
    arguments << argument;
    return arguments;
}

void ImageEffect::initDefaults()
{
    assignEnabled(true);
    applyDefaultValues();
    moveToApplicationThread(this);
}

void ImageEffect::initFromNode(const QDomElement &element, SaveMode)
{
    // A missing attribute counts as enabled.
    assignEnabled(!element.hasAttribute(kEnabledAttribute) ||
                  Storable::booleanFromText(element.attribute(kEnabledAttribute)));
    for (const EffectParameterDefinition &parameter : ImageEffectFactory::effectDefinition(this).parameters) {
        const char *name = parameter.propertyName.name();
        const QString attribute = QString::fromLatin1(name);
        QVariant value = parameter.defaultValue;
        if (element.hasAttribute(attribute)) {
            // The declared type of the property, not that of the default, decides how the text is
            // converted.
            const QMetaProperty property = metaObject()->property(metaObject()->indexOfProperty(name));
            value = parameterFromText(parameter, property.metaType(), element.attribute(attribute));
        } else {
            qDebug().noquote()
                << QStringLiteral("%1 property was not saved: \"%2\"").arg(className(), attribute);
        }
        // Also run for missing attributes, so that the default replaces whatever value the effect
        // had.
        setProperty(name, value);
    }
    moveToApplicationThread(this);
}

void ImageEffect::saveToNode(XmlElement &element, SaveMode)
{
    element.setAttribute(kEnabledAttribute, mEnabled ? QStringLiteral("1") : QStringLiteral("0"));
    for (const EffectParameterDefinition &parameter : ImageEffectFactory::effectDefinition(this).parameters) {
        const char *name = parameter.propertyName.name();
        const QString attribute = QString::fromLatin1(name);
        const QVariant value = property(name);
        // Doubles and booleans must be tested before the general case, because both also convert
        // to QString and would take that branch.
        if (value.typeId() == QMetaType::Double) {
            element.setAttribute(attribute, Storable::numberToText(value.toDouble()));
        } else if (value.typeId() == QMetaType::Bool) {
            element.setAttribute(attribute,
                                 value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        } else if (value.canConvert<QString>()) {
            element.setAttribute(attribute, value.toString());
        } else {
            qDebug().noquote()
                << QStringLiteral("%1 can not convert value to string \"%2\"").arg(className(), attribute);
        }
    }
}

bool ImageEffect::differsFromDefault(PropertyKeyType key) const
{
    for (const EffectParameterDefinition &parameter : ImageEffectFactory::effectDefinition(this).parameters) {
        // A null key matches every parameter; a key that is not in the definition matches none and
        // gives false.
        if (!key.isNull() && parameter.propertyName != key)
            continue;
        if (property(parameter.propertyName.name()) != parameter.defaultValue)
            return true;
    }
    return false;
}

EffectParameterDefinition ImageEffect::parameterDefinition(PropertyKeyType key) const
{
    return ImageEffectFactory::parameterDefinition(this, key);
}

QVariant ImageEffect::parameterValue(const EffectParameterDefinition &parameter) const
{
    // A definition without a name stands for no parameter: reading gives an invalid QVariant, and
    // setParameterValue() ignores the write.
    if (parameter.propertyName.isNull())
        return QVariant();
    return property(parameter.propertyName.name());
}

void ImageEffect::setParameterValue(const EffectParameterDefinition &parameter, const QVariant &value)
{
    if (!parameter.propertyName.isNull())
        setProperty(parameter.propertyName.name(), value);
}

QString ImageEffect::describe(const QString &text, std::initializer_list<double> values) const
{
    QString filled = text;
    // Each arg() call replaces the lowest numbered marker left, so values go to %1, %2 and so on,
    // with six significant digits.
    for (const double value : values)
        filled = filled.arg(value, 0, 'g', 6);
    return className() + QLatin1String("::") + filled;
}

void ImageEffect::setConvertHookForTesting(ConvertHook hook)
{
    gConvertHook.store(hook);
}

bool ImageEffect::colorizeBlend(Magick::Image &image, const QString &colour, int percent, bool noNegate,
                                bool *outOfResources) const
{
    // Blends a tinted copy with a grey one, negated unless noNegate is set. The two weights add up
    // to 100: percent 30 gives compose:args=30,70. One arg() call fills all markers, so a percent
    // sign in the colour text is not replaced again.
    const QString recipe =
        QStringLiteral(
            "convert input.jpg ( -clone 0 -fill %1 -colorize 100% ) ( -clone 0 -colorspace gray %2 ) "
            "-compose blend -define compose:args=%3,%4 -composite output.jpg")
            .arg(colour, noNegate ? QString() : QStringLiteral("-negate"), QString::number(percent),
                 QString::number(100 - percent));
    // The temporary byte array lives until the call returns, which keeps the pointer valid.
    return cmdExec(image, recipe.toLatin1().constData(), outOfResources);
}

bool ImageEffect::cmdExec(Magick::Image &image, const char *recipe, bool *outOfResources) const
{
    if (outOfResources)
        *outOfResources = false;
    // Owns the text that the argument pointers refer to, so it must stay unchanged until convert()
    // has returned.
    const QList<QByteArray> parts = recipeArguments(QByteArray(recipe ? recipe : ""));
    std::vector<const char *> arguments;
    arguments.reserve(size_t(parts.size()) + 1);
    for (const QByteArray &part : parts)
        arguments.push_back(part.constData());
    // Ends the array in the manner of argv; count leaves it out.
    arguments.push_back(nullptr);
    const int count = int(parts.size());
    bool allowed = true;
    // Loaded once, so the pointer tested is the one called. A hook that returns false prevents the
    // conversion, and cmdExec() then fails like any other conversion error.
    if (const ConvertHook hook = gConvertHook.load())
        allowed = hook(count, arguments.data());

    const MagickModule *magick = allowed ? MagickModuleLoader::module() : nullptr;
    MagickConvertOutcome outcome;
    bool noRoom = false;
    bool taken = false;
    if (magick) {
        magick->convert(&image, count, arguments.data(), &outcome, nullptr);
        // A result made without room for its pixels is not the recipe's image: the image stays.
        for (const MagickReport &report : outcome.reports)
            noRoom = noRoom || report.severity == kResourceLimitError || report.severity == kCacheError;
        // The caller's image is replaced only by a complete result; on failure before this point
        // it keeps its pixels.
        if (outcome.status && outcome.image && !noRoom)
            taken = magick->assignImage(&image, outcome.image, nullptr);
        // Runs whether or not the result was taken, since assignImage() does not end this
        // function's duty to free it.
        magick->deleteImage(outcome.image);
    }
    // Lets the caller tell a lack of room from other failures, which return the same false.
    if (outOfResources)
        *outOfResources = noRoom;
    if (!taken) {
        qDebug() << Q_FUNC_INFO << "error during image conversion";
        qDebug().noquote() << QString::fromLatin1(recipe);
        if (noRoom)
            qDebug() << Q_FUNC_INFO << "the library has no room for the pixels";
        return false;
    }
    return true;
}

bool ImageEffect::isScaleDependent() const
{
    // ImageCorrectionEffect overrides this for its automatic correction.
    return false;
}
