// Stand-in: the host's scene as an in-memory model. It owns every node,
// object, material, map and atmospheric effect, and holds the scene's root,
// selection, document properties, environment, animation range, frame rate,
// units and the host's directories. The core Interface shows the current
// scene; a test builds one through these calls, the scene file reader
// through the same.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "atmos.h"
#include "inode.h"
#include "mtl.h"
#include "propidl.h"

class HostScene {
public:
    HostScene();
    ~HostScene();
    HostScene(const HostScene&) = delete;
    HostScene& operator=(const HostScene&) = delete;

    // Creates an object, material, map, atmospheric or modifier-free piece of
    // the scene that the scene owns.
    template <class T, class... Args>
    T* Create(Args&&... args) {
        T* item = new T(std::forward<Args>(args)...);
        Keep(item);
        return item;
    }
    // Takes ownership of an item made elsewhere.
    template <class T>
    T* Adopt(T* item) {
        if (item) Keep(item);
        return item;
    }
    // Everything the scene owns, in creation order.
    const std::vector<std::unique_ptr<Animatable>>& Items() const { return items_; }

    INode* GetRootNode() { return root_; }
    // A new node at the end of `parent`'s children (the root's when null).
    INode* CreateNode(const char* name, INode* parent = nullptr);
    // A new node under no node yet, for a reader that places each node once
    // it knows its parent (INode::AttachChild): a node that leaves no list of
    // children takes no time to place, however many siblings it gets. It is
    // part of the scene only once attached.
    INode* CreateUnattachedNode(const char* name);
    // The first node of that name, depth first in child order.
    INode* FindNode(const char* name);
    // Every node but the root, depth first in child order.
    std::vector<INode*> AllNodes();

    // Selection, in the order the nodes were selected.
    void Select(INode* node);
    void Deselect(INode* node);
    void ClearSelection();
    const std::vector<INode*>& Selection() const { return selection_; }

    // Document properties by set and id.
    void SetProperty(int set, PROPID id, const char* text);
    void SetPropertyValue(int set, PROPID id, const PROPVARIANT& value);
    void DeleteProperty(int set, PROPID id);
    const PROPVARIANT* GetProperty(int set, PROPID id) const;
    // The properties in (set, id) order, as the file writer lists them.
    std::vector<std::pair<std::pair<int, PROPID>, const PROPVARIANT*>> Properties() const;

    Point3 ambient{0.0f, 0.0f, 0.0f};
    Point3 background{0.0f, 0.0f, 0.0f};
    std::vector<Atmospheric*> atmospherics;
    Interval animRange{0, 16000};
    int ticksPerFrame = 160;  // 30 frames per second
    int systemUnitType = 0;   // UNITS_INCHES
    double systemUnitScale = 1.0;
    int displayUnitType = 0;
    std::map<int, std::string> directories;
    // The ids a scene file gave its objects, materials and nodes, so that
    // writing the scene back keeps them.
    std::map<const void*, std::string> fileIds;

    // Makes the units of this scene the host's (GetMasterScale and the
    // display unit follow the current scene).
    void ApplyUnits() const;

private:
    struct Property {
        PROPVARIANT value;
        std::string text;
    };
    void Collect(INode* node, std::vector<INode*>& out);
    // The scene's items are its own: lack of referrers never deletes them.
    void Keep(Animatable* item);

    std::vector<std::unique_ptr<Animatable>> items_;
    INode* root_;
    ULONG nextHandle_ = 1;
    std::vector<INode*> selection_;
    std::map<std::pair<int, PROPID>, Property> properties_;
};
