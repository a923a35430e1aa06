// Pieces flying apart from _Center along their triangle centres (in the normals) as _Step falls. (on an overlay canvas: no depth test)
shader UI/UITransition/Smash
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Step float 1
property _AlphaStep float 1
property _HalfScreen vector 0 0 0 0
property _Center vector 0 0 0 0
keywords ALPHA_FADE
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest always
vertex
uniform float _Step;
uniform vec4 _Center;
out vec2 v_uv;
void main() {
  v_uv = a_TexCoord0.xy;
  float t = 1.0 - _Step;
  vec3 away = a_Normal - _Center.xyz;
  vec3 p = a_Position + away * t * 2.0 + vec3(0.0, -t * t * 4.0, 0.0);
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
void main() {
  o_color = Finish(texture(_MainTex, v_uv));
}
end
