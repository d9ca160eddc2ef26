// The item clipboard panel beside the editor: the items the user keeps at hand for other pages.
// Its width is the property "mCustomWidth", which the editor view animates to 0 when preview
// drawing starts and back when it ends. Its list and drags come with the panel's own content.
#pragma once

#include <QPointer>
#include <QWidget>

class Project;

class ItemClipboardWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double mCustomWidth READ customWidth WRITE setCustomWidth)

public:
    explicit ItemClipboardWidget(QWidget *parent = nullptr);

    double customWidth() const { return mCustomWidth; }
    // Stores the width and fixes the panel to it (0 or less: no width).
    void setCustomWidth(double width);
    // Before the panel is docked in an editor page's strip: the width of a panel with entries
    // (86) once it keeps entries of its own; until then the width stays as it is.
    void prepareForDocking();

    // Opens the clipboard's stored items (the start-up asks once the catalogue is built); the
    // stored document comes with the panel's own content, until then it is only noted.
    void loadStoredItems();
    bool storedItemsLoaded() const { return mStoredItemsLoaded; }

    // The document that holds the panel's items and their images (not owned); null until it is
    // loaded. Drops of the panel's items copy the images a project lacks from its file.
    Project *clipboardProject() const;
    // Until the panel loads its stored document itself.
    void setClipboardProjectForTesting(Project *project);

private:
    double mCustomWidth = 0;
    QPointer<Project> mClipboardProject;
    bool mStoredItemsLoaded = false;
};
