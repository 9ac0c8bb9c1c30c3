/*
 * Stands in for the run host that the window build's program starter calls. Each run_host_
 * function appends its arguments to a list in one shared Double and returns whatever the test last
 * set. The run_double functions set those answers and read the lists. Everything lasts across
 * calls until reset replaces the whole Double with a fresh one.
 */
#include "win/tests/support/run_double.h"

namespace {

struct Double {
    std::vector<run_double::Start> starts;
    std::vector<std::string> opened;
    std::vector<std::string> questions;
    int start_error = 0;
    int open_error = 0;
    bool background_done = false;
    bool answer = false;
    std::string system_dir = "c:\\windows\\system32\\";
    LocalTime time{2026, 11, 13, 11, 20, 0};
};

Double state;

}  // namespace

namespace run_double {

const std::vector<Start>& starts() {
    return state.starts;
}
const std::vector<std::string>& opened() {
    return state.opened;
}
const std::vector<std::string>& questions() {
    return state.questions;
}
void set_start_error(int error) {
    state.start_error = error;
}
void set_open_error(int error) {
    state.open_error = error;
}
void set_background_done(bool done) {
    state.background_done = done;
}
void set_answer(bool yes) {
    state.answer = yes;
}
void set_system_directory(const char* dir) {
    state.system_dir = dir;
}
void set_time(int month, int day, int hour, int minute) {
    // Callers give the month as 1-12, but the stored field counts from 0, so set_time(3, ...)
    // stores 2.
    state.time.month = int16_t(month - 1);
    state.time.day = int16_t(day);
    state.time.hour = int16_t(hour);
    state.time.minute = int16_t(minute);
}
void reset() {
    state = Double{};
}

}  // namespace run_double

int run_host_start(const char* application, const char* line, const char* directory, RunShow show) {
    // A null application or directory is recorded as "", which the header's Start reads as the
    // line naming the program.
    state.starts.push_back(
        {application ? application : "", line, directory ? directory : "", show});
    return state.start_error;
}

int run_host_open(const char* path) {
    state.opened.emplace_back(path);
    return state.open_error;
}

bool run_host_background_done() {
    return state.background_done;
}

const char* run_host_system_directory() {
    return state.system_dir.c_str();
}

bool run_host_ask(const char* question) {
    state.questions.emplace_back(question);
    return state.answer;
}

LocalTime run_host_local_time() {
    return state.time;
}
