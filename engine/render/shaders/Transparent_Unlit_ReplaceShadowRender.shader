// Drawn in place of transparent renderers by a shadow camera: their shape in the shadow colour.
shader Transparent/Unlit/ReplaceShadowRender
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _ShadowColor color 0 0 0 1
pass
blend SrcAlpha OneMinusSrcAlpha
zwrite off
cull off
vertex
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_TexCoord0.xy * _MainTex_ST.xy + _MainTex_ST.zw;
  v_color = a_Color;
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
}
fragment
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D _MainTex;
uniform vec4 _ShadowColor;
void main() {
  float a = texture(_MainTex, v_uv).a * v_color.a;
  o_color = vec4(_ShadowColor.rgb, _ShadowColor.a * a);
}
end
