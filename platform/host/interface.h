// The host's core interface over the current scene, with the host's export
// command and its table of plug-in classes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "log.h"
#include "plugapi.h"
#include "scene.h"
#include "strclass.h"

// Host directories (GetDir).
enum {
    APP_FONT_DIR = 0,
    APP_SCENE_DIR = 1,
    APP_IMPORT_DIR = 2,
    APP_EXPORT_DIR = 3,
    APP_HELP_DIR = 4,
    APP_EXPRESSION_DIR = 5,
    APP_PREVIEW_DIR = 6,
    APP_IMAGE_DIR = 7,
    APP_SOUND_DIR = 8,
    APP_PLUGCFG_DIR = 9,
    APP_MAXSTART_DIR = 10,
    APP_MAXROOT_DIR = 11,
};

class IMenuManager;

class Interface {
public:
    Interface();
    ~Interface();

    HWND GetMAXHWnd() const { return mainWindow_; }
    // The menu manager; one for the host's lifetime (iMenuMan.h).
    IMenuManager* GetMenuManager();

    INode* GetRootNode() { return scene_->GetRootNode(); }
    INode* GetINodeByName(const char* name) { return scene_->FindNode(name); }
    int GetSelNodeCount() const { return static_cast<int>(scene_->Selection().size()); }
    INode* GetSelNode(int i);
    void SelectNode(INode* node, int clearSel = 1);
    void ClearNodeSelection(BOOL redraw = TRUE);

    // Document properties: FindProperty gives the index for
    // GetPropertyVariant (the property's place in its set), or -1.
    int FindProperty(int propertySet, const PROPSPEC* propspec);
    const PROPVARIANT* GetPropertyVariant(int propertySet, int index);
    void AddProperty(int propertySet, const PROPSPEC* propspec, const PROPVARIANT* var);
    void DeleteProperty(int propertySet, const PROPSPEC* propspec);

    // The scene file that is open: its full path, and its name alone. Both
    // empty for a scene that came from no file.
    const CStr& GetCurFilePath() const { return curFilePath_; }
    const CStr& GetCurFileName() const { return curFileName_; }

    // The directory of that id, as set in the scene; "" when not set.
    const char* GetDir(int which);

    Interval GetAnimRange() const { return scene_->animRange; }
    void SetAnimRange(const Interval& range) { scene_->animRange = range; }
    TimeValue GetTime() const { return 0; }

    Point3 GetAmbient(TimeValue t, Interval& valid);
    void SetAmbient(TimeValue t, const Point3& color) { (void)t; scene_->ambient = color; }
    Point3 GetBackGround(TimeValue t, Interval& valid);
    void SetBackGround(TimeValue t, const Point3& color) { (void)t; scene_->background = color; }
    int NumAtmospheric() const { return static_cast<int>(scene_->atmospherics.size()); }
    Atmospheric* GetAtmospheric(int i);
    void AddAtmosphere(Atmospheric* atmos);

    // The host's system log (log.h).
    LogSys* Log() { return &log_; }

    // Runs the registered scene exporter of that class on the file: creates
    // it through its descriptor, calls DoExport and deletes it. False when no
    // such exporter is registered, or its export returned 0.
    BOOL ExportToFile(const char* name, BOOL suppressPrompts = FALSE, DWORD options = 0,
                      Class_ID* exporterID = nullptr);

    // Stand-in: the scene, the main window and the class table.
    HostScene& Scene() { return *scene_; }
    // A new scene comes from no file; LoadSceneFile names the file after.
    HostScene& NewScene();
    void ReplaceScene(std::unique_ptr<HostScene> scene);
    // The file the open scene was read from, made absolute.
    void SetCurFile(const std::string& path);
    void SetMAXHWnd(HWND window) { mainWindow_ = window; }
    void RegisterClassDesc(ClassDesc* desc);
    void UnregisterClassDesc(ClassDesc* desc);
    const std::vector<ClassDesc*>& ClassDescs() const { return classes_; }
    // The result DoExport returned in the last ExportToFile.
    int LastExportResult() const { return lastExportResult_; }

private:
    std::unique_ptr<HostScene> scene_;
    CStr curFilePath_;
    CStr curFileName_;
    HWND mainWindow_ = nullptr;
    std::vector<ClassDesc*> classes_;
    int lastExportResult_ = 0;
    LogSys log_;
};

Interface* GetCOREInterface();

// The scene's frame rate, in ticks per frame.
int GetTicksPerFrame();
void SetTicksPerFrame(int ticks);
int GetFrameRate();
