-- The game session of patch 101: logs in to the game server, trades a few pings and, once the
-- server has closed the session, opens the home screen. Without a game server the game is
-- played offline.
require("Lua.System.SystemSetting")
local Screens = require("Lua.Game.Screens")

local Session = {pings = 0, wanted = 3, leaving = false, done = false}

local function OpenGame(text)
  if Session.done then return end
  Session.done = true
  Logger.LogInfo(text)
  Screens.Go("Home")
end

local function Ping()
  Session.pings = Session.pings + 1
  NetworkdHelper.SendNetData("ping", tostring(Session.pings))
end

function Session.Start()
  Logger.LogInfo("Session: patched scripts, version 101")
  local host, port = SYS_GAMESVR_HOST, tonumber(SYS_GAMESVR_PORT)
  Logger.LogInfo(string.format("Session: logging in to %s:%d", host, port))
  NetworkdHelper.StartLogin(host, port, function(ok)
    if not ok then
      Logger.LogWarning("Session: cannot reach the game server")
      OpenGame("Session: playing offline; opening the home screen")
      return
    end
    NetworkdHelper.SendNetData("login", "sample-player")
  end)
end

function Session.OnMessage(head, body)
  if head == "welcome" then
    Logger.LogInfo("Session: logged in, the server says '" .. body .. "'")
    Ping()
  elseif head == "pong" then
    Logger.LogInfo("Session: pong " .. body)
    if Session.pings < Session.wanted then
      Ping()
    else
      Session.leaving = true
      NetworkdHelper.SendNetData("bye", "")
    end
  else
    Logger.LogError("Session: unexpected message " .. head .. " " .. body)
  end
end

function Session.Update()
  if Session.leaving and not NetworkdHelper.IsConnected() then
    OpenGame(string.format("Session: the server closed the session after %d pings; opening the home screen",
                           Session.pings))
  end
end

return Session
