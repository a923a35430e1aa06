// The dynamic image's process-wide switches.
#include "delivery/DImage.h"

namespace {
bool g_running_handle = false;
bool g_inited = false;
}  // namespace

void DImage::SetOnStartHandle(bool isRunning) { g_running_handle = isRunning; }

void DImage::InitRequestAtlasHandle() {
  if (g_inited) return;
  g_inited = true;
}

bool DImage::runningHandleInstalled() { return g_running_handle; }

bool DImage::atlasHandleInstalled() { return g_inited; }
