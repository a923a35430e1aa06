// Draws casters into a shadow map: their depth in the red channel (0 near, 1 far).
shader Fx/ShadowCaster
tags RenderType=Opaque Queue=Geometry
lod 100
pass
blend off
zwrite on
vertex
out float v_depth;
void main() {
  gl_Position = _MatrixVP * (_ObjectToWorld * vec4(a_Position, 1.0));
  v_depth = gl_Position.z / gl_Position.w * 0.5 + 0.5;
}
fragment
in float v_depth;
out vec4 o_color;
void main() {
  o_color = vec4(v_depth, v_depth, v_depth, 1.0);
}
end
