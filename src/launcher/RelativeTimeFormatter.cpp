/*
 * Builds an ICU formatter and an ICU calendar once for a locale, then phrases the gap between two
 * moments on each call. format() sets a copy of the calendar to `now` and asks for the difference
 * to `date` field by field, largest first, stopping at the first that is not zero. That signed
 * number and its unit go to the formatter, which picks the wording. If either ICU object could not
 * be built, or a later ICU call fails, the result is an empty string.
 */
#include "launcher/RelativeTimeFormatter.hpp"

#include <chrono>

#include <unicode/calendar.h>
#include <unicode/reldatefmt.h>

namespace stackyard {

namespace {

UDate icuDate(Timestamp t) {
    // UDate counts milliseconds since the epoch, so anything finer is cut off here.
    return static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

}  // namespace

RelativeTimeFormatter::RelativeTimeFormatter(const icu::Locale& locale) {
    UErrorCode status = U_ZERO_ERROR;
    formatter_ = std::make_unique<icu::RelativeDateTimeFormatter>(locale, status);
    if (U_FAILURE(status)) formatter_.reset();
    // ICU calls do nothing when handed a status that already holds a failure, so the calendar
    // needs a fresh one.
    status = U_ZERO_ERROR;
    calendar_.reset(icu::Calendar::createInstance(locale, status));
    if (U_FAILURE(status)) calendar_.reset();
}

// Defined here, where the ICU classes are complete: the header only declares them, and unique_ptr
// cannot delete an incomplete type.
RelativeTimeFormatter::~RelativeTimeFormatter() = default;

std::string RelativeTimeFormatter::format(Timestamp date, Timestamp now) const {
    if (!formatter_ || !calendar_) return {};
    static constexpr std::pair<UCalendarDateFields, URelativeDateTimeUnit> units[] = {
        {UCAL_YEAR, UDAT_REL_UNIT_YEAR},         {UCAL_MONTH, UDAT_REL_UNIT_MONTH},
        {UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK}, {UCAL_DATE, UDAT_REL_UNIT_DAY},
        {UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR},  {UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
    };
    UErrorCode status = U_ZERO_ERROR;
    // fieldDifference() changes the calendar it is called on, so a clone is used and the member
    // stays as built.
    std::unique_ptr<icu::Calendar> calendar(calendar_->clone());
    calendar->setTime(icuDate(now), status);
    // Each field's difference moves the calendar by whole units of it; a zero leaves it.
    double offset = 0;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const auto& [field, relativeUnit] : units) {
        // Negative when `date` lies before `now`. With 10:00 and 07:30 on the same day, year to
        // day give 0 and the hour gives -2, so the minutes are never asked for.
        const int32_t difference = calendar->fieldDifference(icuDate(date), field, status);
        if (U_FAILURE(status)) return {};
        if (difference != 0) {
            offset = difference;
            unit = relativeUnit;
            break;
        }
    }
    // Seconds are not in the table, so this unit still standing means every larger field came out
    // zero.
    if (unit == UDAT_REL_UNIT_SECOND) {
        offset = calendar->fieldDifference(icuDate(date), UCAL_SECOND, status);
        if (U_FAILURE(status)) return {};
    }
    icu::UnicodeString text;
    // The present moment reads "now" in the person's language, not "in 0 seconds".
    if (unit == UDAT_REL_UNIT_SECOND && offset == 0)
        formatter_->format(UDAT_DIRECTION_PLAIN, UDAT_ABSOLUTE_NOW, text, status);
    else
        formatter_->formatNumeric(offset, unit, text, status);
    if (U_FAILURE(status)) return {};
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace stackyard
