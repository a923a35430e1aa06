// Pieces moved by the per-piece table (_TRSTex, piece number in the second UV set) through _ScaleMatrix and _TransMatrix.
shader UITransition/SmashEx
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Step float 1
property _AlphaStep float 1
property _HalfScreen vector 0 0 0 0
property _TRSTex texture black
property _ScaleMatrix matrix
property _TransMatrix matrix
keywords ALPHA_FADE
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest lequal
vertex
uniform sampler2D _TRSTex;
uniform float _Step;
uniform mat4 _ScaleMatrix;
uniform mat4 _TransMatrix;
out vec2 v_uv;
void main() {
  v_uv = a_TexCoord0.xy;
  int piece = int(a_TexCoord1.x + 0.5);
  vec4 trs = texelFetch(_TRSTex, ivec2(piece % 256, (piece / 256) % 256), 0);
  float t = 1.0 - _Step;
  vec4 local = _ScaleMatrix * vec4(a_Position, 1.0);
  local.xyz += trs.xyz * t;
  vec4 world = _TransMatrix * local;
  gl_Position = _MatrixVP * (_ObjectToWorld * world);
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
