// The two-size text holder.
#include "ui/DynamicText.h"

#include "engine/core/ComponentType.h"

// Registers the two font sizes by name, which is how scene data can fill them.
void DynamicText::RegisterComponentType() {
  engine::ComponentType::Register<DynamicText>("DynamicText")
      .Field("SizeOfEnglish", &DynamicText::SizeOfEnglish)
      .Field("SizeOfChinese", &DynamicText::SizeOfChinese);
}
