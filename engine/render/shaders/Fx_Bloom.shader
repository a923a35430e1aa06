// Bloom in three passes: 0 keeps what is brighter than _Threshold, 1 averages four taps (a
// multi-tap blit's coordinates), 2 adds _BloomTex times _Intensity to the source.
shader Fx/Bloom
tags RenderType=Opaque Queue=Geometry
lod 100
property _MainTex texture white
property _BloomTex texture black
property _Threshold float 0.8
property _Intensity float 1
pass threshold
blend off
zwrite off
ztest always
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
uniform float _Threshold;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  o_color = vec4(max(c.rgb - vec3(_Threshold), vec3(0.0)), c.a);
}
end
pass blur
blend off
zwrite off
ztest always
vertex
out vec2 v_uv0;
out vec2 v_uv1;
out vec2 v_uv2;
out vec2 v_uv3;
void main() {
  v_uv0 = a_TexCoord0.xy;
  v_uv1 = a_TexCoord1.xy;
  v_uv2 = a_TexCoord2.xy;
  v_uv3 = a_TexCoord3.xy;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_uv0;
in vec2 v_uv1;
in vec2 v_uv2;
in vec2 v_uv3;
out vec4 o_color;
uniform sampler2D _MainTex;
void main() {
  o_color = (texture(_MainTex, v_uv0) + texture(_MainTex, v_uv1) + texture(_MainTex, v_uv2) + texture(_MainTex, v_uv3)) * 0.25;
}
end
pass combine
blend off
zwrite off
ztest always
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
uniform sampler2D _BloomTex;
uniform float _Intensity;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  o_color = vec4(c.rgb + texture(_BloomTex, v_uv).rgb * _Intensity, c.a);
}
end
