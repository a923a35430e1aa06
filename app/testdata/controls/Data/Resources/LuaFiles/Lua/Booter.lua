-- Wires the test scene's controls to log lines that the run's test reads.
GameApp = {}

local function Find(path) return Engine.GameObject.Find(path) end

function GameApp.Start()
  local list = Find('Canvas/List'):GetComponent('InfiniteScroll')
  list:Init(0, 100, function(go, line) Logger.LogInfo('fill ' .. go.name .. ' ' .. line) end)
  local handler = Find('Canvas/List'):GetComponent('ScrollRectHandler')
  handler.BeginDragCallback = function() Logger.LogInfo('list drag begin') end
  handler.EndDragCallback = function() Logger.LogInfo('list drag end') end
  local pad = Find('Canvas/Pad')
  JoystickEventHelper.AddOnMoveStartEventCallback(pad, function() Logger.LogInfo('joystick start') end)
  JoystickEventHelper.AddOnMoveEventCallback(pad, function(d) joystick = d end)
  JoystickEventHelper.AddOnMoveEndEventCallback(pad, function()
    Logger.LogInfo(string.format('joystick end %.2f %.2f', joystick.x, joystick.y))
  end)
  field = Find('Canvas/Name'):GetComponent('InputField')
end

function GameApp.Update()
  if field.isFocused ~= focused then
    focused = field.isFocused
    Logger.LogInfo('field focused ' .. tostring(focused) .. ' ' .. field.text)
  end
end

function GameApp.OnApplicationPause(paused) end
function GameApp.OnApplicationQuit() end
