// Texture uploads: RGBA8 as bytes, RGBAHalf and RGBAFloat as their floats.
#include "engine/render/DeviceTextures.h"

#include <map>
#include <memory>
#include <string>

#include "engine/assets/Cubemap.h"
#include "engine/assets/Texture2D.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderTexture.h"

namespace engine {

namespace {

// The GL side of one texture, owned by that texture as its device data. The destructor deletes the
// name only while it is live: a GL name has meaning only in the context that made it, and a newer
// context may use the same number for something else.
struct GlTexture : TextureDeviceData {
  GlNames names;
  unsigned name = 0;
  // The texture revision last uploaded. A fresh slot starts at 0, so a texture with another
  // revision is uploaded at its first Resolve.
  uint32_t revision = 0;
  ~GlTexture() override {
    if (names.live()) glDeleteTextures(1, &name);
  }
};

// Returns the texture's slot, replacing one whose names are no longer live; the new slot's
// revision of 0 then leads Resolve to upload again. The static_cast relies on device data always
// being a GlTexture.
GlTexture* Slot(Texture& texture) {
  auto* data = static_cast<GlTexture*>(texture.deviceData());
  if (data == nullptr || !data->names.live()) {
    auto fresh = std::make_unique<GlTexture>();
    glGenTextures(1, &fresh->name);
    fresh->names.generation = GraphicsDevice::generation();
    // Taken before the move below, which leaves fresh empty.
    data = fresh.get();
    texture.set_deviceData(std::move(fresh));
  }
  return data;
}

void Upload2D(Texture2D& t, GlTexture& g) {
  glBindTexture(GL_TEXTURE_2D, g.name);
  // Rows are tightly packed. With an alignment of 8 left in this shared state, a row of 3 RGBA8
  // pixels (12 bytes) would be read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  const std::vector<uint8_t>& px = t.pixels();
  if (!px.empty()) {
    switch (t.format()) {
      case TextureFormat::RGBAFloat:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, t.width(), t.height(), 0, GL_RGBA, GL_FLOAT, px.data());
        break;
      case TextureFormat::RGBAHalf:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, t.width(), t.height(), 0, GL_RGBA, GL_HALF_FLOAT, px.data());
        break;
      // Other formats are read as four bytes per pixel, so a format with a different layout needs
      // its own case.
      default:
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width(), t.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    }
  }
  // Float textures go without mipmaps, and the same flag keeps ApplySampling from picking a mipmap
  // filter for them.
  const bool mips = t.mipmapCount() > 1 && t.format() != TextureFormat::RGBAFloat;
  if (mips && t.updateMipmapsOnUpload()) glGenerateMipmap(GL_TEXTURE_2D);
  DeviceTextures::ApplySampling(t, GL_TEXTURE_2D, mips);
  t.UploadDone();
}

void UploadCube(Cubemap& c, GlTexture& g) {
  glBindTexture(GL_TEXTURE_CUBE_MAP, g.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The same index selects the GL face and the CubemapFace, so the enum must keep GL's order: +X,
  // -X, +Y, -Y, +Z, -Z.
  for (int f = 0; f < 6; ++f)
    glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, c.width(), c.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, c.face(static_cast<CubemapFace>(f)).data());
  if (c.mipChain()) glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
  DeviceTextures::ApplySampling(c, GL_TEXTURE_CUBE_MAP, c.mipChain());
}

}  // namespace

// Acts on whatever is bound to target, so bind first. Pass mipmaps as true only if the levels
// exist: a mipmap filter on a texture lacking them makes it incomplete. Without mipmaps, Trilinear
// falls back to plain linear.
void DeviceTextures::ApplySampling(const Texture& t, unsigned target, bool mipmaps) {
  const GLint wrap = t.wrapMode() == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
  glTexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, wrap);
  GLint min = GL_LINEAR, mag = GL_LINEAR;
  if (t.filterMode() == FilterMode::Point) {
    min = mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    mag = GL_NEAREST;
  } else if (mipmaps) {
    min = t.filterMode() == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
  }
  glTexParameteri(target, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(target, GL_TEXTURE_MAG_FILTER, mag);
}

BoundTexture DeviceTextures::Resolve(Texture* texture) {
  if (texture == nullptr || !GraphicsDevice::initialized()) return Default("white");
  // Render textures are handled before Slot, as they bring their own GL name and need no upload.
  if (auto* rt = dynamic_cast<RenderTexture*>(texture)) {
    const unsigned name = rt->ColorTexture();
    if (name == 0) return Default("black");
    return {GL_TEXTURE_2D, name};
  }
  GlTexture* g = Slot(*texture);
  // Pixels and sampling state reach GL only when the revision differs. An upload leaves the
  // texture bound and a skipped one binds nothing, so callers must bind the result themselves.
  if (g->revision != texture->revision()) {
    if (auto* t2 = dynamic_cast<Texture2D*>(texture)) Upload2D(*t2, *g);
    else if (auto* cube = dynamic_cast<Cubemap*>(texture)) UploadCube(*cube, *g);
    g->revision = texture->revision();
  }
  return {texture->dimension() == TextureDimension::Cube ? GLenum(GL_TEXTURE_CUBE_MAP) : GLenum(GL_TEXTURE_2D), g->name};
}

BoundTexture DeviceTextures::Default(const std::string& kind) {
  // Process-long stand-ins, made once per kind (never freed: draws may reach them at exit).
  static auto& defaults = *new std::map<std::string, Texture2D*>;  // outlives exit, as they do
  // Unknown kinds share the "white" entry, and the reference lets the code below fill the map in
  // place.
  Texture2D*& t = defaults[kind == "black" || kind == "grey" || kind == "bump" ? kind : "white"];
  if (t == nullptr) {
    if (kind == "white" || (kind != "black" && kind != "grey" && kind != "bump")) {
      t = Texture2D::whiteTexture();
    } else {
      t = new Texture2D(4, 4, TextureFormat::RGBA32, false, kind);
      const Color32 c = kind == "black" ? Color32{0, 0, 0, 255}
                        : kind == "grey" ? Color32{128, 128, 128, 255}
                                         : Color32{128, 128, 255, 255};
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) t->SetPixel32(x, y, c);
    }
  }
  if (!GraphicsDevice::initialized()) return {};
  // Resolve calls back into Default for a null texture or a missing device; both are excluded
  // here, so the two cannot recurse endlessly.
  return Resolve(t);
}

}  // namespace engine
