-- The world's ground: a 3 x 3 map of 9 x 9 chunks, each chunk planted from one of a few
-- patterns (rows from the bottom; g grass, f field, r road, k rock).
local Ground = {}

local TILES = {g = "world_grass", f = "world_field", r = "world_road", k = "world_rock"}
local CHUNK = 9

local PATTERNS = {
  meadow = {"ggggggggg", "ggffggggg", "ggffgggfg", "gggggggfg", "ggggggggg",
            "gfgggffgg", "gfgggffgg", "ggggggggg", "ggggggggg"},
  rocky  = {"ggggggggg", "gkkgggggg", "gkkggggkg", "ggggggkkg", "ggggggggg",
            "ggkgggggg", "ggggggfgg", "gggkggggg", "ggggggggg"},
  hroad  = {"ggggggggg", "ggfgggggg", "ggggggfgg", "ggggggggg", "rrrrrrrrr",
            "ggggggggg", "gfggggggg", "ggggggfgg", "ggggggggg"},
  vroad  = {"ggggrgggg", "gfggrgggg", "ggggrggfg", "ggggrgggg", "ggggrgggg",
            "ggggrgggg", "gggfrgggg", "ggggrgggg", "ggggrgggg"},
  cross  = {"ggggrgggg", "ggggrgfgg", "ggggrgggg", "ggggrgggg", "rrrrrrrrr",
            "ggggrgggg", "ggggrgggg", "gfggrgggg", "ggggrgggg"},
}

-- Chunk rows from the bottom of the map.
local LAYOUT = {
  {"rocky", "vroad", "meadow"},
  {"hroad", "cross", "hroad"},
  {"meadow", "vroad", "rocky"},
}

-- Clears one chunk and writes its pattern; the number of cells written.
local function PlantChunk(tm, cx, cy, pattern)
  local x0, y0 = cx * CHUNK, cy * CHUNK
  tm:ClearTileChunk(x0, y0)
  local cells = 0
  for ly = 1, CHUNK do
    local row = pattern[ly]
    for lx = 1, CHUNK do
      tm:SetTile(x0 + lx - 1, y0 + ly - 1, TILES[string.sub(row, lx, lx)])
      cells = cells + 1
    end
  end
  return cells
end

-- Plants the whole map on the TilemapManager of go; the number of chunks and cells.
function Ground.Plant(go)
  local tm = go:GetComponent("TilemapManager")
  tm:Init()
  local chunks, cells = 0, 0
  for cy, row in ipairs(LAYOUT) do
    for cx, name in ipairs(row) do
      cells = cells + PlantChunk(tm, cx - 1, cy - 1, PATTERNS[name])
      chunks = chunks + 1
    end
  end
  return chunks, cells
end

return Ground
