// What the mesh and material exporters share: the export's settings, the
// IGame scene, the host interface and the scene's settings lines, all
// borrowed from the scene exporter for one export.
#pragma once

class IGameScene;
class Interface;

namespace Tavrel {

class ExportSettings;
class KeyedValues;

class ExporterBase {
public:
    ExporterBase(const ExportSettings& settings, IGameScene* scene, Interface* hostInterface,
                 const KeyedValues& sceneSettings)
        : settings(settings), scene(scene), hostInterface(hostInterface), sceneSettings(sceneSettings) {}
    virtual ~ExporterBase() = default;
    ExporterBase(const ExporterBase&) = delete;
    ExporterBase& operator=(const ExporterBase&) = delete;

protected:
    const ExportSettings& settings;
    IGameScene* scene;
    Interface* hostInterface;  // owner window of message boxes
    const KeyedValues& sceneSettings;
};

}  // namespace Tavrel
