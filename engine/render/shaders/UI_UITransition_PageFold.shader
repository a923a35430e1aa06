// A strip of chips folding shut: every other chip turns away by _Step. (on an overlay canvas: no depth test)
shader UI/UITransition/PageFold
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Step float 1
property _AlphaStep float 1
property _HalfScreen vector 0 0 0 0
property _ChipSize vector 1 1 0 0
keywords ALPHA_FADE
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest always
vertex
uniform float _Step;
uniform vec4 _ChipSize;
out vec2 v_uv;
out float v_shade;
void main() {
  v_uv = a_TexCoord0.xy;
  float side = a_TexCoord1.x;   // 0 or 1 across the chip
  float angle = (1.0 - _Step) * 1.5707963;
  vec3 p = a_Position;
  p.x -= side * _ChipSize.x * (1.0 - cos(angle));
  p.z -= side * _ChipSize.x * sin(angle);
  v_shade = mix(1.0, cos(angle), side);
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
