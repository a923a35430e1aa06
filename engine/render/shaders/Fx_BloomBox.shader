// Bloom by box filtering: 0 keeps what is above the soft-knee threshold (_Threshold: t, t - k,
// 2k, 0.25 / k) with a 4-tap box, 1 box-downsamples, 2 box-upsamples added onto the target,
// 3 adds _MainTex times _Intensity to _SourceTex.
shader Fx/BloomBox
tags RenderType=Opaque Queue=Geometry
lod 100
property _MainTex texture black
property _SourceTex texture black
property _Threshold vector 1 0.5 1 0.5
property _Intensity float 1
pass prefilter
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
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Threshold;
vec3 Box(vec2 uv, float d) {
  vec4 o = _MainTex_TexelSize.xyxy * vec4(-d, -d, d, d);
  return 0.25 * (texture(_MainTex, uv + o.xy).rgb + texture(_MainTex, uv + o.zy).rgb +
                 texture(_MainTex, uv + o.xw).rgb + texture(_MainTex, uv + o.zw).rgb);
}
void main() {
  vec3 c = Box(v_uv, 1.0);
  float b = max(c.r, max(c.g, c.b));
  float soft = clamp(b - _Threshold.y, 0.0, _Threshold.z);
  soft = soft * soft * _Threshold.w;
  float contribution = max(soft, b - _Threshold.x) / max(b, 0.00001);
  o_color = vec4(c * contribution, 1.0);
}
end
pass down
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
uniform vec4 _MainTex_TexelSize;
void main() {
  vec4 o = _MainTex_TexelSize.xyxy * vec4(-1.0, -1.0, 1.0, 1.0);
  o_color = vec4(0.25 * (texture(_MainTex, v_uv + o.xy).rgb + texture(_MainTex, v_uv + o.zy).rgb +
                         texture(_MainTex, v_uv + o.xw).rgb + texture(_MainTex, v_uv + o.zw).rgb), 1.0);
}
end
pass up
blend One One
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
uniform vec4 _MainTex_TexelSize;
void main() {
  vec4 o = _MainTex_TexelSize.xyxy * vec4(-0.5, -0.5, 0.5, 0.5);
  o_color = vec4(0.25 * (texture(_MainTex, v_uv + o.xy).rgb + texture(_MainTex, v_uv + o.zy).rgb +
                         texture(_MainTex, v_uv + o.xw).rgb + texture(_MainTex, v_uv + o.zw).rgb), 0.0);
}
end
pass apply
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
uniform sampler2D _SourceTex;
uniform vec4 _MainTex_TexelSize;
uniform float _Intensity;
void main() {
  vec4 o = _MainTex_TexelSize.xyxy * vec4(-0.5, -0.5, 0.5, 0.5);
  vec3 bloom = 0.25 * (texture(_MainTex, v_uv + o.xy).rgb + texture(_MainTex, v_uv + o.zy).rgb +
                       texture(_MainTex, v_uv + o.xw).rgb + texture(_MainTex, v_uv + o.zw).rgb);
  vec4 c = texture(_SourceTex, v_uv);
  o_color = vec4(c.rgb + bloom * _Intensity, c.a);
}
end
