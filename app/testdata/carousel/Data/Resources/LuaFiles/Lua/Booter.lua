-- The carousel scene needs no scripts of its own.
GameApp = {}

function GameApp.Start() end
function GameApp.Update() end
function GameApp.OnApplicationPause(paused) end
function GameApp.OnApplicationQuit() end
