// The kill buffer's text, as the tests of killing commands read it.
#pragma once

#include <string>

// Runs the keys still queued, then gives the whole kill buffer ("" when
// nothing was killed).
std::string kill_contents();
