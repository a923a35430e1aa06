-- The two units of the battle, made from their templates at their stage marks.
local Units = {}

-- Calls ready(caster, target) once both units stand on the stage.
function Units.Spawn(ready)
  local made = {}
  local function Place(template, mark)
    LuaHelper.LoadPrefab(template, Engine.GameObject.Find("Stage/" .. mark), function(go)
      go.name = mark .. "Unit"
      go.transform.localPosition = Vector3(0, 0, 0)
      go.transform.localEulerAngles = Vector3(0, 0, 0)
      made[mark] = go
      if made.Left and made.Right then ready(made.Left, made.Right) end
    end)
  end
  Place("BattleUnitRed", "Left")
  Place("BattleUnitBlue", "Right")
end

return Units
