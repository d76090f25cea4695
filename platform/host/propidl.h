// The document-property types through which the host keeps the scene file's
// summary information (a property is named by its set and its id).
#pragma once

#include "windef.h"

using PROPID = ULONG;
using VARTYPE = unsigned short;

constexpr ULONG PRSPEC_LPWSTR = 0;
constexpr ULONG PRSPEC_PROPID = 1;

// Property sets as the host numbers them.
constexpr int PROPSET_SUMMARYINFO = 1;
constexpr int PROPSET_DOCSUMMARYINFO = 2;
constexpr int PROPSET_USERDEFINED = 3;

// Summary-information ids.
constexpr PROPID PIDSI_TITLE = 2;
constexpr PROPID PIDSI_SUBJECT = 3;
constexpr PROPID PIDSI_AUTHOR = 4;
constexpr PROPID PIDSI_KEYWORDS = 5;
constexpr PROPID PIDSI_COMMENTS = 6;

enum : VARTYPE { VT_EMPTY = 0, VT_I4 = 3, VT_R4 = 4, VT_LPSTR = 30 };

struct PROPSPEC {
    ULONG ulKind = PRSPEC_PROPID;
    PROPID propid = 0;
};

struct PROPVARIANT {
    VARTYPE vt = VT_EMPTY;
    union {
        LPSTR pszVal;
        LONG lVal;
        float fltVal;
    };
    PROPVARIANT() : pszVal(nullptr) {}
};
