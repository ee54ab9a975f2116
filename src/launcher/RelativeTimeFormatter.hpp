#pragma once
// Relative times as people read them ("3 hours ago", "vor 2 Tagen"), through ICU's relative
// date-time formatter in the locale given (the current one by default): the largest calendar
// unit, from years down to seconds, in which the two moments differ, counted in the local
// time zone. One formatter serves the project rows and the details sheet.
#include <memory>
#include <string>

#include <unicode/locid.h>

#include "core/Json.hpp"

U_NAMESPACE_BEGIN
class RelativeDateTimeFormatter;
class Calendar;
U_NAMESPACE_END

namespace stackyard {

class RelativeTimeFormatter {
public:
    explicit RelativeTimeFormatter(const icu::Locale& locale = icu::Locale::getDefault());
    ~RelativeTimeFormatter();
    RelativeTimeFormatter(const RelativeTimeFormatter&) = delete;
    RelativeTimeFormatter& operator=(const RelativeTimeFormatter&) = delete;

    // `date` relative to `now`: past moments "… ago", future ones "in …". Empty only when ICU
    // has no data for the locale at all.
    std::string format(Timestamp date, Timestamp now) const;

private:
    std::unique_ptr<icu::RelativeDateTimeFormatter> formatter_;
    std::unique_ptr<icu::Calendar> calendar_;
};

}  // namespace stackyard
