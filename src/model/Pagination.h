// The page-number settings of a project: whether numbers are printed, where, in which number
// style and text format, whether the first and last pages carry one, and how many pages at the
// start and at the end go without a number.
#pragma once

#include "core/Storable.h"
#include "model/PropertyObserver.h"

#include <QString>
#include <QTextCharFormat>
#include <QtGlobal>

class Project;

class Pagination : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive)
    Q_PROPERTY(Qt::Alignment position READ position WRITE setPosition)
    Q_PROPERTY(int paginationType READ paginationType WRITE setPaginationType)
    Q_PROPERTY(QTextCharFormat format READ format WRITE setFormat)
    Q_PROPERTY(bool firstPageVisible READ firstPageVisible WRITE setFirstPageVisible)
    Q_PROPERTY(bool lastPageVisible READ lastPageVisible WRITE setLastPageVisible)
    Q_PROPERTY(int startOffset READ startOffset WRITE setStartOffset)
    Q_PROPERTY(int endOffset READ endOffset WRITE setEndOffset)

public:
    Pagination();
    ~Pagination() override;

    // Every setter is undoable, with the text of its property.
    virtual bool active() const;
    virtual void setActive(bool active);
    virtual Qt::Alignment position() const;
    virtual void setPosition(Qt::Alignment position);
    // 0 the bare number, 1 "- n -", 2 "[ n ]".
    virtual int paginationType() const;
    virtual void setPaginationType(int type);
    virtual QTextCharFormat format() const;
    virtual void setFormat(const QTextCharFormat &format);
    virtual bool firstPageVisible() const;
    virtual void setFirstPageVisible(bool visible);
    virtual bool lastPageVisible() const;
    virtual void setLastPageVisible(bool visible);
    virtual int startOffset() const;
    virtual void setStartOffset(int offset);
    virtual int endOffset() const;
    virtual void setEndOffset(int offset);

    // Each changes one aspect of the format through setFormat, unless it is as wished already.
    void mergeTextFormat(const QTextCharFormat &partial);
    void setBold(bool bold);
    void setFontFamily(const QString &family);
    void setFontSize(double pointSize);
    void setItalic(bool italic);

    // Takes all eight values of `other` directly: no report, no step.
    void copySettingsFrom(const Pagination *other);

    Project *project() const;

    // Inactive, right and bottom, bare numbers, Arial 12 pt solid black of weight 400, first and
    // last page numbered, no offsets.
    void initDefaults() override;
    void initFromNode(const QDomElement &element, SaveMode mode) override;
    void saveToNode(XmlElement &element, SaveMode mode) override;

private:
    bool mActive = false;
    Qt::Alignment mPosition;
    int mPaginationType = 0;
    QTextCharFormat mFormat;
    bool mFirstPageVisible = false;
    bool mLastPageVisible = false;
    int mStartOffset = 0;
    int mEndOffset = 0;
};
