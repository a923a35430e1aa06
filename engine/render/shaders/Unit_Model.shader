// Units and heroes: lit by the directional light and ambient, with a rim of _RimColor.
shader Unit/Model
tags RenderType=Opaque Queue=Geometry
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _RimColor color 0 0 0 0
property _RimPower float 3
keywords FOG_LINEAR FOG_EXP FOG_EXP2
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
void main() {
  vec3 n = normalize(v_normal);
  vec4 albedo = texture(_MainTex, v_uv) * _Color;
  vec3 light = _AmbientLight.rgb + _LightColor.rgb * max(dot(n, normalize(_LightDir.xyz + vec3(1e-6))), 0.0);
  float rim = pow(1.0 - max(dot(n, normalize(_WorldSpaceCameraPos - v_world)), 0.0), _RimPower);
  o_color = vec4(ApplyFog(albedo.rgb * light + _RimColor.rgb * rim * _RimColor.a), albedo.a);
}
end
