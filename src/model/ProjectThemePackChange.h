// One theme-pack change of a project: every sheet takes the matching layout of a template design
// while keeping its photos and texts, then the project records the design and its calendar takes
// over the design's calendar settings. Every change is made on the GUI thread, one queued step
// per sheet, inside the project's open undo macro "ThemePack changed"; the completion closes the
// macro and emits thempackChanged(). The project starts it and owns it.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <memory>

class Project;
class Sheet;
class ThemePackSheetApplier;

class ProjectThemePackChange : public QObject
{
    Q_OBJECT

public:
    // The project has opened its macro; `autoLayout` is the product's automatic-layout flag, read
    // when the change started.
    ProjectThemePackChange(Project *project, Project *templateProject, bool autoLayout);
    ~ProjectThemePackChange() override;

    void start();
    // No further step: closes the macro without the completion's signal.
    void stop();
    bool isRunning() const { return mRunning; }

private:
    void scheduleStep();
    void step();
    // Steps 4 and 5 of the change, then the completion.
    void finish();

    QPointer<Project> mProject;
    QPointer<Project> mTemplate;
    bool mAutoLayout = false;
    QList<QPointer<Sheet>> mSheets;
    std::unique_ptr<ThemePackSheetApplier> mApplier;
    int mNextSheet = 0;
    bool mRunning = false;
    bool mStepScheduled = false;
};
