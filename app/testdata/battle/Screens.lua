-- The screens' front door, as much of it as the battle screen alone needs.
local Screens = {}

function Screens.Finish()
  Logger.LogInfo("Stage: finished")
  Engine.Application.Quit()
end

return Screens
