-- The game's screens: one scene each ("Scene" .. name) with a module "Lua.Game.<name>Screen"
-- that fills it. Go closes the current screen, loads the next scene and opens its module.
local Screens = {current = nil, currentName = nil, loading = nil}

function Screens.Go(name)
  if Screens.loading then
    Logger.LogWarning("Screens: " .. name .. " asked for while " .. Screens.loading .. " is loading")
    return
  end
  local previous = Screens.current
  Screens.current, Screens.currentName = nil, nil
  if previous and previous.Close then previous.Close() end
  Screens.loading = name
  Logger.LogInfo("Screens: loading Scene" .. name)
  LuaHelper.LoadScene("Scene" .. name, function()
    Screens.loading = nil
    -- A scene that did not load has logged why; its screen is not opened over the old one.
    if GantryWrap.GetCurSceneName() ~= "Scene" .. name then return end
    local screen = require("Lua.Game." .. name .. "Screen")
    Screens.current, Screens.currentName = screen, name
    screen.Open()
  end)
end

-- The end of the game's path: the last line, then the normal way out.
function Screens.Finish()
  Logger.LogInfo("Stage: finished")
  Engine.Application.Quit()
end

-- Every frame from GameApp.Update: the running screen transition, then the screen's own step.
function Screens.Update()
  LuaHelper.TransitionUpdate()
  local screen = Screens.current
  if screen and screen.Update then screen.Update() end
end

return Screens
