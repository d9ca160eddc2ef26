// Value records of the effect definitions: an effect class with its adjustable parameters.
#pragma once

#include "model/PropertyKeyType.h"

#include <QList>
#include <QString>
#include <QVariant>

struct EffectParameterDefinition
{
    // The control that edits a parameter.
    enum EffectParameterKind : int
    {
        Slider = 0,
        CheckBox = 2,
    };

    // The key of the effect's property, the very constant its setters report.
    PropertyKeyType propertyName;
    QString displayName;
    QVariant minimum;
    QVariant defaultValue;
    QVariant maximum;
    int kind = Slider;
};

struct EffectDefinition
{
    QString className;
    QString displayName;
    QList<EffectParameterDefinition> parameters;
};
