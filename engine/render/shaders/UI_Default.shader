// The default UI material: texture times vertex colour times tint, clipped to _ClipRect
// (canvas-space xMin, yMin, xMax, yMax; the rect masks' intersection). Fragments below
// _AlphaClip are dropped: a stencil mask writes only where its picture is opaque.
shader UI/Default
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _ClipRect vector -1e30 -1e30 1e30 1e30
property _AlphaClip float 0
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
ztest always
cull off
vertex
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_pos;
void main() {
  v_pos = a_Position.xy;
  v_uv = a_TexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_Color;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_uv;
in vec4 v_color;
in vec2 v_pos;
out vec4 o_color;
uniform vec4 _ClipRect;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform float _AlphaClip;
void main() {
  if (v_pos.x < _ClipRect.x || v_pos.y < _ClipRect.y || v_pos.x >= _ClipRect.z || v_pos.y >= _ClipRect.w) discard;
  o_color = texture(_MainTex, v_uv) * v_color * _Color;
  if (o_color.a < _AlphaClip) discard;
}
end
