-- The war-flag grid: stage 1's layout, with the row nearest the frontier under fog.
local Flags = {}

local STAGE = 1
local FOG_ROW, FIRST, LAST = 17, 0, 26

-- A point id names cell (id % 100, id // 100).
local function PointId(x, y) return y * 100 + x end

-- Raises the flags on go's WarflagDataContainer; the number of fogged cells.
function Flags.Raise(go)
  local wf = go:GetComponent("WarflagDataContainer")
  wf:CreateMap(STAGE)
  local fogged = 0
  for x = FIRST, LAST do
    wf:SetOneTileFog(PointId(x, FOG_ROW))
    fogged = fogged + 1
  end
  return fogged
end

return Flags
