// What the blurred and the frozen backdrop share: the panel's canvas and raw image, the
// capture of every camera without the panel, and the result texture they own.
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"

namespace backdrop {

// The object's canvas, added when missing with sorting not overridden.
engine::Canvas* CanvasOf(engine::GameObject* go);

// A temporary texture of w x h with a 24-bit depth buffer, holding one render of every
// enabled camera without a target of its own (depth order, then creation), while canvas and
// image are hidden. The caller releases it.
engine::RenderTexture* CaptureCameras(int w, int h, engine::Canvas* canvas, engine::RawImage* image);

// Copies current into the result (made on first use with that name and shown by image),
// points drawing back at the screen and releases current.
void Finish(engine::RenderTexture* current, std::unique_ptr<engine::RenderTexture>& result, const char* name,
            engine::RawImage* image);

}  // namespace backdrop
