#include "mtl.h"

Texmap* StdMat::GetSubTexmap(int i) {
    return i >= 0 && i < STD_MAP_SLOTS ? maps_[static_cast<size_t>(i)] : nullptr;
}

void StdMat::SetSubTexmap(int i, Texmap* m) {
    if (i >= 0 && i < STD_MAP_SLOTS) maps_[static_cast<size_t>(i)] = m;
}

Mtl* MultiMtl::GetSubMtl(int i) { return i >= 0 && i < NumSubMtls() ? subs_[static_cast<size_t>(i)] : nullptr; }

void MultiMtl::SetSubMtl(int i, Mtl* m) {
    if (i < 0 || i >= 1000) return;
    if (i >= NumSubMtls()) SetNumSubMtls(i + 1);
    subs_[static_cast<size_t>(i)] = m;
}

void MultiMtl::SetNumSubMtls(int n) { subs_.resize(static_cast<size_t>(n < 0 ? 0 : n), nullptr); }

StdMat* NewDefaultStdMat() { return new StdMat; }
MultiMtl* NewDefaultMultiMtl() { return new MultiMtl; }
BitmapTex* NewDefaultBitmapTex() { return new BitmapTex; }
