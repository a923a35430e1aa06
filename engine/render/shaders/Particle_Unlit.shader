// Particles: camera-facing quads, texture times particle colour, alpha blended.
shader Particle/Unlit
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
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
uniform vec4 _Color;
void main() {
  o_color = texture(_MainTex, v_uv) * v_color * _Color;
}
end
