// A guide line dragged out of a ruler onto a page: horizontal or vertical at a position in page
// coordinates. The project holds its lines in lists (they are no children of it), so a line has
// no undo root: moving it records no step, and the line announces the move with `moved`.
#pragma once

#include "core/Storable.h"
#include "model/PropertyObserver.h"

class ReferenceLine : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(double pos READ pos WRITE setPos)
    Q_PROPERTY(bool isHorizontal READ isHorizontal)

public:
    ReferenceLine();
    ~ReferenceLine() override;

    // The vertical coordinate of a horizontal line, the horizontal one of a vertical line.
    virtual double pos() const;
    // Undoable ("Refernece Line moved") when the line has a root; compared exactly.
    virtual void setPos(double pos);
    virtual bool isHorizontal() const;
    // Stores both values, without report or step (a line just created).
    virtual void setLine(double pos, bool horizontal);

    // A change without root: a move is announced with `moved`, so that the owner of the line
    // can mark itself modified.
    void unrootedPropertyDidChange(PropertyObserver *property, PropertyKeyType key, const QVariant &oldValue,
                                   const QVariant &newValue) override;

    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

signals:
    void moved(ReferenceLine *line, double oldPos, double newPos);

private:
    double mPos = 0.0;
    bool mIsHorizontal = false;
};
