// The base of every texture: size, sampling, and the slot its device copy lives in.
//
//   engine::Texture* t = material.GetTexture("_MainTex");   // a Texture2D or a RenderTexture
//   t->set_filterMode(engine::FilterMode::Point);            // the device copy follows
//   t->GetInstanceID();                                      // identity, as for any object
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

enum class TextureWrapMode { Repeat = 0, Clamp = 1 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureDimension { Tex2D = 2, Cube = 4 };

// What the rendering layer keeps per texture (its GL names). The texture owns it, so the
// device copy goes when the texture does.
class TextureDeviceData {
 public:
  virtual ~TextureDeviceData() = default;
};

class Texture : public Object {
 public:
  int width() const { return m_width; }
  int height() const { return m_height; }
  virtual TextureDimension dimension() const { return TextureDimension::Tex2D; }

  TextureWrapMode wrapMode() const { return m_wrap; }
  void set_wrapMode(TextureWrapMode mode) { m_wrap = mode; Touch(); }
  FilterMode filterMode() const { return m_filter; }
  void set_filterMode(FilterMode mode) { m_filter = mode; Touch(); }
  // 1 (off) to 16; the device clamps it to what it supports.
  int anisoLevel() const { return m_aniso; }
  void set_anisoLevel(int level) { m_aniso = level < 0 ? 0 : (level > 16 ? 16 : level); Touch(); }

  // Moves on whenever pixels or sampling change; the device copy compares it.
  uint32_t revision() const { return m_revision; }
  TextureDeviceData* deviceData() const { return m_device.get(); }
  void set_deviceData(std::unique_ptr<TextureDeviceData> data) { m_device = std::move(data); }

 protected:
  Texture(int width, int height, std::string name)
      : Object(std::move(name)), m_width(width < 1 ? 1 : width), m_height(height < 1 ? 1 : height) {}
  void Touch() { ++m_revision; }

  int m_width;
  int m_height;

 private:
  TextureWrapMode m_wrap = TextureWrapMode::Repeat;
  FilterMode m_filter = FilterMode::Bilinear;
  int m_aniso = 1;
  uint32_t m_revision = 1;
  std::unique_ptr<TextureDeviceData> m_device;
};

}  // namespace engine
