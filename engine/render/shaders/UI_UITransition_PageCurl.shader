// A page curling away: each grid vertex lifted by the curl table (_ParamTex) at _Step. (on an overlay canvas: no depth test)
shader UI/UITransition/PageCurl
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Step float 1
property _AlphaStep float 1
property _HalfScreen vector 0 0 0 0
property _ParamTex texture black
property _LeftBottomV3 vector 0 0 0 0
property _RightTopV3 vector 1 1 0 0
keywords ALPHA_FADE
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest always
vertex
uniform sampler2D _ParamTex;
uniform float _Step;
uniform vec4 _LeftBottomV3;
uniform vec4 _RightTopV3;
out vec2 v_uv;
out float v_shade;
void main() {
  v_uv = a_TexCoord0.xy;
  vec2 size = max(_RightTopV3.xy - _LeftBottomV3.xy, vec2(1e-5));
  vec2 local = (a_Position.xy - _LeftBottomV3.xy) / size;
  vec4 curl = texture(_ParamTex, vec2(clamp(_Step, 0.0, 1.0), local.y));
  float lift = clamp((local.x - (1.0 - _Step)) * 2.0, 0.0, 1.0);
  vec3 p = a_Position + vec3(-lift * size.x * _Step * (0.5 + curl.x), 0.0, -lift * size.x * 0.25 * (1.0 + curl.y));
  v_shade = 1.0 - 0.5 * lift;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(p, 1.0));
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
in float v_shade;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  o_color = Finish(vec4(c.rgb * v_shade, c.a));
}
end
