// A texture cameras and blits draw into: a framebuffer with a colour texture and an optional
// depth buffer, made on Create (or on first use) and freed on Release.
//
//   engine::RenderTexture rt(256, 256, 24);                  // ARGB32, 24-bit depth
//   rt.Create();  rt.IsCreated();                             // true
//   engine::RenderTexture* t = engine::RenderTexture::GetTemporary(640, 360);
//   engine::Graphics::Blit(source, t, material);
//   engine::RenderTexture::ReleaseTemporary(t);               // back to the pool
//   engine::RenderTexture::poolStats().outstanding;           // 0
#pragma once

#include <cstdint>
#include <string>

#include "engine/assets/Texture.h"

namespace engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7, DefaultHDR = 9 };
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2 };

class RenderTexture : public Texture {
 public:
  // Sides outside 1..8192 are refused when made (an error line; IsCreated stays false).
  // Depth bits: 0 none, 1..16 a 16-bit buffer, more a 24-bit one.
  RenderTexture(int width, int height, int depth = 0, RenderTextureFormat format = RenderTextureFormat::Default,
                std::string name = {});
  ~RenderTexture() override;

  int depth() const { return m_depth; }
  void set_depth(int bits);
  RenderTextureFormat format() const { return m_format; }
  void set_format(RenderTextureFormat format);
  // 1, 2, 4 or 8 samples (others become the next lower of those); resolved before sampling.
  int antiAliasing() const { return m_aa; }
  void set_antiAliasing(int samples);
  void set_width(int w);
  void set_height(int h);

  // Makes the device objects; false (and an error line) for a refused size or a device fault.
  bool Create();
  bool IsCreated() const;
  void Release();
  // The contents are undefined from now on (kept as they are here).
  void DiscardContents() {}

  // The target draws go to; nullptr is the screen.
  static RenderTexture* active();
  static void set_active(RenderTexture* target);

  // -- The temporary pool --------------------------------------------------------------------
  // A free pooled texture of the same description, else a new one (named "TempBuffer N").
  static RenderTexture* GetTemporary(int width, int height, int depth = 0,
                                     RenderTextureFormat format = RenderTextureFormat::Default,
                                     int antiAliasing = 1);
  static void ReleaseTemporary(RenderTexture* texture);
  struct PoolStats {
    int outstanding = 0;   // handed out, not yet released
    int allocated = 0;     // made by the pool, ever
    int reused = 0;        // handed out again
    int pooled = 0;        // alive in the pool now
  };
  static PoolStats poolStats();
  // Frees pooled textures not used for a few frames (the frame calls it).
  static void PoolFrameEnd();
  static void ResetPoolStats();
  // Render textures alive now.
  static int liveCount();
  // Render textures made, ever (pool textures included).
  static uint64_t madeCount();

  // -- Device side (the rendering layer) -----------------------------------------------------
  // Binds the framebuffer for drawing (creating it if needed); false when it cannot be made.
  bool BindForDrawing();
  // The colour texture, resolved from the multisampled buffer first.
  unsigned ColorTexture();
  unsigned framebuffer() const { return m_fbo; }
  void MarkDrawn() { m_needs_resolve = m_aa > 1; }
  // Whether its colour is held as half floats (a half format on a device that draws them).
  bool IsFloat() const;

 private:
  void Destroy();

  int m_depth;
  RenderTextureFormat m_format;
  int m_aa = 1;
  uint32_t m_generation = 0;
  unsigned m_fbo = 0;
  unsigned m_color = 0;
  unsigned m_depth_rb = 0;
  unsigned m_msaa_fbo = 0;
  unsigned m_msaa_color = 0;
  bool m_needs_resolve = false;
  uint32_t m_sampled_revision = 0;
};

}  // namespace engine
