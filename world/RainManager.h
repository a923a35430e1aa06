// Rain: falling chunks of pre-generated drop meshes under a manager, and splash chunks on the
// ground. Chunks take the managers' meshes in turn; drops move as whole objects.
//
//   manager->preGennedMeshes = {a, b, c};
//   manager->GetPreGennedMesh();   // a, then b, c, a, ...
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Record.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

class RainManager : public engine::Behaviour {
 public:
  float minYPosition = 0;
  int32_t numParticles = 400;
  float areaHeight = 15;
  float areaSize = 40;
  float fallingSpeed = 23;
  float particleSize = 0.2f;
  bool generateNewAssetsOnStart = false;
  std::vector<engine::AssetByName<engine::Mesh>> preGennedMeshes;

  // The next mesh in turn; none (with an error line) when there are none.
  engine::Mesh* GetPreGennedMesh();
  // A new drop mesh (authoring time); the caller owns it.
  engine::Mesh* CreateMesh();

  static void RegisterComponentType();

 private:
  int32_t preGennedMesheIndex = 0;
};

class RainSplashManager : public engine::Behaviour {
 public:
  int32_t numParticles = 700;
  float areaSize = 40;
  float areaHeight = 15;
  float flakeWidth = 0.4f;
  float flakeRandom = 0.1f;
  bool generateNewAssetsOnStart = false;
  std::vector<engine::AssetByName<engine::Mesh>> preGennedMeshes;

  engine::Mesh* GetPreGennedMesh();
  engine::Mesh* CreateMesh();

  static void RegisterComponentType();

 private:
  int32_t preGennedMesheIndex = 0;
};

class Rain : public engine::Behaviour {
 protected:
  void Start() override;
  void Update() override;

 private:
  engine::Handle<RainManager> m_manager;
  engine::Handle<engine::MeshFilter> m_filter;
  float m_minYPosition = 0;
  float m_areaHeight = 0;
  float m_fallingSpeed = 0;
};

class RainSplash : public engine::Behaviour {
 protected:
  void Start() override;

 private:
  engine::Handle<RainSplashManager> m_manager;
  engine::Handle<engine::MeshFilter> m_filter;
};

void RegisterRainTypes();
