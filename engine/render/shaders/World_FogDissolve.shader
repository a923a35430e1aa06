// Fog of war lifting: _FogTex covers the ground until the noise passes _DissolveStep.
shader World/FogDissolve
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _FogTex texture grey
property _NoiseTex texture grey
property _DissolveStep float 0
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
uniform sampler2D _FogTex;
uniform sampler2D _NoiseTex;
uniform float _DissolveStep;
void main() {
  vec4 fog = texture(_FogTex, v_uv) * _Color;
  float n = texture(_NoiseTex, v_uv).r;
  fog.a *= 1.0 - smoothstep(n - 0.05, n + 0.05, _DissolveStep);
  o_color = fog;
}
end
