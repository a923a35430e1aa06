-- The home texts: the greeting typed out letter by letter, and the notice link with its panel.
local Sound = require("Lua.Game.Home.Sound")

local Texts = {}

local NOTICE = "今晚八点开启攻城战，请各位指挥官做好准备。\nThe siege opens at eight tonight: get your armies ready."

function Texts.Open(Child)
  local typer = Child("Typer")
  GantryWrap.SetTextContent(typer, "欢迎回来，指挥官！Welcome back, commander!", 22)
  LuaHelper.SetTypeWriterEffectOnFinish(typer, function()
    Logger.LogInfo("Stage: home greeting typed")
  end)
  LuaHelper.ResetTypeWriterEffect(typer)

  local panel = Child("LinkPanel")
  local linkObject = Child("Panel/Link")
  local link = linkObject:GetComponent("HrefTextControl")
  link:SetOnClickHandle(function(kind, id)
    if kind ~= "notice" or tonumber(id) ~= 1 or panel.activeSelf then return end
    Sound.Click()
    GantryWrap.SetTextContent(panel.transform:Find("Body").gameObject, NOTICE, 22)
    panel:SetActive(true)
    Logger.LogInfo("Stage: home notice opened")
  end)
  link:SetHrefText("查看<href=notice:1>公告 Notice</href>")
  -- A tap on the text is a click on its link.
  GantryWrap.SetEventTrigger(linkObject, 4, function() link:OnPointerClick(Vector2.New(0, 0)) end)
  GantryWrap.SetButtonClickHandle(panel.transform:Find("BtnClose").gameObject, function()
    Sound.Click()
    panel:SetActive(false)
    Logger.LogInfo("Stage: home notice closed")
  end)
end

return Texts
