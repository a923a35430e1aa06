// Dissolving by the noise texture: texels whose noise is above _Step go, with a glowing edge. (on an overlay canvas: no depth test)
shader UI/UITransition/Dissolve
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Step float 1
property _AlphaStep float 1
property _HalfScreen vector 0 0 0 0
property _DissolveTex texture grey
property _DissolveEdgeColor color 1 0.9215686 0.01568628 1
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
uniform sampler2D _DissolveTex;
uniform vec4 _DissolveEdgeColor;
void main() {
  float n = texture(_DissolveTex, v_uv).r;
  if (n > _Step) discard;
  vec4 c = texture(_MainTex, v_uv);
  float edge = 1.0 - smoothstep(0.0, 0.05, _Step - n);
  o_color = Finish(mix(c, vec4(_DissolveEdgeColor.rgb, c.a), edge * step(0.001, _Step) * step(_Step, 0.999)));
}
end
