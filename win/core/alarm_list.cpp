/*
 * Turns alarm text into Alarm records on the shared alarm_list, decides when each is due, and
 * writes each back as a line that alarm_parse reads again. alarm_parse reads four numeric fields,
 * checks their ranges and appends a copy of the message, so the list keeps the order alarms were
 * added. The record and its message come from mem_alloc and go back through mem_free in free_list,
 * which both alarm_clear and alarm_list_reset use. The month is kept 0-based inside the record to
 * match LocalTime and turned 1-based again only in alarm_line.
 */
#include "win/core/alarm_list.h"

#include <cstdio>
#include <cstring>

#include "core/base/memory.h"
#include "core/base/messages.h"

Alarm* alarm_list = nullptr;

namespace {

// Kept as the message when nothing follows the minute, so every alarm has at least one character
// to show.
constexpr char NO_MESSAGE[] = "[no message]";

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

const char* skip_blanks(const char* p) {
    while (is_blank(*p)) ++p;
    return p;
}

// The decimal number at the start of the next word; the rest of the word is
// passed over. Null when the word does not start with one (or there is no
// word): such a line is no alarm, never one due now.
const char* read_field(const char* p, int* value) {
    const char* q = p;
    const bool negative = *q == '-';
    if (*q == '-' || *q == '+') ++q;
    // A sign with no digit after it, or an empty string, also ends up here.
    if (*q < '0' || *q > '9') return nullptr;
    int n = 0;
    for (; *q >= '0' && *q <= '9'; ++q)
        if (n < 10000) n = n * 10 + (*q - '0');  // anything larger is out of range
    *value = negative ? -n : n;
    while (*q && !is_blank(*q)) ++q;
    // The returned pointer is at the next word, or at the NUL; for the minute field this is where
    // the message starts.
    return skip_blanks(q);
}

// The field whose value is out of range, or null.
const char* bad_field(int month, int day, int hour, int minute) {
    if (month != ALARM_ANY && (month < 1 || month > 12)) return "month";
    if (day != ALARM_ANY && (day < 0 || day > 31)) return "day";
    if (hour != ALARM_ANY && (hour < 0 || hour > 23)) return "hour";
    // The minute has no ALARM_ANY case: 99 there is out of range, so every alarm names an exact
    // minute.
    if (minute < 0 || minute > 59) return "minute";
    return nullptr;
}

void free_list() {
    while (alarm_list) {
        Alarm* next = alarm_list->next;
        mem_free(alarm_list->message);
        mem_free(alarm_list);
        alarm_list = next;
    }
}

}  // namespace

Alarm* alarm_parse(const char* text, const LocalTime& now) {
    int month = 0, day = 0, hour = 0, minute = 0;
    const char* p = skip_blanks(text);
    const struct {
        const char* name;
        int* value;
    } fields[] = {{"month", &month}, {"day", &day}, {"hour", &hour}, {"minute", &minute}};
    const char* field = nullptr;
    for (const auto& f : fields) {
        p = read_field(p, f.value);
        if (!p) {
            field = f.name;
            break;
        }
    }
    if (!field) field = bad_field(month, day, hour, minute);
    if (field) {
        echo_message("Error in alarm %s [%s]", field, text);
        return nullptr;
    }
    // For "99 99 12 30 lunch" the fields are month ALARM_ANY, day ALARM_ANY, hour 12 and minute
    // 30, and p is left at "lunch".
    const char* message = *p ? p : NO_MESSAGE;
    const size_t length = std::strlen(message);
    Alarm* alarm = static_cast<Alarm*>(mem_alloc(sizeof(Alarm)));
    char* copy = static_cast<char*>(mem_alloc(length + 1));
    // If only one of the two allocations succeeded, the amount reported is the size of the one
    // that failed, and both are released.
    if (!alarm || !copy) {
        report_no_memory(int64_t(alarm ? length + 1 : sizeof(Alarm)));
        mem_release(alarm);
        mem_release(copy);
        return nullptr;
    }
    std::memcpy(copy, message, length + 1);
    *alarm = Alarm{nullptr, 0, now, copy};
    // "3 ..." is stored as month 2, the 0-based form that now.month uses; ALARM_ANY stays 99.
    alarm->when.month = int16_t(month == ALARM_ANY ? ALARM_ANY : month - 1);
    alarm->when.day = int16_t(day);
    alarm->when.hour = int16_t(hour);
    alarm->when.minute = int16_t(minute);
    // Walks to the last next pointer so the new alarm goes at the end.
    Alarm** end = &alarm_list;
    while (*end) end = &(*end)->next;
    *end = alarm;
    return alarm;
}

void alarm_clear() {
    echo_message(alarm_list ? "Alarms cleared." : "No alarms set.");
    free_list();
}

bool alarm_is_due(const Alarm& a, const LocalTime& now) {
    // Once an alarm has fired it is never due again, even one whose month, day and hour are
    // ALARM_ANY.
    return !a.fired && (a.when.month == ALARM_ANY || a.when.month == now.month) &&
           (a.when.day == ALARM_ANY || a.when.day == now.day) &&
           (a.when.hour == ALARM_ANY || a.when.hour == now.hour) && a.when.minute == now.minute;
}

std::string alarm_line(const Alarm& a) {
    char fields[32];
    // Month 2 is shown as 03; ALARM_ANY stays 99, the same form the parser takes.
    const int month = a.when.month == ALARM_ANY ? ALARM_ANY : a.when.month + 1;
    std::snprintf(fields, sizeof fields, "  %02d\t%02d\t%02d\t%02d\t", month, a.when.day,
                  a.when.hour, a.when.minute);
    return fields + std::string(a.message);
}

void alarm_list_reset() {
    free_list();
}
