-- Marching armies on the outskirts, stepped by the march helper, their sprites and the route
-- strips drawn ahead of them (on a world-space canvas of a hundred units a world unit).
local Armies = {}

local CityOutHelper = Binding.GetType("CityOutHelper")

-- name, sprite, from, to, seconds per step, seconds in all.
local MARCHES = {
  {"Scout", "world_scout.png", Vector3.New(4.5, 13.5, -0.5), Vector3.New(16.5, 13.5, -0.5), 0.5, 6},
  {"Foe", "world_army_red.png", Vector3.New(24.5, 16.5, -0.5), Vector3.New(2.5, 16.5, -0.5), 0.5, 11},
}

local ROUTE_SCALE, ROUTE_UNIT, ROUTE_GROWTH, ROUTE_SCROLL = 100, 50, 0.1, 0.05

local function OnRouteCanvas(v) return Vector3.New(v.x * ROUTE_SCALE, v.y * ROUTE_SCALE, 0) end

-- Starts every march below root (the "Armies" object) with its route below routes;
-- onArrived(name) once each arrives.
function Armies.Start(root, routes, onArrived)
  for _, m in ipairs(MARCHES) do
    local name = m[1]
    local go = root.transform:Find(name).gameObject
    LuaHelper.SetSpriteRendererComponent(go, m[2], 1, 1, 1)
    CityOutHelper.SetMarchPath(routes.transform:Find(name .. "Route").gameObject, OnRouteCanvas(m[3]),
                               OnRouteCanvas(m[4]), ROUTE_UNIT, ROUTE_GROWTH, ROUTE_SCROLL, false)
    CityOutHelper.SetMarchArmy(go, m[3], m[4], 0, m[5], m[6], function() onArrived(name) end)
  end
  return #MARCHES
end

return Armies
