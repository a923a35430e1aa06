-- The home screen's sounds, on the first sound effect channel.
local Sound = {on = true}

function Sound.Click()
  if Sound.on then GameSound.PlaySoundEffect("click.wav", 1, false) end
end

return Sound
