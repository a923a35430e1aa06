// The effect shaders' sources and their registration.
#include "ui/UiEffectShaders.h"

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Shader.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderLibrary.h"

namespace {

// Each multi-tap blit coordinate set is one tap; the blur is their plain average.
constexpr std::string_view kBoxBlur = R"(// Four taps of a multi-tap blit, averaged.
shader UI/BoxBlur
tags RenderType=Opaque Queue=Geometry
lod 100
property _MainTex texture white
property _MaxResolution int 720
property _Downsample float 1
property _BlurSize float 0.5
pass
blend off
zwrite off
ztest always
cull off
vertex
out vec2 v_tap0;
out vec2 v_tap1;
out vec2 v_tap2;
out vec2 v_tap3;
void main() {
  v_tap0 = a_TexCoord0.xy;
  v_tap1 = a_TexCoord1.xy;
  v_tap2 = a_TexCoord2.xy;
  v_tap3 = a_TexCoord3.xy;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_tap0;
in vec2 v_tap1;
in vec2 v_tap2;
in vec2 v_tap3;
out vec4 o_color;
uniform sampler2D _MainTex;
void main() {
  o_color = (texture(_MainTex, v_tap0) + texture(_MainTex, v_tap1) + texture(_MainTex, v_tap2) +
             texture(_MainTex, v_tap3)) * 0.25;
}
end
)";

// Alpha passes through unchanged and _Luminance is clamped, so values beyond 0 to 1 act like the
// nearest end. Pure red has a luminance of 0.299; at 0.5 it becomes about (0.65, 0.15, 0.15),
// halfway between the colour and its grey.
constexpr std::string_view kScreenGrey = R"(// The picture faded towards its luminance: 0 keeps the colour, 1 is grey.
shader UI/ScreenGrey
tags RenderType=Opaque Queue=Geometry
lod 100
property _MainTex texture white
property _Luminance float 0
pass
blend off
zwrite off
ztest always
cull off
vertex
out vec2 v_uv;
void main() {
  v_uv = a_TexCoord0.xy;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform float _Luminance;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));
  o_color = vec4(mix(c.rgb, vec3(y), clamp(_Luminance, 0.0, 1.0)), c.a);
}
end
)";

// The hole is measured on the raw UV, so tiling or offsetting the texture moves the picture but
// not the hole. With the default radii a distance of 0.15 is halfway up the ramp and gives 0.5.
// The cut only scales alpha, so the tint still applies. Distance is in UV units, so on an image
// that is not square the hole is drawn as an ellipse.
constexpr std::string_view kAlphaTransition = R"(// A UI image with a circular hole: transparent within _InRadius of _AlphaUvCenter (in UV),
// opaque beyond _Radius, a smooth ramp between.
shader UI/AlphaTransition
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _ClipRect vector -1e30 -1e30 1e30 1e30
property _Radius float 0.2
property _InRadius float 0.1
property _AlphaUvCenter vector 0.5 0.5 0 0
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest always
cull off
vertex
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec2 v_raw_uv;
out vec4 v_color;
out vec2 v_pos;
void main() {
  v_pos = a_Position.xy;
  v_raw_uv = a_TexCoord0.xy;
  v_uv = a_TexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_Color;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_uv;
in vec2 v_raw_uv;
in vec4 v_color;
in vec2 v_pos;
out vec4 o_color;
uniform vec4 _ClipRect;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _Radius;
uniform float _InRadius;
uniform vec4 _AlphaUvCenter;
void main() {
  if (v_pos.x < _ClipRect.x || v_pos.y < _ClipRect.y || v_pos.x >= _ClipRect.z || v_pos.y >= _ClipRect.w) discard;
  float d = distance(v_raw_uv, _AlphaUvCenter.xy);
  // smoothstep is undefined for crossed edges: a ring of no width is a hard edge.
  float cut = _Radius > _InRadius ? smoothstep(_InRadius, _Radius, d) : step(_InRadius, d);
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  o_color = vec4(c.rgb, c.a * cut);
}
end
)";

// The texture is multiplied by the vertex colour and _Color before the grey is taken, so a tint
// changes the brightness: a white image tinted pure red comes out as grey 0.299. Alpha is kept, so
// fading still works. Pixels on the left and bottom edges of the clip rectangle are drawn, those
// on the right and top edges are not.
constexpr std::string_view kSpriteGrey = R"(// UI images in grey: the default UI drawing with the colour replaced by its luminance.
shader UI/SpriteGrey
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _ClipRect vector -1e30 -1e30 1e30 1e30
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest always
cull off
vertex
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_pos;
void main() {
  v_pos = a_Position.xy;
  v_uv = a_TexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_Color;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_uv;
in vec4 v_color;
in vec2 v_pos;
out vec4 o_color;
uniform vec4 _ClipRect;
uniform sampler2D _MainTex;
uniform vec4 _Color;
void main() {
  if (v_pos.x < _ClipRect.x || v_pos.y < _ClipRect.y || v_pos.x >= _ClipRect.z || v_pos.y >= _ClipRect.w) discard;
  vec4 c = texture(_MainTex, v_uv) * v_color * _Color;
  o_color = vec4(vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), c.a);
}
end
)";

}  // namespace

// Can be called repeatedly: each source is parsed on every call, because its name is known only
// from the parsed text, but it is registered only when needed.
void UiEffectShaders::Register() {
  engine::ShaderLibrary::EnsureBuiltins();
  for (std::string_view source : {kBoxBlur, kScreenGrey, kAlphaTransition, kSpriteGrey}) {
    std::string error;
    std::optional<engine::ShaderInfo> info = engine::ShaderLibrary::Parse(source, error);
    if (!info) {
      // A source that does not parse is logged and skipped, so one bad shader does not keep the
      // others from being registered.
      engine::Log::Error("UI effect shader does not parse: " + error);
      continue;
    }
    // Registering again drops the compiled programs: only what is missing, or what a refused
    // compile left unsupported (it is tried afresh).
    const engine::Shader* found = engine::Shader::Find(info->name);
    // The lookup by name has to come first, since registering moves the parsed description away.
    if (found == nullptr || !found->isSupported()) engine::Shader::Register(std::move(*info));
  }
}
