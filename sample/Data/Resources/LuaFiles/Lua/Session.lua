-- The game session of the installed package: this version has no server session yet (the
-- sample patch brings one).
local Session = {}

function Session.Start()
  Logger.LogInfo("Session: packaged scripts, version 100, no game-server session")
end

function Session.Update() end

function Session.OnMessage(head, body) end

return Session
