// A volume of fog: the fog colour, thicker with distance through it (_Density).
shader World/FogVolume
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _Density float 0.1
keywords FOG_LINEAR FOG_EXP FOG_EXP2
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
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
uniform float _Density;
// x: minus the distance the fog is pushed away from the camera (set by the fog area).
uniform vec4 _DistanceParams;
void main() {
  float d = max(distance(v_world, _WorldSpaceCameraPos) + _DistanceParams.x, 0.0);
  float a = 1.0 - exp(-_Density * d);
  o_color = vec4(_Color.rgb * texture(_MainTex, v_uv).rgb, clamp(a * _Color.a, 0.0, 1.0));
}
end
