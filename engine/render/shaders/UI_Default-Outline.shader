// Text with an outline: the glyph's alpha spread by _OutlineWidth texels inside its texture
// rectangle (lower left in the second texture coordinate, upper right in the third).
shader UI/Default-Outline
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _OutlineColor color 0 0 0 1
property _OutlineWidth float 1
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest always
vertex
out vec2 v_uv;
out vec4 v_color;
out vec4 v_rect;
void main() {
  v_uv = a_TexCoord0.xy;
  v_color = a_Color;
  v_rect = vec4(a_TexCoord1.xy, a_TexCoord2.xy);
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_uv;
in vec4 v_color;
in vec4 v_rect;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform vec4 _Color;
uniform vec4 _OutlineColor;
uniform float _OutlineWidth;
float GlyphAlpha(vec2 uv) {
  vec2 lo = min(v_rect.xy, v_rect.zw), hi = max(v_rect.xy, v_rect.zw);
  if (hi.x > lo.x && (uv.x < lo.x || uv.y < lo.y || uv.x > hi.x || uv.y > hi.y)) return 0.0;
  return texture(_MainTex, uv).a;
}
void main() {
  vec4 base = texture(_MainTex, v_uv) * v_color * _Color;
  vec2 d = _MainTex_TexelSize.xy * _OutlineWidth;
  float spread = 0.0;
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * 0.7853982;
    spread = max(spread, GlyphAlpha(v_uv + vec2(cos(a), sin(a)) * d));
  }
  vec4 outline = vec4(_OutlineColor.rgb, _OutlineColor.a * spread * v_color.a);
  o_color = mix(outline, base, base.a);
}
end
