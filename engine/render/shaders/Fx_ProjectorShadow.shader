// A projector's shadow: _ShadowTex mapped through _ProjectorMatrix, multiplied onto the
// receivers; outside the projector's box nothing changes.
shader Fx/ProjectorShadow
tags RenderType=Transparent Queue=Transparent
lod 100
property _ShadowTex texture white
property _Color color 1 1 1 1
pass
blend DstColor Zero
zwrite off
ztest lequal
vertex
uniform mat4 _ProjectorMatrix;
out vec4 v_proj;
void main() {
  vec4 world = _ObjectToWorld * vec4(a_Position, 1.0);
  v_proj = _ProjectorMatrix * world;
  gl_Position = _MatrixVP * world;
}
fragment
in vec4 v_proj;
out vec4 o_color;
uniform sampler2D _ShadowTex;
uniform vec4 _Color;
void main() {
  vec3 p = v_proj.xyz / v_proj.w;
  if (abs(p.x) > 1.0 || abs(p.y) > 1.0 || abs(p.z) > 1.0) { o_color = vec4(1.0); return; }
  vec4 s = texture(_ShadowTex, p.xy * 0.5 + 0.5) * _Color;
  o_color = vec4(mix(vec3(1.0), s.rgb, s.a), 1.0);
}
end
