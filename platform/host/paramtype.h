// Parameter types, by the host's codes, shared by both kinds of parameter
// block.
#pragma once

enum ParamType2 { TYPE_FLOAT = 0, TYPE_INT = 1, TYPE_RGBA = 2, TYPE_POINT3 = 3, TYPE_BOOL = 4, TYPE_INODE = 17 };
using ParamType = ParamType2;
