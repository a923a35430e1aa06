-- The war-flag grid: stage 1's layout, with the row nearest the frontier under fog until a
-- scout comes near.
local Flags = {}

local STAGE = 1
local FOG_ROW, FIRST, LAST = 17, 0, 26

-- A point id names cell (id % 100, id // 100).
local function PointId(x, y) return y * 100 + x end

local SIGHT = 3

-- Raises the flags on go's WarflagDataContainer; the number of fogged cells.
function Flags.Raise(go)
  local wf = go:GetComponent("WarflagDataContainer")
  Flags.container = wf
  wf:CreateMap(STAGE)
  local fogged = 0
  for x = FIRST, LAST do
    wf:SetOneTileFog(PointId(x, FOG_ROW))
    fogged = fogged + 1
  end
  return fogged
end

-- Lifts the fog within SIGHT cells of world x; the number of cells cleared.
function Flags.Scout(x)
  local lifted = 0
  for cx = math.max(FIRST, math.floor(x) - SIGHT), math.min(LAST, math.floor(x) + SIGHT) do
    Flags.container:DeletaTileFog(PointId(cx, FOG_ROW))
    lifted = lifted + 1
  end
  return lifted
end

return Flags
