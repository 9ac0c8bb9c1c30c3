// The platform behind the window build's program starter in the native
// tests: records every start and answers as the test says; the clock is the
// test's.
#pragma once

#include <string>
#include <vector>

#include "win/core/run_host.h"

namespace run_double {

struct Start {
    std::string application;  // "" when the line names the program
    std::string line;
    std::string directory;
    RunShow show;
};

const std::vector<Start>& starts();
const std::vector<std::string>& opened();     // documents opened
const std::vector<std::string>& questions();  // questions asked
void set_start_error(int error);              // what the next starts return
void set_open_error(int error);
void set_background_done(bool done);
void set_answer(bool yes);
void set_system_directory(const char* dir);
void set_time(int month, int day, int hour, int minute);  // month 1-12
void reset();

}  // namespace run_double
