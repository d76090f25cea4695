/*
 * Builds and queries the scene. Every created or adopted item goes into an owning list and is
 * marked as kept, so losing its referrers never deletes it. Nodes hang under a root with handle 0
 * and get handles counting up from 1. Selection keeps its order, with a flag on each node that
 * stops repeats. Document properties sit in a map keyed by set and id.
 */
#include "scene.h"

#include <algorithm>

#include "units.h"

HostScene::HostScene() {
    // The root takes handle 0, and nextHandle_ numbers every other node from 1.
    root_ = Create<INode>();
    root_->isRoot_ = true;
    root_->handle_ = 0;
    root_->SetName("Scene Root");
}

HostScene::~HostScene() {
    // References first, while every object is alive: the objects that only
    // references keep (the parts of a material tree) go with them.
    for (auto& item : items_)
        if (auto* maker = dynamic_cast<ReferenceMaker*>(item.get())) maker->DeleteAllRefsFromMe();
}

void HostScene::Keep(Animatable* item) {
    if (auto* target = dynamic_cast<ReferenceTarget*>(item)) target->SetKeptByScene(true);
    items_.emplace_back(item);
}

INode* HostScene::CreateNode(const char* name, INode* parent) {
    INode* node = CreateUnattachedNode(name);
    (parent ? parent : root_)->AttachChild(node);
    return node;
}

INode* HostScene::CreateUnattachedNode(const char* name) {
    INode* node = Create<INode>();
    node->SetName(name);
    node->handle_ = nextHandle_++;
    return node;
}

// Pre-order: a node comes before its children. A root with children A (holding B) and C gives A,
// B, C.
void HostScene::Collect(INode* node, std::vector<INode*>& out) {
    for (int i = 0; i < node->NumberOfChildren(); ++i) {
        out.push_back(node->GetChildNode(i));
        Collect(node->GetChildNode(i), out);
    }
}

std::vector<INode*> HostScene::AllNodes() {
    std::vector<INode*> out;
    Collect(root_, out);
    return out;
}

INode* HostScene::FindNode(const char* name) {
    CStr wanted(name);
    for (INode* node : AllNodes())
        if (wanted == node->GetName()) return node;
    return nullptr;
}

void HostScene::Select(INode* node) {
    // The root is never selected, and a node already selected is not added again.
    if (!node || node->isRoot_ || node->selected_) return;
    node->selected_ = true;
    selection_.push_back(node);
}

void HostScene::Deselect(INode* node) {
    if (!node || !node->selected_) return;
    node->selected_ = false;
    selection_.erase(std::remove(selection_.begin(), selection_.end(), node), selection_.end());
}

void HostScene::ClearSelection() {
    for (INode* node : selection_) node->selected_ = false;
    selection_.clear();
}

void HostScene::SetProperty(int set, PROPID id, const char* text) {
    // The text lives in the map's own entry and pszVal points into it. Map entries do not move, so
    // the pointer holds until the property is set again or deleted. A null text is stored as
    // empty.
    Property& p = properties_[{set, id}];
    p.text = text ? text : "";
    p.value.vt = VT_LPSTR;
    p.value.pszVal = p.text.data();
}

void HostScene::SetPropertyValue(int set, PROPID id, const PROPVARIANT& value) {
    // Text is copied into the scene rather than keeping the caller's pointer; other kinds are
    // copied as they are and the stored text is cleared.
    if (value.vt == VT_LPSTR) {
        SetProperty(set, id, value.pszVal);
        return;
    }
    Property& p = properties_[{set, id}];
    p.text.clear();
    p.value = value;
}

void HostScene::DeleteProperty(int set, PROPID id) { properties_.erase({set, id}); }

const PROPVARIANT* HostScene::GetProperty(int set, PROPID id) const {
    auto it = properties_.find({set, id});
    // The pointer stays valid until that property is set again or deleted.
    return it == properties_.end() ? nullptr : &it->second.value;
}

std::vector<std::pair<std::pair<int, PROPID>, const PROPVARIANT*>> HostScene::Properties() const {
    std::vector<std::pair<std::pair<int, PROPID>, const PROPVARIANT*>> out;
    for (auto& [key, p] : properties_) out.emplace_back(key, &p.value);
    return out;
}

void HostScene::ApplyUnits() const {
    // Pushes this scene's units into the unit settings that GetMasterScale and the display unit
    // read.
    SetSystemUnit(systemUnitType, systemUnitScale);
    SetUnitDisplayType(displayUnitType);
}
