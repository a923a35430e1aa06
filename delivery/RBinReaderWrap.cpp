// The scripts' class RBinReader.
#include "delivery/RBinReaderWrap.h"

#include "delivery/RBinReader.h"

// -- Registration ------------------------------------------------------------------------------

void RBinReaderWrap::Register(const engine::lua::ModuleBuilder& module) {
  engine::lua::ModuleBuilder m = module;
  // Scripts create readers themselves through New, which takes no arguments. The methods are bound
  // directly without wrappers, so what a bad read throws in C++ reaches the script as an error
  // carrying the reader's own message.
  m.Class<RBinReader>("RBinReader")
      .New()
      .Func("Open", &RBinReader::Open)
      .Func("Close", &RBinReader::Close)
      .Func("SetCurPos", &RBinReader::SetCurPos)
      .Func("ReadInt", &RBinReader::ReadInt)
      .Func("ReadUInt", &RBinReader::ReadUInt)
      .Func("ReadFloat", &RBinReader::ReadFloat)
      .Func("ReadInt64", &RBinReader::ReadInt64)
      .Func("ReadString", &RBinReader::ReadString)
      .End();
}
