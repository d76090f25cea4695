// The core interface over the scene model: properties, selection, the
// environment and the export command.
#include <gtest/gtest.h>

#include <string>

#include "PlainSceneExport.h"
#include "max.h"

namespace {
// The id under which RecordingExporterDesc is registered; ExportToFile finds the exporter only
// through this id.
constexpr Class_ID kExporterId(0x0CEE3D67, 0x034E062F);

// An exporter that records its call and answers with a set result.
class RecordingExporter : public testsupport::PlainSceneExport {
public:
    // These statics keep the arguments of the last DoExport call, since the host creates and
    // destroys the exporter itself.
    static inline std::string lastName;
    static inline DWORD lastOptions = 0;
    static inline BOOL lastSuppress = FALSE;
    static inline int result = 1;
    // The live instance count; it returns to 0 after ExportToFile, showing the host deleted the
    // exporter it created.
    static inline int alive = 0;
    RecordingExporter() { ++alive; }
    ~RecordingExporter() override { --alive; }
    // Checks that the host passes an export interface and its own core interface, records the rest
    // and answers with the preset result.
    int DoExport(const char* name, ExpInterface* ei, Interface* ip, BOOL suppress, DWORD options) override {
        EXPECT_NE(ei, nullptr);
        EXPECT_EQ(ip, GetCOREInterface());
        lastName = name;
        lastSuppress = suppress;
        lastOptions = options;
        return result;
    }
};

class RecordingExporterDesc : public ClassDesc {
public:
    int IsPublic() override { return 1; }
    // Each call makes a new exporter, which is left to the host to delete.
    void* Create(BOOL) override { return new RecordingExporter; }
    const char* ClassName() override { return "Recorder"; }
    SClass_ID SuperClassID() override { return SCENE_EXPORT_CLASS_ID; }
    Class_ID ClassID() override { return kExporterId; }
    const char* Category() override { return ""; }
};

// Gives the text of a summary property, or null when the property is absent, has no variant or is
// not of type VT_LPSTR.
const char* TextProperty(Interface* ip, PROPID id) {
    PROPSPEC spec;
    spec.ulKind = PRSPEC_PROPID;
    spec.propid = id;
    int index = ip->FindProperty(PROPSET_SUMMARYINFO, &spec);
    if (index == -1) return nullptr;
    const PROPVARIANT* value = ip->GetPropertyVariant(PROPSET_SUMMARYINFO, index);
    return value && value->vt == VT_LPSTR ? value->pszVal : nullptr;
}
}  // namespace

TEST(HostInterfaceTest, ExportToFileRunsTheRegisteredExporterOnce) {
    Interface* ip = GetCOREInterface();
    RecordingExporterDesc desc;
    ip->RegisterClassDesc(&desc);
    Class_ID id = kExporterId;
    RecordingExporter::result = 1;
    // Success needs a registered exporter with this id whose DoExport returns 1.
    EXPECT_TRUE(ip->ExportToFile("C:\\out\\Level.SCENE", TRUE, SCENE_EXPORT_SELECTED, &id));
    EXPECT_EQ(RecordingExporter::lastName, "C:\\out\\Level.SCENE");
    EXPECT_EQ(RecordingExporter::lastOptions, SCENE_EXPORT_SELECTED);
    EXPECT_EQ(RecordingExporter::lastSuppress, TRUE);
    EXPECT_EQ(RecordingExporter::alive, 0);
    RecordingExporter::result = 0;
    // A result of 0, an unknown id, a null id or an unregistered class each make ExportToFile
    // fail.
    EXPECT_FALSE(ip->ExportToFile("x.scene", TRUE, 0, &id));
    Class_ID other(1, 2);
    EXPECT_FALSE(ip->ExportToFile("x.scene", TRUE, 0, &other));
    EXPECT_FALSE(ip->ExportToFile("x.scene", TRUE, 0, nullptr));
    ip->UnregisterClassDesc(&desc);
    EXPECT_FALSE(ip->ExportToFile("x.scene", TRUE, 0, &id));
}

TEST(HostInterfaceTest, SummaryPropertiesAreStoredAndFound) {
    Interface* ip = GetCOREInterface();
    // A new scene starts without the comments property.
    ip->NewScene();
    EXPECT_EQ(TextProperty(ip, PIDSI_COMMENTS), nullptr);
    PROPSPEC spec;
    spec.propid = PIDSI_COMMENTS;
    PROPVARIANT value;
    value.vt = VT_LPSTR;
    char text[] = "--Tavrel--\r\nexportMeshes=true\r\n--Tavrel--";
    value.pszVal = text;
    ip->AddProperty(PROPSET_SUMMARYINFO, &spec, &value);
    // Changing the caller's buffer after AddProperty must not change the stored text.
    text[0] = 'X';  // the host keeps its own copy
    EXPECT_STREQ(TextProperty(ip, PIDSI_COMMENTS), "--Tavrel--\r\nexportMeshes=true\r\n--Tavrel--");
    PROPVARIANT number;
    number.vt = VT_I4;
    number.lVal = 7;
    spec.propid = PIDSI_AUTHOR;
    ip->AddProperty(PROPSET_SUMMARYINFO, &spec, &number);
    EXPECT_EQ(TextProperty(ip, PIDSI_AUTHOR), nullptr);  // present, not text
    // An index beyond the stored properties gives null.
    EXPECT_EQ(ip->GetPropertyVariant(PROPSET_SUMMARYINFO, 99), nullptr);
}

TEST(HostInterfaceTest, SelectionKeepsItsOrderAndNodesTheirTree) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* box = scene.CreateNode("Box01");
    INode* sphere = scene.CreateNode("Sphere01", box);
    Interface* ip = GetCOREInterface();
    ip->SelectNode(sphere);
    // Selecting the box keeps the sphere selected, and the selection lists nodes in the order they
    // were selected.
    ip->SelectNode(box, 0);
    ASSERT_EQ(ip->GetSelNodeCount(), 2);
    EXPECT_EQ(ip->GetSelNode(0), sphere);
    EXPECT_EQ(ip->GetSelNode(1), box);
    EXPECT_EQ(ip->GetSelNode(2), nullptr);
    EXPECT_TRUE(box->Selected());
    EXPECT_TRUE(ip->GetRootNode()->IsRootNode());
    EXPECT_EQ(sphere->GetParentNode(), box);
    sphere->AttachChild(box);  // a node never goes under its descendant
    EXPECT_EQ(box->GetParentNode(), ip->GetRootNode());
    EXPECT_EQ(ip->GetINodeByName("Sphere01"), sphere);
    EXPECT_EQ(ip->GetINodeByName("None"), nullptr);
}

TEST(HostInterfaceTest, NoteTracksKeepTheirKeysInTimeOrder) {
    HostScene& scene = GetCOREInterface()->NewScene();
    INode* node = scene.CreateNode("Box01");
    // The cast gives access to the keys list, which the track keeps sorted by time even though the
    // notes are added out of order.
    auto* track = static_cast<DefNoteTrack*>(NewDefaultNoteTrack());
    track->AddNote(4800, "end");
    track->AddNote(0, "animationName=walk");
    node->AddNoteTrack(track);
    ASSERT_EQ(node->NumNoteTracks(), 1);
    auto* back = static_cast<DefNoteTrack*>(node->GetNoteTrack(0));
    ASSERT_EQ(back->keys.Count(), 2);
    EXPECT_EQ(back->keys[0]->time, 0);
    EXPECT_STREQ(back->keys[0]->note, "animationName=walk");
    // An index past the last track gives null.
    EXPECT_EQ(node->GetNoteTrack(1), nullptr);
}
