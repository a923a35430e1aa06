-- The battle screen alone: the boot opens its scene and the screen, and reports what the
-- screen made at set frames ("probe ..." lines) for the test to check.
GameApp = {frames = 0}
GameScene = {OnEvent = function(scene, what) end}

local function Probe(label)
  local function Has(path, component)
    local go = Engine.GameObject.Find(path)
    if go == nil then return path .. "=missing" end
    if component ~= nil and go:GetComponent(component) == nil then return path .. "=no " .. component end
    return path .. "=ok"
  end
  local parts = {
    Has("Stage/Left/LeftUnit", "Animator"), Has("Stage/Left/LeftUnit", "PlayableDirector"),
    Has("Stage/Right/RightUnit", "Animator"), Has("Stage/Right/RightUnit/Step/Body/Torso", "MaterialFlashColor"),
    Has("HeroRoot/Hero", "Animator"), Has("Canvas/BattleDialog", "Pelkar.Fx.UIBoxBlur"),
  }
  local root = Engine.GameObject.Find("HeroRoot")
  parts[#parts + 1] = string.format("heroYaw=%.0f", root.transform.localEulerAngles.y)
  for channel = 1, 2 do
    local source = Engine.GameObject.Find("AppGlobalMgr/gameSoundEffect" .. channel):GetComponent("AudioSource")
    parts[#parts + 1] = "sound" .. channel .. "=" .. (source.clip and source.clip.name or "none")
  end
  Logger.LogInfo("probe " .. label .. " " .. table.concat(parts, " "))
end

local probes = {[60] = "open", [135] = "dialog", [200] = "dissolved"}

function GameApp.Start()
  LuaHelper.LoadScene("SceneBattle", function()
    require("Lua.Game.BattleScreen").Open()
  end)
end

function GameApp.Update()
  GameApp.frames = GameApp.frames + 1
  if probes[GameApp.frames] then Probe(probes[GameApp.frames]) end
end

function GameApp.OnApplicationPause(paused) end
function GameApp.OnApplicationQuit() end
