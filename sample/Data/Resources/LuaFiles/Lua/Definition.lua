-- Definitions every later script relies on; the host runs this file first.
Definition = {
  AppName = "ferrule sample",
  -- GameApp.Update writes one line every this many frames.
  UpdateLogEvery = 30,
}
