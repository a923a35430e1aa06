// The script half of the engine value types: the members of Vector2/3/4, Quaternion, Color
// and Rect, written in Lua so that LuaJIT compiles them into the scripts' own loops (a call
// into the host per operation would cost more than the arithmetic). include ValueTypes.h
// instead; ValueTypes::Register runs this chunk on the six class tables.
//
// Values are plain tables {x=, y=, z=} whose metatable is the class table: fields are raw,
// so reading and writing them never leaves the JIT's compiled code, and every operation
// makes a new value, as the engine's value types copy. Arithmetic is Lua's (doubles); the
// host reads values back as 32-bit floats, so results agree with engine/math's to that
// rounding. Properties (magnitude, normalized, eulerAngles, center, ...) are computed on
// read; constants (Vector3.zero, Color.red, Quaternion.identity) are fresh values each read.
#pragma once

namespace engine::lua::detail {

// Fills in the six class tables it receives as arguments. For each vector type, expand writes the
// template out over the fields, turning "$S{a.@ * b.@}" for x and y into "a.x * b.x + a.y * b.y",
// and vector loads the result as its own chunk. The vectors come first because eulerAngles and
// rotating a vector build their results with newVector3. class then installs the lookup:
// Vector3.New(3, 4, 0).magnitude finds no such field or class member, so the getter runs and gives
// sqrt(25) = 5. A raw field of the same name would hide the getter.
inline constexpr char kValueTypesScript[] = R"lua(
local Vector2, Vector3, Vector4, Quaternion, Color, Rect = ...
local sqrt, acos, sin, cos, atan2, abs, fmod = math.sqrt, math.acos, math.sin, math.cos, math.atan2, math.abs, math.fmod
local min, max, huge, pi = math.min, math.max, math.huge, math.pi
local type, setmetatable, getmetatable, rawget, error, format = type, setmetatable, getmetatable, rawget, error, string.format
local concat, gsub, loadstring = table.concat, string.gsub, loadstring

local deg2rad, rad2deg = pi / 180, 180 / pi
-- Mathf.Epsilon: the smallest positive float.
local kFloatEpsilon = 1.401298464324817e-45

local function clamp01(t)
  if t < 0 then return 0 elseif t > 1 then return 1 end
  return t
end

-- Members and constants: instances read a missing key first from the class table (methods,
-- including those scripts add), then from the getters; the class table reads its statics.
local function class(C, getters, statics)
  C.__index = function(t, k)
    local m = rawget(C, k)
    if m == nil then
      local g = getters[k]
      if g ~= nil then return g(t) end
    end
    return m
  end
  setmetatable(C, {
    __index = function(_, k)
      local s = statics[k]
      if s ~= nil then return s() end
    end,
    __call = function(_, ...) return C.New(...) end,
  })
end

-- The time step SmoothDamp takes when none is given: the engine's frame time.
local function frameDelta()
  local engine = rawget(_G, "Engine")
  local time = engine and engine.Time
  local dt = time and time.deltaTime
  if type(dt) ~= "number" then error("SmoothDamp: deltaTime expected", 3) end
  return dt
end

-- -- Vectors ------------------------------------------------------------------------------
-- One template for the three vector types. In it "$L{e}" is e once per field joined by
-- ", ", "$S{e}" joined by " + ", "$E{e}" joined by " " (statements); "@" in e is the field.

local kVectorTemplate = [[
local C, name, count, Vector2, Vector3, Vector4, frameDelta = ...
local sqrt, acos, min, max, huge, type, setmetatable, error = math.sqrt, math.acos, math.min, math.max, math.huge, type, setmetatable, error
local rad2deg = 180 / math.pi
-- The engine's vector epsilon; == uses its square.
local kEpsilon, kEpsilonSqr = 0.00001, 0.00001 * 0.00001
local function new($L{@}) return setmetatable({$L{@ = @}}, C) end

-- New(...) with numbers (missing ones are 0), or New(v) converting another vector.
function C.New($L{@}, extra)
  if extra ~= nil then error(name .. ".New takes at most " .. count .. " numbers", 2) end
  if type(x) == "table" then
    local v = x
    return setmetatable({$L{@ = v.@ or 0}}, C)
  end
  return setmetatable({$L{@ = @ or 0}}, C)
end
function C:Set($L{@}) $E{self.@ = @ or 0} return self end
function C.Dot(a, b) return $S{a.@ * b.@} end
function C.Magnitude(v) return sqrt($S{v.@ * v.@}) end
function C.SqrMagnitude(v) return $S{v.@ * v.@} end
-- A new unit vector (zero below the epsilon); the argument is unchanged.
function C.Normalize(v)
  local mag = sqrt($S{v.@ * v.@})
  if mag > kEpsilon then return new($L{v.@ / mag}) end
  return new($L{0})
end
-- Normalises in place.
function C:SetNormalize()
  local mag = sqrt($S{self.@ * self.@})
  if mag > kEpsilon then $E{self.@ = self.@ / mag} else $E{self.@ = 0} end
  return self
end
function C.Distance(a, b)
  local $L{d@} = $L{a.@ - b.@}
  return sqrt($S{d@ * d@})
end
function C.LerpUnclamped(a, b, t) return new($L{a.@ + (b.@ - a.@) * t}) end
function C.Lerp(a, b, t)
  if t < 0 then t = 0 elseif t > 1 then t = 1 end
  return new($L{a.@ + (b.@ - a.@) * t})
end
function C.MoveTowards(current, target, maxDistanceDelta)
  local $L{d@} = $L{target.@ - current.@}
  local sqr = $S{d@ * d@}
  if sqr == 0 or (maxDistanceDelta >= 0 and sqr <= maxDistanceDelta * maxDistanceDelta) then
    return new($L{target.@})
  end
  local k = maxDistanceDelta / sqrt(sqr)
  return new($L{current.@ + d@ * k})
end
function C.Scale(a, b) return new($L{a.@ * b.@}) end
function C.Max(a, b) return new($L{max(a.@, b.@)}) end
function C.Min(a, b) return new($L{min(a.@, b.@)}) end
-- Unsigned angle in degrees, 0..180; 0 when either is zero.
function C.Angle(from, to)
  local d = sqrt(($S{from.@ * from.@}) * ($S{to.@ * to.@}))
  if d < 1e-15 then return 0 end
  local dot = ($S{from.@ * to.@}) / d
  if dot < -1 then dot = -1 elseif dot > 1 then dot = 1 end
  return acos(dot) * rad2deg
end
function C.ClampMagnitude(v, maxLength)
  local sqr = $S{v.@ * v.@}
  if sqr > maxLength * maxLength then
    local k = maxLength / sqrt(sqr)
    return new($L{v.@ * k})
  end
  return new($L{v.@})
end
-- The part of v along onNormal; zero for a zero normal.
function C.Project(v, onNormal)
  local sqr = $S{onNormal.@ * onNormal.@}
  if sqr < 1.401298464324817e-45 then return new($L{0}) end
  local k = ($S{v.@ * onNormal.@}) / sqr
  return new($L{onNormal.@ * k})
end
function C.Reflect(direction, normal)
  local k = -2 * ($S{normal.@ * direction.@})
  return new($L{k * normal.@ + direction.@})
end
-- Critically damped approach to target; returns the new position and the velocity table,
-- which is also updated in place. maxSpeed defaults to no limit, deltaTime to the frame's.
function C.SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime)
  maxSpeed = maxSpeed or huge
  deltaTime = deltaTime or frameDelta()
  smoothTime = max(0.0001, smoothTime)
  local omega = 2 / smoothTime
  local x = omega * deltaTime
  local e = 1 / (1 + x + 0.48 * x * x + 0.235 * x * x * x)
  local $L{c@} = $L{current.@ - target.@}
  local maxChange = maxSpeed * smoothTime
  local sqr = $S{c@ * c@}
  if sqr > maxChange * maxChange then
    local k = maxChange / sqrt(sqr)
    $E{c@ = c@ * k}
  end
  local $L{t@} = $L{current.@ - c@}
  local $L{p@} = $L{(velocity.@ + omega * c@) * deltaTime}
  $E{velocity.@ = (velocity.@ - omega * p@) * e}
  local $L{o@} = $L{t@ + (c@ + p@) * e}
  -- No overshoot past the original target.
  if ($S{(target.@ - current.@) * (o@ - target.@)}) > 0 then
    $E{o@ = target.@}
    $E{velocity.@ = 0}
  end
  return new($L{o@}), velocity
end
function C:ToVector2() return setmetatable({x = self.x, y = self.y}, Vector2) end
function C:ToVector3() return setmetatable({x = self.x, y = self.y, z = self.z or 0}, Vector3) end
function C:ToVector4() return setmetatable({x = self.x, y = self.y, z = self.z or 0, w = self.w or 0}, Vector4) end

C.__add = function(a, b) return new($L{a.@ + b.@}) end
C.__sub = function(a, b) return new($L{a.@ - b.@}) end
C.__unm = function(a) return new($L{-a.@}) end
C.__mul = function(a, b)
  if type(b) == "number" then return new($L{a.@ * b}) end
  if type(a) == "number" then return new($L{b.@ * a}) end
  if name == "Vector2" then return new($L{a.@ * b.@}) end
  error("attempt to multiply " .. name .. " by " .. type(b), 2)
end
C.__div = function(a, b)
  if type(b) == "number" then return new($L{a.@ / b}) end
  if name == "Vector2" and type(a) == "table" then return new($L{a.@ / b.@}) end
  error("attempt to divide " .. name .. " by " .. type(b), 2)
end
-- Approximate, as the engine's ==: closer than the epsilon.
C.__eq = function(a, b)
  local $L{d@} = $L{a.@ - b.@}
  return $S{d@ * d@} < kEpsilonSqr
end
C.__tostring = function(v) return string.format("($L{%.1f})", $L{v.@}) end

local getters = {
  magnitude = C.Magnitude,
  sqrMagnitude = C.SqrMagnitude,
  normalized = C.Normalize,
}
return new, getters
]]

local function expand(template, fields)
  local joins = { L = ", ", S = " + ", E = " " }
  return (gsub(template, "%$([LSE])(%b{})", function(op, body)
    body = body:sub(2, -2)
    local parts = {}
    for i, f in ipairs(fields) do parts[i] = (gsub(body, "@", f)) end
    return concat(parts, joins[op])
  end))
end

local function vector(C, name, fields, constants)
  local chunk = assert(loadstring(expand(kVectorTemplate, fields), "=" .. name))
  local new, getters = chunk(C, name, #fields, Vector2, Vector3, Vector4, frameDelta)
  local statics = {}
  for key, v in pairs(constants) do
    statics[key] = function() return new(v[1], v[2], v[3], v[4]) end
  end
  class(C, getters, statics)
  return new
end

vector(Vector2, "Vector2", { "x", "y" }, {
  zero = { 0, 0 }, one = { 1, 1 }, up = { 0, 1 }, down = { 0, -1 }, left = { -1, 0 }, right = { 1, 0 },
})
local newVector3 = vector(Vector3, "Vector3", { "x", "y", "z" }, {
  zero = { 0, 0, 0 }, one = { 1, 1, 1 }, up = { 0, 1, 0 }, down = { 0, -1, 0 }, left = { -1, 0, 0 },
  right = { 1, 0, 0 }, forward = { 0, 0, 1 }, back = { 0, 0, -1 },
})
vector(Vector4, "Vector4", { "x", "y", "z", "w" }, { zero = { 0, 0, 0, 0 }, one = { 1, 1, 1, 1 } })

function Vector3.Cross(a, b)
  return newVector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x)
end

-- -- Quaternion ---------------------------------------------------------------------------
-- The engine's convention: Euler(x, y, z) turns z degrees around Z, then x around X, then
-- y around Y; q1 * q2 is q2 followed by q1.

local function newQ(x, y, z, w) return setmetatable({ x = x, y = y, z = z, w = w }, Quaternion) end
local function identityQ() return newQ(0, 0, 0, 1) end
local function dotQ(a, b) return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w end
local function mulQ(a, b)
  return newQ(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
              a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
              a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
              a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z)
end
local function normalizeQ(q)
  local mag = sqrt(dotQ(q, q))
  if mag < kFloatEpsilon then return identityQ() end
  return newQ(q.x / mag, q.y / mag, q.z / mag, q.w / mag)
end
local function unit3(v)
  local mag = sqrt(v.x * v.x + v.y * v.y + v.z * v.z)
  if mag > 0.00001 then return v.x / mag, v.y / mag, v.z / mag end
  return 0, 0, 0
end

function Quaternion.New(x, y, z, w)
  return newQ(x or 0, y or 0, z or 0, w or 1)
end
function Quaternion:Set(x, y, z, w)
  self.x, self.y, self.z, self.w = x or 0, y or 0, z or 0, w or 1
  return self
end
Quaternion.Dot = dotQ
Quaternion.Normalize = normalizeQ

function Quaternion.Euler(x, y, z)
  if type(x) == "table" then x, y, z = x.x, x.y, x.z end
  local hx, hy, hz = x * deg2rad * 0.5, y * deg2rad * 0.5, z * deg2rad * 0.5
  local qx = newQ(sin(hx), 0, 0, cos(hx))
  local qy = newQ(0, sin(hy), 0, cos(hy))
  local qz = newQ(0, 0, sin(hz), cos(hz))
  return mulQ(mulQ(qy, qx), qz)
end

function Quaternion.AngleAxis(angle, axis)
  local x, y, z = unit3(axis)
  if x == 0 and y == 0 and z == 0 then return identityQ() end
  local half = angle * deg2rad * 0.5
  local s = sin(half)
  return newQ(x * s, y * s, z * s, cos(half))
end

function Quaternion.Inverse(q)
  local sqr = dotQ(q, q)
  if sqr < kFloatEpsilon then return identityQ() end
  local inv = 1 / sqr
  return newQ(-q.x * inv, -q.y * inv, -q.z * inv, q.w * inv)
end

-- Angle in degrees between two rotations, 0..180.
function Quaternion.Angle(a, b)
  local dot = min(abs(dotQ(a, b)), 1)
  if dot > 1 - 0.000001 then return 0 end
  return acos(dot) * 2 * rad2deg
end

function Quaternion.SlerpUnclamped(a, b, t)
  local bx, by, bz, bw = b.x, b.y, b.z, b.w
  local cosTheta = dotQ(a, b)
  if cosTheta < 0 then
    bx, by, bz, bw, cosTheta = -bx, -by, -bz, -bw, -cosTheta
  end
  local wa, wb
  if cosTheta > 0.9995 then
    -- Nearly the same rotation: sin(theta) is too small to divide by.
    wa, wb = 1 - t, t
  else
    local theta = acos(cosTheta)
    local sinTheta = sin(theta)
    wa, wb = sin((1 - t) * theta) / sinTheta, sin(t * theta) / sinTheta
  end
  return normalizeQ(newQ(a.x * wa + bx * wb, a.y * wa + by * wb, a.z * wa + bz * wb, a.w * wa + bw * wb))
end
function Quaternion.Slerp(a, b, t) return Quaternion.SlerpUnclamped(a, b, clamp01(t)) end
function Quaternion.LerpUnclamped(a, b, t)
  local sign = dotQ(a, b) < 0 and -1 or 1
  local u = 1 - t
  return normalizeQ(newQ(a.x * u + b.x * sign * t, a.y * u + b.y * sign * t,
                         a.z * u + b.z * sign * t, a.w * u + b.w * sign * t))
end
function Quaternion.Lerp(a, b, t) return Quaternion.LerpUnclamped(a, b, clamp01(t)) end

function Quaternion.FromToRotation(from, to)
  local fx, fy, fz = unit3(from)
  local tx, ty, tz = unit3(to)
  if (fx == 0 and fy == 0 and fz == 0) or (tx == 0 and ty == 0 and tz == 0) then return identityQ() end
  local d = fx * tx + fy * ty + fz * tz
  if d < -1 + 1e-6 then
    -- Opposite directions: half a turn about an axis across from, preferring the world up.
    local hx, hy, hz = 0, 1, 0
    if abs(fy) >= 0.9 then hx, hy, hz = 1, 0, 0 end
    local k = hx * fx + hy * fy + hz * fz
    local ax, ay, az = unit3({ x = hx - fx * k, y = hy - fy * k, z = hz - fz * k })
    return newQ(ax, ay, az, 0)
  end
  return normalizeQ(newQ(fy * tz - fz * ty, fz * tx - fx * tz, fx * ty - fy * tx, 1 + d))
end

-- The rotation whose columns are the unit axes x, y and z.
local function fromBasis(x0, x1, x2, y0, y1, y2, z0, z1, z2)
  local m00, m10, m20 = x0, x1, x2
  local m01, m11, m21 = y0, y1, y2
  local m02, m12, m22 = z0, z1, z2
  local trace = m00 + m11 + m22
  local q
  if trace > 0 then
    local s = 0.5 / sqrt(trace + 1)
    q = newQ((m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25 / s)
  elseif m00 > m11 and m00 > m22 then
    local s = 2 * sqrt(1 + m00 - m11 - m22)
    q = newQ(0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
  elseif m11 > m22 then
    local s = 2 * sqrt(1 + m11 - m00 - m22)
    q = newQ((m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s)
  else
    local s = 2 * sqrt(1 + m22 - m00 - m11)
    q = newQ((m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s)
  end
  return normalizeQ(q)
end

function Quaternion.LookRotation(forward, up)
  local zx, zy, zz = unit3(forward)
  if zx == 0 and zy == 0 and zz == 0 then return identityQ() end
  local ux, uy, uz = 0, 1, 0
  if up ~= nil then ux, uy, uz = unit3(up) end
  local xx, xy, xz = uy * zz - uz * zy, uz * zx - ux * zz, ux * zy - uy * zx
  if xx * xx + xy * xy + xz * xz < 1e-10 then
    -- Up gives no sideways direction: turn the world forward onto forward the short way.
    return Quaternion.FromToRotation({ x = 0, y = 0, z = 1 }, { x = zx, y = zy, z = zz })
  end
  xx, xy, xz = unit3({ x = xx, y = xy, z = xz })
  local yx, yy, yz = zy * xz - zz * xy, zz * xx - zx * xz, zx * xy - zy * xx
  return fromBasis(xx, xy, xz, yx, yy, yz, zx, zy, zz)
end

-- An angle in degrees in [0, 360); a hair below a whole turn reads as 0.
local function wrapDegrees(d)
  local r = fmod(d, 360)
  if r < 0 then r = r + 360 end
  if r > 360 - 1e-4 or r < 1e-4 then r = 0 end
  return r
end

local function eulerAngles(q)
  local len = sqrt(dotQ(q, q))
  if len == 0 then return newVector3(0, 0, 0) end
  local qx, qy, qz, qw = q.x / len, q.y / len, q.z / len, q.w / len
  local m00 = 1 - 2 * (qy * qy + qz * qz)
  local m02 = 2 * (qx * qz + qw * qy)
  local m10 = 2 * (qx * qy + qw * qz)
  local m11 = 1 - 2 * (qx * qx + qz * qz)
  local m12 = 2 * (qy * qz - qw * qx)
  local m20 = 2 * (qx * qz - qw * qy)
  local m22 = 1 - 2 * (qx * qx + qy * qy)
  local cosX = sqrt(m10 * m10 + m11 * m11)
  local ax, ay, az = atan2(-m12, cosX)
  if cosX > 1e-5 then
    ay, az = atan2(m02, m22), atan2(m10, m11)
  else
    -- Straight up or down: all of the heading goes to Y.
    ay, az = atan2(-m20, m00), 0
  end
  return newVector3(wrapDegrees(ax * rad2deg), wrapDegrees(ay * rad2deg), wrapDegrees(az * rad2deg))
end

function Quaternion:SetEuler(x, y, z)
  local q = Quaternion.Euler(x, y, z)
  self.x, self.y, self.z, self.w = q.x, q.y, q.z, q.w
  return self
end

Quaternion.__mul = function(a, b)
  if getmetatable(b) == Vector3 then
    -- v + 2w(u x v) + 2u x (u x v), with u the vector part.
    local ux, uy, uz, w = a.x, a.y, a.z, a.w
    local tx, ty, tz = 2 * (uy * b.z - uz * b.y), 2 * (uz * b.x - ux * b.z), 2 * (ux * b.y - uy * b.x)
    return newVector3(b.x + w * tx + (uy * tz - uz * ty), b.y + w * ty + (uz * tx - ux * tz),
                      b.z + w * tz + (ux * ty - uy * tx))
  end
  return mulQ(a, b)
end
-- The same rotation within the engine's epsilon (q and -q compare unequal).
Quaternion.__eq = function(a, b) return dotQ(a, b) > 1 - 0.000001 end
Quaternion.__tostring = function(q) return format("(%.1f, %.1f, %.1f, %.1f)", q.x, q.y, q.z, q.w) end

class(Quaternion, { eulerAngles = eulerAngles, normalized = normalizeQ }, { identity = identityQ })

-- -- Color --------------------------------------------------------------------------------

local function newColor(r, g, b, a) return setmetatable({ r = r, g = g, b = b, a = a }, Color) end

-- New(r, g, b [, a]): alpha defaults to opaque.
function Color.New(r, g, b, a) return newColor(r or 0, g or 0, b or 0, a or 1) end
function Color:Set(r, g, b, a)
  self.r, self.g, self.b, self.a = r or 0, g or 0, b or 0, a or 1
  return self
end
function Color.LerpUnclamped(x, y, t)
  return newColor(x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t)
end
function Color.Lerp(x, y, t) return Color.LerpUnclamped(x, y, clamp01(t)) end
Color.__add = function(x, y) return newColor(x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a) end
Color.__sub = function(x, y) return newColor(x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a) end
Color.__mul = function(x, y)
  if type(y) == "number" then return newColor(x.r * y, x.g * y, x.b * y, x.a * y) end
  if type(x) == "number" then return newColor(y.r * x, y.g * x, y.b * x, y.a * x) end
  return newColor(x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a)
end
Color.__div = function(x, d) return newColor(x.r / d, x.g / d, x.b / d, x.a / d) end
Color.__eq = function(x, y)
  local dr, dg, db, da = x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a
  return dr * dr + dg * dg + db * db + da * da < 0.00001 * 0.00001
end
Color.__tostring = function(c) return format("RGBA(%.3f, %.3f, %.3f, %.3f)", c.r, c.g, c.b, c.a) end

local namedColors = {
  white = { 1, 1, 1, 1 }, black = { 0, 0, 0, 1 }, red = { 1, 0, 0, 1 }, green = { 0, 1, 0, 1 },
  blue = { 0, 0, 1, 1 }, clear = { 0, 0, 0, 0 }, gray = { 0.5, 0.5, 0.5, 1 }, grey = { 0.5, 0.5, 0.5, 1 },
  -- The engine's yellow is a warm one, not pure (1, 1, 0).
  yellow = { 1, 0.92156863, 0.015686275, 1 }, cyan = { 0, 1, 1, 1 }, magenta = { 1, 0, 1, 1 },
}
local colorStatics = {}
for name, c in pairs(namedColors) do
  colorStatics[name] = function() return newColor(c[1], c[2], c[3], c[4]) end
end
class(Color, {
  grayscale = function(c) return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b end,
}, colorStatics)

-- -- Rect ---------------------------------------------------------------------------------

local function newV2(x, y) return setmetatable({ x = x, y = y }, Vector2) end

function Rect.New(x, y, width, height)
  return setmetatable({ x = x or 0, y = y or 0, width = width or 0, height = height or 0 }, Rect)
end
function Rect.MinMaxRect(xMin, yMin, xMax, yMax) return Rect.New(xMin, yMin, xMax - xMin, yMax - yMin) end
function Rect:Set(x, y, width, height)
  self.x, self.y, self.width, self.height = x or 0, y or 0, width or 0, height or 0
  return self
end
-- Min edges inside, max edges outside; a point is a Vector2 or a Vector3 (z ignored). A
-- negative size contains nothing unless allowInverse reads the corners either way.
function Rect:Contains(p, allowInverse)
  local x0, y0, x1, y1 = self.x, self.y, self.x + self.width, self.y + self.height
  if allowInverse then
    if x1 < x0 then x0, x1 = x1, x0 end
    if y1 < y0 then y0, y1 = y1, y0 end
  end
  return p.x >= x0 and p.x < x1 and p.y >= y0 and p.y < y1
end
Rect.__eq = function(a, b) return a.x == b.x and a.y == b.y and a.width == b.width and a.height == b.height end
Rect.__tostring = function(r)
  return format("(x:%.2f, y:%.2f, width:%.2f, height:%.2f)", r.x, r.y, r.width, r.height)
end
class(Rect, {
  xMin = function(r) return r.x end,
  yMin = function(r) return r.y end,
  xMax = function(r) return r.x + r.width end,
  yMax = function(r) return r.y + r.height end,
  position = function(r) return newV2(r.x, r.y) end,
  size = function(r) return newV2(r.width, r.height) end,
  center = function(r) return newV2(r.x + r.width / 2, r.y + r.height / 2) end,
  min = function(r) return newV2(r.x, r.y) end,
  max = function(r) return newV2(r.x + r.width, r.y + r.height) end,
}, { zero = function() return Rect.New(0, 0, 0, 0) end })
)lua";

}  // namespace engine::lua::detail
