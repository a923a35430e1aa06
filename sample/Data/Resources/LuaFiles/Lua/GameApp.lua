-- The game's entry points, called by the host: Start once the assets are ready, Update every
-- frame with the server-corrected time, pause and quit.
local Session = require("Lua.Session")
local Screens = require("Lua.Game.Screens")

local GameApp = {frames = 0}

-- The game server's messages: head and body as byte strings with their lengths.
function NetHandleMsg(head, headLength, body, bodyLength)
  Session.OnMessage(head, body)
end

function GameApp.Start()
  Logger.LogInfo(string.format("%s started on %s, data in %s", Definition.AppName,
                               tostring(Engine.Application.platform), Engine.Application.dataPath))
  Session.Start()
end

function GameApp.Update(now)
  GameApp.frames = GameApp.frames + 1
  if GameApp.frames % Definition.UpdateLogEvery == 0 then
    Logger.LogInfo(string.format("GameApp.Update: frame %d, server time %.3f", GameApp.frames, now))
  end
  Session.Update()
  Screens.Update()
end

function GameApp.OnApplicationPause(paused)
  Logger.LogInfo("GameApp.OnApplicationPause " .. tostring(paused))
end

function GameApp.OnApplicationQuit()
  Logger.LogInfo(string.format("GameApp.OnApplicationQuit after %d updates", GameApp.frames))
end

return GameApp
