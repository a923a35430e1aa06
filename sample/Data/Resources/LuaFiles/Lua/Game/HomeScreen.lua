-- The home screen: the town's panel, its controls, the hero cards and the chat line. Its
-- template and atlas come from the "home/..." bundles.
local Sound = require("Lua.Game.Home.Sound")
local Controls = require("Lua.Game.Home.Controls")
local Lists = require("Lua.Game.Home.Lists")
local Texts = require("Lua.Game.Home.Texts")

local HomeScreen = {root = nil, lifted = false, leaving = false}

local SPRITES = {
  ["Panel"] = "home_panel.png",
  ["Panel/BtnHold"] = "home_btn_orange.png",
  ["BtnWorld"] = "home_btn_green.png",
  ["LinkPanel/BtnClose"] = "home_btn_blue.png",
  ["Carousel/Card0"] = "home_card_red.png",
  ["Carousel/Card1"] = "home_card_gold.png",
  ["Carousel/Card2"] = "home_card_teal.png",
  ["Carousel/Card3"] = "home_card_violet.png",
  ["Carousel/Card0/Icon"] = "home_panel.png",
  ["Carousel/Card1/Icon"] = "home_panel.png",
  ["Carousel/Card2/Icon"] = "home_panel.png",
  ["Carousel/Card3/Icon"] = "home_panel.png",
}

local function Child(path)
  return HomeScreen.root.transform:Find(path).gameObject
end

-- The way to the world: the home panel scales away, then the world scene opens.
local function GoToWorld()
  if HomeScreen.leaving then return end
  HomeScreen.leaving = true
  Sound.Click()
  Logger.LogInfo("Stage: home leaving for the world")
  local canvas = Engine.GameObject.Find("Canvas"):GetComponent("Canvas")
  LuaHelper.Transition(canvas, HomeScreen.root.transform, 244, false, 0.4, function()
    require("Lua.Game.Screens").Go("World")
  end)
end

local function Build(go)
  go.name = "Home"
  HomeScreen.root = go
  for path, sprite in pairs(SPRITES) do LuaHelper.SetImageComponent(Child(path), sprite, false) end
  Controls.Open(HomeScreen.root, Child)
  Lists.Open(Child)
  Texts.Open(Child)
  GantryWrap.SetButtonClickHandle(Child("BtnWorld"), GoToWorld)
  -- The panel slides in from the left edge.
  local panel = Child("Panel")
  TweenHelper.SetUITweenPositionComponent(panel, -1100, -430, 20, 20, 0.5, 0)
  TweenHelper.ReplayTweenComponent(panel)
  Logger.LogInfo("Stage: home opened")
end

function HomeScreen.Open()
  LuaHelper.LoadAtlas("HomeAtlas", function()
    LuaHelper.LoadPrefab("Home", Engine.GameObject.Find("Canvas"), Build)
  end)
end

function HomeScreen.Update()
  if Binding.IsNull(HomeScreen.root) then return end
  -- The chat line rises above the soft keyboard while the field has it.
  local y = Child("Chat").transform.anchoredPosition.y
  if not HomeScreen.lifted and y >= 250 then
    HomeScreen.lifted = true
    Logger.LogInfo(string.format("Stage: home chat lifted above the keyboard (%d px)", y))
  elseif HomeScreen.lifted and y < 20 then
    HomeScreen.lifted = false
  end
end

function HomeScreen.Close()
  HomeScreen.root = nil
  HomeScreen.leaving = false
end

return HomeScreen
