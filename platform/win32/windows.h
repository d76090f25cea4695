// The Windows calls the plug-in makes, as this platform offers them.
#pragma once

#include "windef.h"
#include "crtpath.h"
#include "shlobj.h"
