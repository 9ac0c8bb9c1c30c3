// The alarms of this run: a list in the order added, each naming a month,
// day, hour and minute (the first three may be ALARM_ANY) and a message. An
// alarm starts the popup at the first minute that matches and never again;
// the list is never written anywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "win/core/run_host.h"

constexpr int16_t ALARM_ANY = 99;  // month, day or hour: any value
constexpr size_t ALARM_LINE_MIN = 11;

struct Alarm {
    Alarm* next;     // null at the end
    int16_t fired;   // 1 once it has started the popup
    LocalTime when;  // month (0-11 or ALARM_ANY), day, hour and minute are used
    char* message;   // owned, at least one character
};

extern Alarm* alarm_list;

// Reads alarm text ("month day hour minute message") against the time now,
// checks it and appends the alarm. Each of the four fields must be a word
// that starts with a decimal number; a missing or unreadable one, or one out
// of range, gives null after "Error in alarm %s [%s]" naming it (or the
// memory message).
Alarm* alarm_parse(const char* text, const LocalTime& now);
// Releases every alarm: "Alarms cleared.", or "No alarms set." when none.
void alarm_clear();
bool alarm_is_due(const Alarm& alarm, const LocalTime& now);
// "  %02d\t%02d\t%02d\t%02d\t%s", the month 1-based: what the parser reads.
std::string alarm_line(const Alarm& alarm);

// Frees the list without a message (for tests).
void alarm_list_reset();
