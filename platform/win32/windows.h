// The Windows calls the plug-in makes, as this platform offers them.
#pragma once

#include "windef.h"
#include "crtpath.h"
#include "shlobj.h"
#include "errhandlingapi.h"
#include "fileapi.h"
#include "libloaderapi.h"
#include "winuser.h"
#include "winver.h"
