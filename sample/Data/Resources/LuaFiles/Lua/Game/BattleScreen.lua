-- The battle screen: two units face each other, a skill button plays the caster's timeline
-- (flash, shake and stone on the foe), a dialog over a blurred backdrop, a hero to turn.
local Units = require("Lua.Game.Battle.Units")
local Skill = require("Lua.Game.Battle.Skill")
local HeroView = require("Lua.Game.Battle.HeroView")

local BattleScreen = {}

local function Find(path)
  return Engine.GameObject.Find(path)
end

local function Click(path, fn)
  GantryWrap.SetButtonClickHandle(Find(path), function()
    GameSound.PlaySoundEffect("battle_click.wav", 1, false)
    fn()
  end)
end

function BattleScreen.Open()
  LuaHelper.SetImageComponent(Find("Canvas/Battle/BtnSkill"), "battle_skill.png", false)
  LuaHelper.SetImageComponent(Find("Canvas/Battle/BtnLeave"), "battle_leave.png", false)
  Click("Canvas/Battle/BtnLeave", function()
    Logger.LogInfo("Stage: battle left")
    require("Lua.Game.Screens").Finish()
  end)
  Units.Spawn(function(caster, target)
    Skill.Bind(caster, target, Find("Canvas/Battle/Status"), Find("Canvas"))
    Click("Canvas/Battle/BtnSkill", Skill.Cast)
    Logger.LogInfo("Stage: battle units ready")
  end)
  HeroView.Open(Find("Canvas/Battle/HeroView"), Find("HeroRoot"))
  Logger.LogInfo("Stage: battle opened")
end

function BattleScreen.Close()
  Skill.Unbind()
end

return BattleScreen
