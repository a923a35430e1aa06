// Lit world geometry: the directional light and ambient (or the lightmap, LIGHTMAP_ON, read by
// the second UV set through _LightmapST), per-renderer harmonics (_SHAr.._SHC, a light probe's), the
// shadow map (SHADOWS_ON), the nearest point light (POINT_LIGHT) and fog.
shader World/Lit
tags RenderType=Opaque Queue=Geometry
lod 200
property _MainTex texture white
property _Color color 1 1 1 1
property _Lightmap texture white
property _LightmapST vector 1 1 0 0
property _ShadowMap texture white
property _ShadowStrength float 0.5
keywords LIGHTMAP_ON SHADOWS_ON POINT_LIGHT FOG_LINEAR FOG_EXP FOG_EXP2
pass
blend off
zwrite on
vertex
uniform vec4 _MainTex_ST;
uniform vec4 _LightmapST;
uniform mat4 _ShadowMatrix;
out vec2 v_uv;
out vec2 v_lightmap_uv;
out vec4 v_shadow;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_color;
void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  v_uv = a_TexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  v_lightmap_uv = a_TexCoord1.xy * _LightmapST.xy + _LightmapST.zw;
  v_shadow = _ShadowMatrix * world;
  v_world = world.xyz;
  v_normal = normalize(mat3(_ObjectToWorld) * a_Normal);
  v_color = a_Color;
  gl_Position = _MatrixVP * world;
}
fragment
in vec2 v_uv;
in vec2 v_lightmap_uv;
in vec4 v_shadow;
in vec3 v_world;
in vec3 v_normal;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform sampler2D _Lightmap;
uniform sampler2D _ShadowMap;
uniform vec4 _Color;
uniform vec4 _LightDir;
uniform vec4 _LightColor;
uniform vec4 _AmbientLight;
uniform vec4 _SHAr;
uniform vec4 _SHAg;
uniform vec4 _SHAb;
uniform vec4 _SHBr;
uniform vec4 _SHBg;
uniform vec4 _SHBb;
uniform vec4 _SHC;
uniform vec4 _PointLightPos;
uniform vec4 _PointLightColor;
uniform float _ShadowStrength;
vec3 ApplyFog(vec3 c) {
#if defined(FOG_LINEAR) || defined(FOG_EXP) || defined(FOG_EXP2)
  return mix(_FogColor.rgb, c, FerruleFogFactor(distance(v_world, _WorldSpaceCameraPos)));
#else
  return c;
#endif
}
void main() {
  vec3 n = normalize(v_normal);
  vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
#ifdef LIGHTMAP_ON
  vec3 light = texture(_Lightmap, v_lightmap_uv).rgb;
#else
  vec3 light = _AmbientLight.rgb + _LightColor.rgb * max(dot(n, normalize(_LightDir.xyz + vec3(1e-6))), 0.0);
#endif
  vec4 nh = vec4(n, 1.0);
  light += vec3(dot(_SHAr, nh), dot(_SHAg, nh), dot(_SHAb, nh));
  vec4 nb = n.xyzz * n.yzzx;
  light += vec3(dot(_SHBr, nb), dot(_SHBg, nb), dot(_SHBb, nb)) + _SHC.rgb * (n.x * n.x - n.y * n.y);
#ifdef POINT_LIGHT
  vec3 to_light = _PointLightPos.xyz - v_world;
  float fall = clamp(1.0 - length(to_light) / max(_PointLightPos.w, 1e-5), 0.0, 1.0);
  light += _PointLightColor.rgb * max(dot(n, normalize(to_light)), 0.0) * fall * fall;
#endif
#ifdef SHADOWS_ON
  vec3 s = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
  if (s.x >= 0.0 && s.x <= 1.0 && s.y >= 0.0 && s.y <= 1.0 && texture(_ShadowMap, s.xy).r + 0.005 < s.z)
    light *= 1.0 - _ShadowStrength;
#endif
  o_color = vec4(ApplyFog(albedo.rgb * light), albedo.a);
}
end
