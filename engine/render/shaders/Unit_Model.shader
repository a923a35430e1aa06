// Units and heroes: lit by the directional light and ambient, with a rim of _RimColor.
// The battle effects: a hit flash blends towards _FlashColor by _FlashColorRange (0 none,
// 1 all), STONE_ON turns the lit colour to grey stone, DISSOLVE_ON drops the pixels whose
// noise lies below _Step (0 whole, 1 gone) and rims the edge with _DissolveEdgeColor.
shader Unit/Model
tags RenderType=Opaque Queue=Geometry
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _RimColor color 0 0 0 0
property _RimPower float 3
property _FlashColor color 1 1 1 1
property _FlashColorRange float 0
property _StoneColor color 0.62 0.6 0.57 1
property _Step float 0
property _DissolveEdgeColor color 1 0.5 0.1 1
property _DissolveEdge float 0.05
keywords FOG_LINEAR FOG_EXP FOG_EXP2 STONE_ON DISSOLVE_ON
pass
blend off
zwrite on
vertex
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  v_uv = a_TexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  v_world = world.xyz;
  v_normal = normalize(mat3(_ObjectToWorld) * a_Normal);
  v_color = a_Color;
  gl_Position = _MatrixVP * world;
}
fragment
in vec2 v_uv;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
vec3 ApplyFog(vec3 c) {
#if defined(FOG_LINEAR) || defined(FOG_EXP) || defined(FOG_EXP2)
  return mix(_FogColor.rgb, c, FerruleFogFactor(distance(v_world, _WorldSpaceCameraPos)));
#else
  return c;
#endif
}
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _AmbientLight;
uniform vec4 _RimColor;
uniform float _RimPower;
uniform vec4 _FlashColor;
uniform float _FlashColorRange;
uniform vec4 _StoneColor;
uniform float _Step;
uniform vec4 _DissolveEdgeColor;
uniform float _DissolveEdge;
// A value 0..1 per cell of 1/16 of the texture coordinates.
float DissolveNoise(vec2 uv) {
  vec2 cell = floor(uv * 16.0);
  return fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
}
void main() {
  vec3 n = normalize(v_normal);
  vec4 albedo = texture(_MainTex, v_uv) * _Color;
  vec3 light = _AmbientLight.rgb + _LightColor.rgb * max(dot(n, normalize(_LightDir.xyz + vec3(1e-6))), 0.0);
  float rim = pow(1.0 - max(dot(n, normalize(_WorldSpaceCameraPos - v_world)), 0.0), _RimPower);
  vec3 c = albedo.rgb * light + _RimColor.rgb * rim * _RimColor.a;
#ifdef STONE_ON
  c = vec3(dot(c, vec3(0.299, 0.587, 0.114))) * _StoneColor.rgb;
#endif
  c = mix(c, _FlashColor.rgb, clamp(_FlashColorRange, 0.0, 1.0));
#ifdef DISSOLVE_ON
  float noise = DissolveNoise(v_uv);
  if (_Step > 0.0 && noise <= _Step) discard;
  if (_Step > 0.0 && noise < _Step + _DissolveEdge) c = _DissolveEdgeColor.rgb;
#endif
  o_color = vec4(ApplyFog(c), albedo.a);
}
end
