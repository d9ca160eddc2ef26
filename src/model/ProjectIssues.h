// The check of a project before it is ordered: one walk over its sheets and items that collects
// the problems that block the order (errors, codes below 6) and those the customer may accept
// (warnings). Each raised issue has its code, its translated title and its entries: one per
// affected sheet (with the affected items of that sheet, in the order they were found) or one
// description line. A plain value: made on the GUI thread, read at once, copied into the issue
// page; it keeps no link to later changes of the project.
#pragma once

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

class EmbossingTextItem;
class Item;
class Project;
class Sheet;

class ProjectIssues
{
public:
    enum Code
    {
        InvalidPageCount = 0,
        TextOverflow = 1,
        EmbossingOutstanding = 2,
        EmbossingEmpty = 3,
        EmbossingOverlap = 4,
        LoadingError = 5,
        EmptySpineText = 7,
        EmptyTextBox = 8,
        LowResolution = 9,
        EmptyImageBox = 10,
        NoContent = 11,
        NoCalendarium = 12,
        PreviousYearCalendarium = 13,
        ImageUsedTwice = 14,
        EmptySheet = 15,
        ImageBoxOutstanding = 16,
    };
    // Codes below this one are errors; it is never raised itself.
    static constexpr int FirstWarningCode = 6;

    struct IssueInfo
    {
        struct IssueListItem
        {
            IssueListItem() = default;
            // A description line: no sheet, no items.
            IssueListItem(const QString &text, bool wordWrap) : text(text), wordWrap(wordWrap) {}

            // The line shown: "-   " and the sheet's caption, or a description.
            QString text;
            // Not owned; null for a description line.
            Sheet *sheet = nullptr;
            bool wordWrap = false;
            // Not owned; the affected items of the sheet, possibly none.
            QList<Item *> items;
        };

        // No title and no entries yet.
        explicit IssueInfo(int code = -1) : code(code) {}

        bool isError() const { return code >= 0 && code < FirstWarningCode; }

        int code = -1;
        // Empty until the issue is first recorded.
        QString title;
        QList<IssueListItem> items;
    };

    // Runs the check; a null project has no issues.
    explicit ProjectIssues(Project *project = nullptr);

    Project *project() const { return mProject; }
    // The raised issues in display order (12, 13, 11, 0, 3, 2, 16, 4, 7, 1, 8, 9, 5, 10, 14, 15).
    const QList<IssueInfo> &issues() const { return mIssues; }
    bool hasErrors() const;

    // The translated title of an issue code; empty for a code that is never raised.
    static QString title(int code);

private:
    void check();
    void addIssue(int code, Item *item, Sheet *sheet);
    QString pageListText(const IssueInfo &issue, const Sheet *sheet) const;
    static EmbossingTextItem *findOverlappingEmbossingText(QList<EmbossingTextItem *> candidates);

    Project *mProject = nullptr;
    QList<IssueInfo> mIssues;
    // While checking: the position in mIssues of each code, and per position the entry of each
    // sheet, so that recording stays constant work however many entries and items there are.
    QHash<int, int> mIssueIndex;
    QList<QHash<const Sheet *, int>> mEntryIndex;
    QHash<const Sheet *, QString> mPageLabels;
};

// The name signals carry one entry under.
using IssueItem = ProjectIssues::IssueInfo::IssueListItem;
Q_DECLARE_METATYPE(IssueItem)
