// What the exporter and the dialogs ask of a node and of the scene file: the
// node's settings, a document property's text, a modifier of given classes.
// None of them changes the scene.
#pragma once

#include "maxtypes.h"
#include "propspec.h"
#include "strclass.h"

class INode;
class Modifier;

namespace Tavrel {

class KeyedValues;

// Adds the settings lines of the node's whole user-property text, not only
// those of its marked settings block.
void LoadNodeSettings(INode* node, KeyedValues& settings);

// The text of a summary-information property of the scene file; empty when
// it is absent or holds no narrow string.
CStr GetSceneFileProperty(PROPID id);
// The comments property, which holds the scene settings text.
CStr GetSceneSettingsText();

// The first modifier, walking the node's derived objects from the top and
// each one's modifiers by index, whose class is one of `classes`; null when
// there is none.
Modifier* FindModifier(INode* node, const Class_ID* classes, int count);

}  // namespace Tavrel
