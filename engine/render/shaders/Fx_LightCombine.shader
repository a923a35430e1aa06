// The screen image (_BaseTexture) lit by a low-resolution light image (_AddTexture): their product.
shader Fx/LightCombine
tags RenderType=Opaque Queue=Geometry
lod 100
property _BaseTexture texture black
property _AddTexture texture white
pass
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
uniform sampler2D _BaseTexture;
uniform sampler2D _AddTexture;
void main() {
  vec4 c = texture(_BaseTexture, v_uv);
  o_color = vec4(c.rgb * texture(_AddTexture, v_uv).rgb, c.a);
}
end
