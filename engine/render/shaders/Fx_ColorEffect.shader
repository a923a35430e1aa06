// Colour grading of a blit: brightness, saturation, contrast, then _GreyAmount towards grey.
shader Fx/ColorEffect
tags RenderType=Opaque Queue=Geometry
lod 100
property _MainTex texture white
property _Brightness float 1
property _Saturation float 1
property _Contrast float 1
property _GreyAmount float 0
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
uniform sampler2D _MainTex;
uniform float _Brightness;
uniform float _Saturation;
uniform float _Contrast;
uniform float _GreyAmount;
void main() {
  vec4 c = texture(_MainTex, v_uv);
  vec3 rgb = c.rgb * _Brightness;
  float grey = dot(rgb, vec3(0.299, 0.587, 0.114));
  rgb = mix(vec3(grey), rgb, _Saturation);
  rgb = mix(vec3(0.5), rgb, _Contrast);
  rgb = mix(rgb, vec3(dot(rgb, vec3(0.299, 0.587, 0.114))), _GreyAmount);
  o_color = vec4(rgb, c.a);
}
end
