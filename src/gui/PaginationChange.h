// One requested change of the pagination panel: each value with the flag that says whether it
// is part of the change. The panel fills the same record from the selected pages for display;
// there the flags of the colours and visibilities mean "mixed, or not available".
#pragma once

#include <QColor>
#include <QString>
#include <QtGlobal>

struct PaginationChange
{
    // Always applied.
    bool active = false;

    bool hasPosition = false;
    Qt::Alignment position = Qt::AlignLeft;
    bool hasPaginationType = false;
    int paginationType = 0;
    bool hasBold = false;
    bool bold = false;
    bool hasItalic = false;
    bool italic = false;
    bool hasFontFamily = false;
    QString fontFamily;
    bool hasFontSize = false;
    double fontSize = 12.0;
    bool hasRightColor = false;
    QColor rightColor = QColor(Qt::black);
    bool hasLeftColor = false;
    QColor leftColor = QColor(Qt::black);
    bool hasStartOffset = false;
    int startOffset = 0;
    bool hasEndOffset = false;
    int endOffset = 0;
    bool hasLeftVisible = false;
    bool leftVisible = false;
    bool hasRightVisible = false;
    bool rightVisible = false;

    bool boldAvailable = true;
    bool italicAvailable = true;
};
