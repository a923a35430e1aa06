// One frame of a sprite sheet of _Columns x _Rows frames, counted from the top left.
shader Sprite/Sheet
tags RenderType=Transparent Queue=Transparent
lod 100
property _MainTex texture white
property _Color color 1 1 1 1
property _Columns float 1
property _Rows float 1
property _Frame float 0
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
uniform float _Columns;
uniform float _Rows;
uniform float _Frame;
void main() {
  float cols = max(_Columns, 1.0), rows = max(_Rows, 1.0);
  float f = mod(floor(_Frame), cols * rows);
  vec2 cell = vec2(mod(f, cols), rows - 1.0 - floor(f / cols));
  o_color = texture(_MainTex, (cell + fract(v_uv)) / vec2(cols, rows)) * v_color * _Color;
}
end
