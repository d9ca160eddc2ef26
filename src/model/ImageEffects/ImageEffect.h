// Base of the image effects: the `enabled` flag, the effect's class name, its parameter
// values as bytes and cloning. Concrete effects add their parameters as properties.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class ImageEffect : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled)

public:
    ImageEffect();
    ~ImageEffect() override;

    virtual bool enabled() const;
    virtual void setEnabled(bool enabled);
    // A new effect of the same class with the same flag and values, without parent.
    virtual ImageEffect *clone() const = 0;
    // The parameter values as bytes; equal values give equal bytes.
    virtual QByteArray valuesData() const = 0;

    // The effect's class name ("BlurEffect", ...).
    QString className() const;

private:
    bool mEnabled = true;
};
