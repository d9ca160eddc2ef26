// The summary of the edited project at the top of the "Project Functions" panel: the product's
// category, name and format, the orientation of wall pictures, the current price (with the link
// to the quantity discounts when the link table has one), the page count and the chosen product
// options, as a form of label and value rows.
//
// The form is rebuilt from scratch on every selection update, on every "attribute" change of the
// project and whenever its sheet list changes; the form it replaces is deleted from the event
// loop. After each rebuild the price text goes to the cart order, where the tool bar's cart
// widget shows it.
#pragma once

#include "gui/PropertyWidget.h"

#include <QPair>
#include <QUrl>

class ClickLabel;
class Project;
class QFormLayout;

class ProjectInformationWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // With a section, the panel's animation requests go to it.
    explicit ProjectInformationWidget(SideBarContainerWidget *container = nullptr, QWidget *parent = nullptr);
    ~ProjectInformationWidget() override;

    void updateFromSelection(const EditorSelectionState &state) override;
    void connectSignals() override;

    // The form of the last rebuild; null before the first.
    QFormLayout *form() const { return mForm; }
    // The discount link of the last rebuild; null when there is none.
    ClickLabel *discountLink() const { return mDiscountLink; }
    // The price text of the last rebuild.
    QString priceText() const { return mPriceText; }

    // One row: label text and value text.
    using Row = QPair<QString, QString>;
    // The product rows, then the option rows, of the project; the price row's value is the
    // placeholder `kPriceMarker`. Empty without project or product.
    static QList<Row> rowsFor(const Project *project);
    // The project's price in the current currency, add-ons included; empty without project or
    // product.
    static QString priceTextFor(const Project *project);
    // The address of the quantity discounts in the user's language when the link table offers
    // one that may be opened (https, http only to this computer); empty otherwise.
    static QUrl discountUrl();

    // Marks the price row among the rows; never shown.
    static const QString kPriceMarker;

public slots:
    // Builds the form anew from the edited project and publishes the price text.
    void rebuild();

protected slots:
    void onPropertyDidChange(PropertyObserver *property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue) override;

private:
    Project *project() const;

    QFormLayout *mForm = nullptr;
    ClickLabel *mDiscountLink = nullptr;
    QString mPriceText;
};
