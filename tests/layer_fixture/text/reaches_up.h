// A text header reaching up to the editing commands: the layer check must
// refuse it.
#pragma once

#include "core/edit/basic.h"
