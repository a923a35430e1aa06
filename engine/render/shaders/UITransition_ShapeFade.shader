// A fade through a shape: the mask (_ShapFadeTex, read by the second UV set) opens with _Step.
shader UITransition/ShapeFade
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Step float 1
property _AlphaStep float 1
property _HalfScreen vector 0 0 0 0
property _ShapFadeTex texture white
keywords ALPHA_FADE
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest lequal
vertex
out vec2 v_uv;
out vec2 v_mask;
void main() {
  v_uv = a_TexCoord0.xy;
  v_mask = a_TexCoord1.xy;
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
in vec2 v_mask;
uniform sampler2D _ShapFadeTex;
void main() {
  vec2 m = (v_mask - 0.5) / max(_Step, 1e-4) + 0.5;
  float inside = (m.x < 0.0 || m.y < 0.0 || m.x > 1.0 || m.y > 1.0) ? 0.0 : texture(_ShapFadeTex, m).a;
  vec4 c = texture(_MainTex, v_uv);
  o_color = Finish(vec4(c.rgb, c.a * (1.0 - inside)));
}
end
