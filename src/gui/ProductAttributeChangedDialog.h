// The notice shown after a project was opened whose product options had to be changed for
// production reasons: a picture, a headline and a text, one striped row per changed option with
// its new value (and a row for a lowered page maximum), and the "Confirm changes" button. It only
// informs: confirming closes it and changes no value. While it builds its rows it reports each
// changed option to the project's listeners, so that open panels showing the options refresh.
#pragma once

#include "model/AttributeValue.h"
#include "model/ProductAttributeKey.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

class Project;
class QLabel;
class QVBoxLayout;
class WizardNavigationToolBar;

class ProductAttributeChangedDialog : public QDialog
{
    Q_OBJECT

public:
    // The record maps each changed option to its previous value.
    using ChangeRecord = QHash<ProductAttributeKey, AttributeValue>;

    static constexpr int kWidth = 827;
    static constexpr int kHeight = 600;
    static constexpr int kRowHeight = 30;

    // Builds the whole content at once.
    ProductAttributeChangedDialog(Project *project, const ChangeRecord &record, QWidget *parent = nullptr);
    ~ProductAttributeChangedDialog() override;

    // The rows below the text, in order.
    QList<QLabel *> rowLabels() const { return mRows; }
    WizardNavigationToolBar *toolBar() const { return mToolBar; }

signals:
    // After the dialog was shown.
    void shown();

public slots:
    // Closes the dialog as accepted.
    void finish();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void onShown();

private:
    QLabel *addRow(const QString &text);

    QPointer<Project> mProject;
    QList<QLabel *> mRows;
    QVBoxLayout *mLayout = nullptr;
    WizardNavigationToolBar *mToolBar = nullptr;
};
