-- The home panel's controls: the long-press button, the sound toggle, the volume slider and
-- the chat field.
local Sound = require("Lua.Game.Home.Sound")

local Controls = {}

function Controls.Open(root, Child)
  local note = Child("Panel/Note")
  local pressed = false
  GantryWrap.SetButtonLongPressHandle(Child("Panel/BtnHold"), function()
    if pressed then return end
    pressed = true
    Sound.Click()
    GantryWrap.SetTextContent(note, "已领取每日奖励 Daily reward claimed", 18)
    Logger.LogInfo("Stage: home long press")
  end, function()
    Sound.Click()
    GantryWrap.SetTextContent(note, "请长按 Press and hold", 18)
    Logger.LogInfo("Home: a tap on the hold button")
  end)

  local toggleLabel = Child("Panel/ToggleLabel")
  GantryWrap.SetToggleOnValueChanged(Child("Panel/Toggle"), function(on)
    Sound.on = on
    GantryWrap.SetTextContent(toggleLabel, on and "音效 Sound: 开 on" or "音效 Sound: 关 off", 20)
    Logger.LogInfo("Stage: home sound " .. (on and "on" or "off"))
  end)

  local slider = Child("Panel/Slider")
  local fill = Child("Panel/Slider/Fill")
  local sliderLabel = Child("Panel/SliderLabel")
  local reported = false
  GantryWrap.SetSliderOnValueChanged(slider, function(value)
    local percent = math.floor(value * 100 + 0.5)
    GantryWrap.SetImageFillAmount(fill, value)
    GantryWrap.SetTextContent(sliderLabel, string.format("音量 Volume %d%%", percent), 20)
    if not reported and percent >= 90 then
      reported = true
      Logger.LogInfo("Stage: home volume up")
    end
  end)

  local field = Child("Chat/Field")
  local sent = Child("Chat/Sent")
  GantryWrap.SetInputFieldOnEditCB(field, function(text)
    if text == "" then return end
    Sound.Click()
    GantryWrap.SetTextContent(sent, text, 20)
    Logger.LogInfo("Stage: home chat sent: " .. text)
  end)
end

return Controls
