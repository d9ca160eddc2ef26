// The selector of the open projects, centred at the top of its host (the active editor's title
// bar, or the main window): the active project's name with one project open, a combo box of all
// open projects and a badge with their count with more; hovering it swaps the badge for a button
// that closes the active project. The controller creates it once and moves it between hosts.
#pragma once

#include "gui/TransparentWidget.h"

#include <QPointer>

class ComboBox;
class DocumentManager;
class Project;
class ProjectCountIndicator;
class ProjectLabel;
class SvgImageButton;

class ProjectSelector : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ProjectSelector(DocumentManager *manager, QWidget *parent = nullptr);
    ~ProjectSelector() override;

    DocumentManager *documentManager() const { return mDocumentManager; }

    // Makes `host` the selector's parent and watches it in place of the old parent; nothing when
    // it already is the parent. Visibility is kept.
    void setHostWidget(QWidget *host);

    // The project's display title, with its file path in brackets when another open project has
    // the same title.
    QString displayName(Project *project) const;

    ComboBox *comboBox() const { return mComboBox; }
    ProjectLabel *label() const { return mLabel; }
    SvgImageButton *closeButton() const { return mCloseButton; }
    ProjectCountIndicator *countIndicator() const { return mCountIndicator; }

public slots:
    void onDocumentManagerProjectAdded(Project *project);
    void onDocumentManagerWillRemoveProject(Project *project);
    void onDocumentManagerProjectNameChanged(Project *project);
    void onDocumentManagerActiveProjectChanged(Project *project);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int projectCount() const;
    // The name elided in the middle to `width` pixels of `font`, on one line.
    static QString elided(const QString &name, const QFont &font, int width);
    QString elidedEntry(Project *project) const;
    void updateState();
    void updateCountIndicator();
    void placeInHost();

    DocumentManager *mDocumentManager = nullptr;
    QPointer<QWidget> mHost;
    ComboBox *mComboBox = nullptr;
    ProjectLabel *mLabel = nullptr;
    SvgImageButton *mCloseButton = nullptr;
    ProjectCountIndicator *mCountIndicator = nullptr;
};
