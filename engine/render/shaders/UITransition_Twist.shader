// A twist around the panel centre, stronger towards the middle, by 1 - _Step.
shader UITransition/Twist
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Step float 1
property _AlphaStep float 1
property _HalfScreen vector 0 0 0 0
property _LeftBottomV3 vector 0 0 0 0
property _RightTopV3 vector 1 1 0 0
keywords ALPHA_FADE
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest lequal
vertex
uniform float _Step;
uniform vec4 _LeftBottomV3;
uniform vec4 _RightTopV3;
out vec2 v_uv;
void main() {
  v_uv = a_TexCoord0.xy;
  vec2 center = (_LeftBottomV3.xy + _RightTopV3.xy) * 0.5;
  float radius = max(length(_RightTopV3.xy - center), 1e-5);
  vec2 d = a_Position.xy - center;
  float a = (1.0 - _Step) * 6.2831853 * (1.0 - min(length(d) / radius, 1.0));
  vec2 r = vec2(d.x * cos(a) - d.y * sin(a), d.x * sin(a) + d.y * cos(a)) * _Step;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(center + r, a_Position.z, 1.0));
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
void main() {
  o_color = Finish(texture(_MainTex, v_uv));
}
end
