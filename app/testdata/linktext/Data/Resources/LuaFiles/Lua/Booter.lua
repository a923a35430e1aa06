-- Shows two links, reports a click on one, and moves the object the marker follows.
GameApp = {}

local find = Engine.GameObject.Find
local frame = 0

function GameApp.Start()
  local chat = find('Canvas/Stage/Chat'):GetComponent('HrefTextControl')
  chat:SetOnClickHandle(function(t, a, b) Logger.LogInfo('link ' .. t .. ' ' .. a .. ' ' .. b) end)
  chat:SetHrefText('<href=item:1001>Sword</href> and <href=item:1002>Shield</href>')
  hero = find('Hero')
  local marker = find('Canvas/Marker'):GetComponent('UIFollow3DTarget')
  marker:SetFollowInfo(find('WorldCamera'):GetComponent('Camera'), find('Canvas'):GetComponent('RectTransform'), hero)
  panel = find('Canvas/Panel'):GetComponent('RectTransform')
end

function GameApp.Update()
  frame = frame + 1
  hero.transform.position = Vector3(-3 + 0.1 * frame, 0, 0)
  if frame == 2 then
    Logger.LogInfo(string.format('panel %.1f %.1f', panel.rect.width, panel.rect.height))
  end
end

function GameApp.OnApplicationPause(paused) end
function GameApp.OnApplicationQuit() end
