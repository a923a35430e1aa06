-- One skill: the caster's timeline steps in and cues the hit (flash, shake, the foe recoils),
-- then the foe turns to stone and a dialog opens over a blurred backdrop; closing it
-- dissolves the foe.
local Skill = {}

local state = {}

local function Status(text)
  GantryWrap.SetTextContent(state.status, text, 0)
end

local function OpenDialog()
  LuaHelper.LoadPrefab("BattleDialog", state.canvas, function(dialog)
    dialog.name = "BattleDialog"
    state.dialog = dialog
    LuaHelper.BoxBlur(dialog)
    GantryWrap.SetButtonClickHandle(dialog.transform:Find("Panel/BtnClose").gameObject, function()
      GameSound.PlaySoundEffect("battle_click.wav", 1, false)
      Engine.Object.Destroy(dialog)
      state.dialog = nil
      LuaHelper.ReplayDissolveComp(state.target, 0, 1, 1.0)
      Status("消散 Dissolved")
      Logger.LogInfo("Stage: battle dissolve")
    end)
    Logger.LogInfo("Stage: battle dialog")
  end)
end

local cues = {
  battle_hit = function()
    BattleHelper.PlayFlashColorComponent(state.target)
    BattleHelper.ShakeCamera(0.25, 10, 0.05, 0.45)
    state.target:GetComponent("Animator"):SetTrigger("hit")
    GameSound.PlaySoundEffect("battle_hit.wav", 2, false)
    Status("命中！ Hit!")
    Logger.LogInfo("Stage: battle hit")
  end,
  battle_skill_end = function()
    BattleHelper.ShowStoneEffect(state.target)
    Status("石化 Stone")
    Logger.LogInfo("Stage: battle stone")
    OpenDialog()
  end,
}

function Skill.Bind(caster, target, status, canvas)
  state = {caster = caster, target = target, status = status, canvas = canvas}
  -- Timeline signals arrive here through the caster's bridge.
  SceneCV2 = SceneCV2 or {}
  SceneCV2.OnTimelineCallback = function(name)
    local cue = cues[name]
    if cue and state.target then cue() end
  end
end

function Skill.Cast()
  if state.caster == nil or state.dialog ~= nil then return end
  state.caster:GetComponent("Animator"):SetTrigger("attack")
  state.caster:GetComponent("PlayableDirector"):Play()
  Status("施放 Casting")
  Logger.LogInfo("Stage: battle skill")
end

function Skill.Unbind()
  state = {}
  if SceneCV2 then SceneCV2.OnTimelineCallback = nil end
end

return Skill
