// Near water: two scrolling normal layers shade the tint; alpha from _Color.
shader World/Water
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _WaveTex texture bump
property _WaveSpeed vector 0.02 0.01 -0.01 0.02
property _LightDir vector 0 1 0 0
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
uniform sampler2D _WaveTex;
uniform vec4 _WaveSpeed;
uniform vec4 _LightDir;
void main() {
  vec3 n1 = texture(_WaveTex, v_uv + _WaveSpeed.xy * _Time.y).xyz * 2.0 - 1.0;
  vec3 n2 = texture(_WaveTex, v_uv + _WaveSpeed.zw * _Time.y).xyz * 2.0 - 1.0;
  vec3 n = normalize(n1 + n2 + vec3(0.0, 0.0, 1.0));
  float shade = 0.6 + 0.4 * max(dot(n, normalize(_LightDir.xyz + vec3(0.0, 0.0, 1e-6))), 0.0);
  vec4 c = texture(_MainTex, v_uv) * _Color;
  o_color = vec4(ApplyFog(c.rgb * shade), c.a);
}
end
