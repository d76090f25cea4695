// The tree look-ups live with the other node look-ups.
#pragma once

#include "node_lookups.h"
