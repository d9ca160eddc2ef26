// The bottom bar of pages shown inside a dialog: a "Cancel" button that rejects the enclosing
// dialog and a finish button that reports `finished`.
#pragma once

#include "gui/StyleAbleWidget.h"

#include <QPointer>

class FlatImageButton;

class NavigationToolBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    // The height the bar takes under a parent.
    static constexpr int kHeight = 36;

    explicit NavigationToolBar(const QString &finishText, QWidget *parent = nullptr);

    FlatImageButton *finishButton() const { return mFinishButton; }
    FlatImageButton *cancelButton() const { return mCancelButton; }
    // The widget the bar was created for.
    QWidget *parentWidgetAtCreation() const { return mParent; }

public slots:
    // Rejects the nearest enclosing dialog; nothing without one.
    virtual void onAbortClicked();

signals:
    void finished();
    // Declared for pages that report an abort themselves; the bar never emits it.
    void aborted();

private:
    QPointer<QWidget> mParent;
    FlatImageButton *mCancelButton = nullptr;
    FlatImageButton *mFinishButton = nullptr;
};
