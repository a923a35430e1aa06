// The capture of the cameras behind a panel.
#include "ui/BackdropCapture.h"

#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"

namespace backdrop {

// Callers get a usable canvas either way; one that already exists is returned with its sorting
// settings untouched.
engine::Canvas* CanvasOf(engine::GameObject* go) {
  if (auto* canvas = go->GetComponent<engine::Canvas>()) return canvas;
  auto* canvas = go->AddComponent<engine::Canvas>();
  canvas->set_overrideSorting(false);
  return canvas;
}

engine::RenderTexture* CaptureCameras(int w, int h, engine::Canvas* canvas, engine::RawImage* image) {
  engine::RenderTexture* target = engine::RenderTexture::GetTemporary(w, h, 24);
  // These flags remember what was on before the capture, so a canvas or image that was already
  // disabled is not switched on afterwards.
  const bool canvas_on = canvas != nullptr && canvas->enabled();
  const bool image_on = image != nullptr && image->enabled();
  if (canvas_on) canvas->set_enabled(false);
  if (image_on) image->set_enabled(false);
  // The list is taken first: a camera's callbacks may add or remove cameras.
  const std::vector<engine::Camera*> cameras = engine::Camera::allCameras();
  for (engine::Camera* camera : cameras) {
    // A camera with its own target must be skipped, because the reset to null after rendering
    // would wipe that assignment.
    if (camera->targetTexture() != nullptr) continue;
    camera->set_targetTexture(target);
    camera->Render();
    camera->set_targetTexture(nullptr);
  }
  if (canvas_on) canvas->set_enabled(true);
  if (image_on) image->set_enabled(true);
  return target;
}

void Finish(engine::RenderTexture* current, std::unique_ptr<engine::RenderTexture>& result, const char* name,
            engine::RawImage* image) {
  // The size comes from the first capture, and later calls reuse the same texture. The image gets
  // a plain pointer while result keeps ownership, so result has to outlive the image's use of it.
  if (!result) {
    result = std::make_unique<engine::RenderTexture>(current->width(), current->height(), 0,
                                                     engine::RenderTextureFormat::Default, name);
    image->set_texture(result.get());
  }
  // The copy must come before the release, since current is its source.
  engine::Graphics::Blit(current, result.get());
  engine::RenderTexture::set_active(nullptr);
  engine::RenderTexture::ReleaseTemporary(current);
}

}  // namespace backdrop
