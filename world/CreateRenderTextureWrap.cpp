// Registration of CreateRenderTexture.
#include "world/CreateRenderTextureWrap.h"

#include "world/BloomEffect.h"

// Binds CreateRenderTexture for scripts as a class derived from engine::Behaviour, with one method
// and a readable, writable rawImage whose getter hands out the plain pointer held by the field.
void CreateRenderTextureWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder(module)
      .Class<CreateRenderTexture, engine::Behaviour>("CreateRenderTexture")
      .Func("LoadRenderTexture", &CreateRenderTexture::LoadRenderTexture)
      .Var("rawImage", [](CreateRenderTexture& c) { return c.rawImage.get(); },
           [](CreateRenderTexture& c, engine::RawImage* image) { c.rawImage = image; })
      .End();
}
