-- The boot: the host runs this after Definition.lua and then drives GameApp.
GameApp = require("Lua.GameApp")
