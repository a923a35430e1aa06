-- The world screen: the map template from the "world/map" bundle planted and dressed by the
-- World modules, the camera on the scout, and the way into battle.
local Ground = require("Lua.Game.World.Ground")
local Flags = require("Lua.Game.World.Flags")
local Armies = require("Lua.Game.World.Armies")
local Weather = require("Lua.Game.World.Weather")

local WorldScreen = {}

local FOLLOWED = "Scout"
-- Sound effect channels (the persistent root's "gameSoundEffect1".."4").
local HORN_CHANNEL, DRUM_CHANNEL = 1, 2
local STATUS_SIZE = 24

local function Find(path) return Engine.GameObject.Find(path) end

local function Status(text) GantryWrap.SetTextContent(Find("Canvas/World/Status"), text, STATUS_SIZE) end

local function OnArrived(name)
  Logger.LogInfo("Stage: world " .. string.lower(name) .. " arrived")
  if name ~= FOLLOWED or WorldScreen.map == nil then return end
  local scout = WorldScreen.map.transform:Find("Armies/" .. FOLLOWED)
  Logger.LogInfo(string.format("Stage: world fog lifted (%d cells)", Flags.Scout(scout.position.x)))
  Status("斥候已到达 The scout has arrived")
end

local function OnMapLoaded(map)
  if map == nil then
    Logger.LogError("WorldScreen: the world map template did not load")
    return
  end
  WorldScreen.map = map
  local t = map.transform
  local chunks, cells = Ground.Plant(t:Find("Ground").gameObject)
  Logger.LogInfo(string.format("Stage: world tiles planted (%d chunks, %d cells)", chunks, cells))
  local fogged = Flags.Raise(t:Find("Flags").gameObject)
  Logger.LogInfo(string.format("Stage: world flags raised (%d under fog)", fogged))
  local rain = Weather.Start(map)
  Logger.LogInfo(string.format("Stage: world rain falling (%d chunks)", rain))
  local armies = t:Find("Armies").gameObject
  local marching = Armies.Start(armies, t:Find("Routes").gameObject, OnArrived)
  GameSound.PlaySoundEffect("world_drum.wav", DRUM_CHANNEL, false)
  Logger.LogInfo(string.format("Stage: world armies marching (%d)", marching))
  LuaHelper.SetCM2DFollowTarget(Find("WorldVCam"), armies.transform:Find(FOLLOWED).gameObject)
  Logger.LogInfo("Stage: world camera following " .. FOLLOWED)
  Status(string.format("行军中 %d 支部队 Marching armies: %d", marching, marching))
  Logger.LogInfo("Stage: world opened")
end

function WorldScreen.Open()
  GantryWrap.SetButtonClickHandle(Find("Canvas/World/BtnBattle"), function()
    Logger.LogInfo("WorldScreen: to battle")
    GameSound.PlaySoundEffect("world_horn.wav", HORN_CHANNEL, false)
    require("Lua.Game.Screens").Go("Battle")
  end)
  LuaHelper.LoadPrefab("WorldMap", Find("WorldRoot"), OnMapLoaded)
end

function WorldScreen.Close()
  WorldScreen.map = nil
end

return WorldScreen
