-- The town's mail list (a few hundred lines on a handful of recycled items) and the hero cards.
local Sound = require("Lua.Game.Home.Sound")

local Lists = {lines = 300}

function Lists.Open(Child)
  local list = Child("List"):GetComponent("InfiniteScroll")
  local scrolled = false
  list:Init(0, Lists.lines, function(item, line)
    local label = item.transform:Find("Label").gameObject
    GantryWrap.SetTextContent(label, string.format("邮件 %d  Mail no. %d", line + 1, line + 1), 20)
    -- The first lines fill the items; a later one came round by scrolling.
    if line >= 12 and not scrolled then
      scrolled = true
      Logger.LogInfo("Stage: home list scrolled")
    end
  end)
  Logger.LogInfo(string.format("Home: the list shows %d lines", Lists.lines))

  for i = 0, 3 do
    GantryWrap.SetButtonClickHandle(Child("Carousel/Card" .. i), function()
      Sound.Click()
      Logger.LogInfo("Stage: home card " .. i .. " chosen")
    end)
  end
end

return Lists
