// Two font sizes set in scenes, one per language; nothing reads them.
#pragma once

#include "engine/core/Behaviour.h"

class DynamicText : public engine::Behaviour {
 public:
  int SizeOfEnglish = 0;
  int SizeOfChinese = 0;

  static void RegisterComponentType();
};
