// The record of the geometry panel: as a summary it tells what the edited items show (the first
// item's values, with a flag per value where the items disagree), as a change set which values
// are to be applied (the flag says "apply"). Lengths are in the display unit, angles in degrees.
//
// It also holds what the alignment buttons need: the union of the items' mapped rectangles, the
// alignments every item already satisfies (`Qt::AlignLeft` ... `Qt::AlignBottom`, with
// `Qt::AlignJustify` for an even distribution) and one distribution plan per axis.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <Qt>

class Item;

// One item of a distribution plan: the start (left or top edge) and extent (width or height) of
// its mapped rectangle and the start it is to get. Only the first entry's `valid` is read: it
// says whether the whole plan is possible.
struct DistributionEntry
{
    Item *item = nullptr;
    double start = 0.0;
    double extent = 0.0;
    double target = 0.0;
    bool valid = true;
};

struct GeometryState
{
    bool xFlag = false;
    double x = 0.0;
    bool yFlag = false;
    double y = 0.0;
    bool widthFlag = false;
    double width = 0.0;
    bool heightFlag = false;
    double height = 0.0;
    bool rotationFlag = false;
    double rotation = 0.0;
    // Degrees to add to each item's rotation; change sets only.
    bool rotationStepFlag = false;
    double rotationStep = 0.0;

    bool allEditable = false;
    bool allEmbossing = false;

    bool horizontalAlignmentGiven = false;
    Qt::Alignment horizontalAlignment;
    bool verticalAlignmentGiven = false;
    Qt::Alignment verticalAlignment;

    // Millimetres, in the items' parent coordinates.
    QRectF bounds;
    QList<DistributionEntry> horizontalDistribution;
    QList<DistributionEntry> verticalDistribution;

    // The summary of the items, in the display unit read now; an empty list gives a new record.
    static GeometryState collect(const QList<Item *> &items);
    // Sorts the entries by start and sets the targets of the inner ones so that the gaps between
    // neighbours are equal; the first and the last keep their place. With fewer than three
    // entries nothing moves. The first entry is marked invalid when the extents add up to more
    // than the span (or the numbers give none).
    static void planDistribution(QList<DistributionEntry> &entries);
    // Whether a planned list of more than two entries is valid and its inner entries already
    // stand at their targets (the toolkit's fuzzy comparison).
    static bool isEvenlyDistributed(const QList<DistributionEntry> &entries);

    // Whether the user may change the item's geometry: `Item::isGeometryEditable` (the editing
    // lock of its project, whatever a box class adds for its other edits).
    static bool isGeometryEditable(const Item *item);
    // What to add to a position on the item's sheet to get the position the user sees: the
    // negated top-left corner of the sheet's page rectangle; (0, 0) without sheet.
    static QPointF originOffset(const Item *item);
};
