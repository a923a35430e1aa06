// Scripts reach renderers that have no binding of their own through the renderer's members.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/lua/LuaTesting.h"
#include "engine/render/MeshRenderer.h"
#include "host/SceneScriptFixture.h"

namespace {

// Checks that a script can drive a mesh renderer through the base name 'Renderer', with the values
// read back from the concrete C++ component.
class RendererScriptTest : public SceneScriptFixture {};

TEST_F(RendererScriptTest, AMeshRendererIsARendererToScripts) {
  Load(R"({"objects": [{"name": "Rock", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"}]}]})");
  // r is left global so that the later evaluations see the same object.
  Run(R"lua(
    r = Engine.GameObject.Find('Rock'):GetComponent('Renderer')
    r.sortingOrder = 7
    r.enabled = false
  )lua");
  EXPECT_EQ(Eval<std::string>("tostring(r)"), "Rock (Renderer)");
  // No material was given in the scene data, so both properties must read as nil instead of
  // raising.
  EXPECT_TRUE(Eval<bool>("r.material == nil and r.sharedMaterial == nil"));
  auto* renderer = engine::GameObject::Find("Rock")->GetComponent<engine::MeshRenderer>();
  EXPECT_EQ(renderer->sortingOrder(), 7);
  EXPECT_FALSE(renderer->enabled());
}

}  // namespace
