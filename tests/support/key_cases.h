// Tables of typed-key cases shared by the editing-command tests: a start
// text, the keys, and the text, dot and beeps they must leave; and the
// read-only guard every text-changing command keeps.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct KeysCase {
    const char* name;
    const char* text;
    const char* keys;
    const char* result;
    int line;
    int offset;
    int beeps;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const KeysCase& c, std::ostream* os);

// Starts the editor on the case's text, types its keys and checks the
// text, dot and beeps they leave.
void expect_keys_case(const KeysCase& c);

// Starts the editor on text, moves with setup_keys, makes the buffer
// read-only and types keys: the text stays, with two beeps (the command's
// and the main loop's for the failed command).
void expect_read_only_refusal(const char* text, const char* setup_keys, const std::string& keys);

// Names each instance of a parameterised test after its case's `name`.
struct CaseName {
    template <typename Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};
