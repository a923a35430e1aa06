-- The world's surroundings: water, grass tufts, the mist at the world's edge and rain chunks
-- take their atlas sprites; the components on them (the water's scroll, the fog's thickening
-- away from the camera, the rain's fall) do the rest.
local Weather = {}

local function Dress(parent, png)
  local t = parent.transform
  for i = 0, t.childCount - 1 do
    LuaHelper.SetSpriteRendererComponent(t:GetChild(i).gameObject, png, 1, 1, 1)
  end
  return t.childCount
end

-- map is the world map's root; the number of rain chunks.
function Weather.Start(map)
  local t = map.transform
  LuaHelper.SetSpriteRendererComponent(t:Find("Water").gameObject, "world_water.png", 1, 1, 1)
  Dress(t:Find("Tufts").gameObject, "world_tuft.png")
  LuaHelper.SetSpriteRendererComponent(t:Find("Mist").gameObject, "world_mist.png", 1, 1, 1)
  return Dress(t:Find("Rain").gameObject, "world_rain.png")
end

return Weather
