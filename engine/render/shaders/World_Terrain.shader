// Flat terrain: up to four splat layers blended by the control map (_Control, a layer a
// channel), each tiled by its _SplatN_ST, lit by the lightmap (LIGHTMAP_ON) or left unlit.
shader World/Terrain
tags RenderType=Opaque Queue=Geometry
lod 200
property _Control texture black
property _Splat0 texture white
property _Splat1 texture white
property _Splat2 texture white
property _Splat3 texture white
property _Splat0_ST vector 1 1 0 0
property _Splat1_ST vector 1 1 0 0
property _Splat2_ST vector 1 1 0 0
property _Splat3_ST vector 1 1 0 0
property _Lightmap texture white
property _LightmapST vector 1 1 0 0
keywords LIGHTMAP_ON
pass
blend off
zwrite on
cull off
vertex
uniform vec4 _LightmapST;
out vec2 v_uv;
out vec2 v_lightmap_uv;
void main() {
  v_uv = a_TexCoord0.xy;
  v_lightmap_uv = a_TexCoord1.xy * _LightmapST.xy + _LightmapST.zw;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_uv;
in vec2 v_lightmap_uv;
out vec4 o_color;
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
uniform vec4 _Splat0_ST;
uniform vec4 _Splat1_ST;
uniform vec4 _Splat2_ST;
uniform vec4 _Splat3_ST;
uniform sampler2D _Lightmap;
void main() {
  vec4 w = texture(_Control, v_uv);
  vec3 c = w.r * texture(_Splat0, v_uv * _Splat0_ST.xy + _Splat0_ST.zw).rgb +
           w.g * texture(_Splat1, v_uv * _Splat1_ST.xy + _Splat1_ST.zw).rgb +
           w.b * texture(_Splat2, v_uv * _Splat2_ST.xy + _Splat2_ST.zw).rgb +
           w.a * texture(_Splat3, v_uv * _Splat3_ST.xy + _Splat3_ST.zw).rgb;
#ifdef LIGHTMAP_ON
  c *= texture(_Lightmap, v_lightmap_uv).rgb;
#endif
  o_color = vec4(c, 1.0);
}
end
