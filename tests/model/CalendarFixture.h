// A calendar project for the tests: a calendar product of a chosen page size whose
// "calendarStyle" options name the style classes, a project with an undo stack, its calendar,
// a front page and month pages; and a public-holiday list for one known key.
#pragma once

#include "ProductFixture.h"

#include "model/AttributeValue.h"
#include "model/Calendar.h"
#include "model/CalendarCoverSheet.h"
#include "model/CalendarPageSheet.h"
#include "model/Product.h"
#include "model/ProductAttributeKey.h"
#include "model/Project.h"
#include "util/HolidayListLoader.h"

#include <QString>

#include <memory>

namespace velmora::test {

// The option ids of the fixture product and the classes they name.
inline QString calendarStyleOptions()
{
    const char *const options[][2] = {
        {"none", "CalendarStyleNone"},
        {"bottomShort", "CalendarStyleBottomShort"},
        {"bottomBig", "CalendarStyleBottomBig"},
        {"rightList", "CalendarStyleRightList"},
        {"leftList", "CalendarStyleLeftList"},
        {"desk", "CalendarStyleDesk"},
        {"familyPlanner", "CalendarStyleFamilyPlanner"},
        {"monthlyPlanner", "CalendarStyleMonthlyPlanner"},
        {"unknownClass", "CalendarStyleRound"},
    };
    QString xml;
    for (const auto &option : options)
        xml += QStringLiteral(R"(<calendarStyle id="%1" className="%2"/>)").arg(option[0], option[1]);
    // An option without class name.
    xml += QStringLiteral(R"(<calendarStyle id="noClass"/>)");
    return xml;
}

inline std::unique_ptr<Product>
makeCalendarProduct(double width = 303, double height = 216,
                    const QString &id = QStringLiteral("Calendar_A4_Landscape"))
{
    ProductFixture fixture;
    fixture.id = id;
    fixture.type = QStringLiteral("calendar");
    fixture.marketingType = QStringLiteral("calendars");
    fixture.pageMin = 12;
    fixture.pageMax = 12;
    fixture.pageStep = 1;
    fixture.attributes = calendarStyleOptions();
    fixture.setPageSize(width, height);
    return fixture.make();
}

struct CalendarProject
{
    explicit CalendarProject(std::unique_ptr<Product> calendarProduct = makeCalendarProduct())
        : product(std::move(calendarProduct))
    {
        project.setProduct(product.get());
        project.connectToRoot();
        calendar = new Calendar;
        project.setCalendar(calendar);
        calendar->initDefaults();
    }

    // The product's option of that id (an empty value when it has none).
    AttributeValue option(const QString &id) const
    {
        AttributeValue value;
        product->findAttributeValue(ProductAttribute::calendarStyle, id, value);
        return value;
    }

    // Chooses the option as the set-up of a project does: directly, no undo step.
    void chooseStyle(const QString &id)
    {
        project.suspendUndo();
        project.setAttribute(ProductAttribute::calendarStyle, option(id));
        project.resumeUndo();
    }

    // A front page and `months` month pages of the product's page size.
    void addPages(int months)
    {
        const QSizeF size = product->pageSize();
        const QRectF crop(3, 3, size.width() - 6, size.height() - 6);
        auto *front = new CalendarCoverSheet;
        front->initializeCover(size, crop);
        project.addSheet(front);
        for (int i = 0; i < months; ++i) {
            auto *page = new CalendarPageSheet;
            page->initialize(Sheet::CalenderPage, size, crop);
            project.addSheet(page);
        }
    }

    CalendarPageSheet *page(int index) const
    {
        return qobject_cast<CalendarPageSheet *>(project.sheets().value(index));
    }

    std::unique_ptr<Product> product;
    Project project;
    Calendar *calendar = nullptr;
};

// The key of the one authored public-holiday list.
inline const QString kHolidayListKey = QStringLiteral("de;by");

// The authored list: two entries with names in English, German, French and Italian.
inline QList<HolidayDate> authoredPublicHolidays()
{
    return {
        HolidayDate(QDate(2027, 1, 1), {{QStringLiteral("en"), QStringLiteral("New Year's Day")},
                                        {QStringLiteral("de"), QStringLiteral("Neujahr")},
                                        {QStringLiteral("fr"), QStringLiteral("Jour de l'an")},
                                        {QStringLiteral("it"), QStringLiteral("Capodanno")}}),
        HolidayDate(QDate(2027, 10, 3),
                    {{QStringLiteral("en"), QStringLiteral("German Unity Day")},
                     {QStringLiteral("de"), QStringLiteral("Tag der Deutschen Einheit")},
                     {QStringLiteral("fr"), QStringLiteral("Fête de l'unité allemande")},
                     {QStringLiteral("it"), QStringLiteral("Giorno dell'unità tedesca")}}),
    };
}

// Makes the loader answer the known key with the authored list and nothing else; counts calls.
inline void injectHolidayLists(int *calls = nullptr)
{
    HolidayListLoader::setLookupForTesting([calls](const QString &key) {
        if (calls)
            ++*calls;
        return key == kHolidayListKey ? authoredPublicHolidays() : QList<HolidayDate>();
    });
}

} // namespace velmora::test
