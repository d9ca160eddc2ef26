// The style of image boxes: the box style plus a list of effects applied to every photo in it.
#pragma once

#include "model/DefaultItemStyle.h"
#include "model/ImageEffects/ImageEffectContainer.h"

class DefaultImageItemStyle : public DefaultItemStyle
{
    Q_OBJECT
    Q_PROPERTY(ImageEffectContainer imageStyleEffects READ imageStyleEffects WRITE setImageStyleEffects)

public:
    DefaultImageItemStyle();
    ~DefaultImageItemStyle() override;

    virtual const ImageEffectContainer &imageStyleEffects() const;
    // Undoable ("Image Style effects changed"); a container that does not differ changes nothing.
    // Stored through the container's assignment, so the style's container emits changed() as
    // well; the change is reported with a copy of the previous container as old value.
    virtual void setImageStyleEffects(const ImageEffectContainer &effects);

    // The effect container becomes the style's child on the application thread.
    void connectToRoot() override;
    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    // The box style's attributes, then one child element per effect.
    void saveToNode(XmlElement &element, SaveMode mode) override;
    // Takes effects (into the container) and shape paths.
    bool appendInitFromNodeStorableChild(Storable *child) override;

protected:
    void adoptEffectContainer();

    ImageEffectContainer mImageStyleEffects;
};
