// A capture blurred by _Step x _TexScale, fading with ALPHA_FADE. (on an overlay canvas: no depth test)
shader UI/UITransition/Blur
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Step float 1
property _AlphaStep float 1
property _HalfScreen vector 0 0 0 0
property _TexScale float 0.001
keywords ALPHA_FADE
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest always
vertex
out vec2 v_uv;
void main() {
  v_uv = a_TexCoord0.xy;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
out vec4 o_color;
uniform sampler2D _MainTex;
uniform float _Step;
uniform float _AlphaStep;
uniform vec4 _HalfScreen;
vec4 Finish(vec4 c) {
#ifdef ALPHA_FADE
  c.a *= clamp(_AlphaStep, 0.0, 1.0);
#endif
  return c;
}
in vec2 v_uv;
uniform float _TexScale;
void main() {
  float r = _Step * _TexScale * 8.0;
  vec4 c = texture(_MainTex, v_uv) * 0.2;
  c += texture(_MainTex, v_uv + vec2(r, 0.0)) * 0.2;
  c += texture(_MainTex, v_uv - vec2(r, 0.0)) * 0.2;
  c += texture(_MainTex, v_uv + vec2(0.0, r)) * 0.2;
  c += texture(_MainTex, v_uv - vec2(0.0, r)) * 0.2;
  o_color = Finish(c);
}
end
