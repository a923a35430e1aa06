// Lit by the custom shadow map: darker by _gShadowStrength where _gShadowMapTexture (depth in
// red, through _gWorldToShadow) holds something nearer than this surface by _gShadowBias.
shader World/CustomShadow
tags RenderType=Opaque Queue=Geometry
lod 100
property _Color color 1 1 1 1
pass
blend off
zwrite on
vertex
uniform mat4 _gWorldToShadow;
out vec4 v_shadow;
void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  v_shadow = _gWorldToShadow * world;
  gl_Position = _MatrixVP * world;
}
fragment
in vec4 v_shadow;
out vec4 o_color;
uniform sampler2D _gShadowMapTexture;
uniform float _gShadowBias;
uniform float _gShadowStrength;
uniform vec4 _Color;
void main() {
  vec3 s = v_shadow.xyz / v_shadow.w * 0.5 + 0.5;
  float lit = 1.0;
  if (s.x >= 0.0 && s.x <= 1.0 && s.y >= 0.0 && s.y <= 1.0 && texture(_gShadowMapTexture, s.xy).r + _gShadowBias < s.z)
    lit = 1.0 - _gShadowStrength;
  o_color = vec4(_Color.rgb * lit, _Color.a);
}
end
