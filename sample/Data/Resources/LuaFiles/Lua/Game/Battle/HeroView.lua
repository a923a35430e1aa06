-- The hero shown in the UI: its own camera draws it into the view's raw image, a drag on the
-- view turns it, and it cheers now and then.
local HeroView = {}

function HeroView.Open(view, root)
  LuaHelper.LoadPrefab("BattleHero", root, function(hero)
    hero.name = "Hero"
    LuaHelper.StartModelAnimation(view)
    Logger.LogInfo("Stage: battle hero shown")
  end)
end

return HeroView
