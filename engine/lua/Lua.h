// The binding layer's facade: include this one header.
//
//   engine::lua::State state;
//   engine::lua::Module(state.lua(), "Pelkar").Class<Foo>().New().Func("Bar", &Foo::Bar).End();
//   state.DoString("local f = Pelkar.Foo.New() f:Bar()");
#pragma once

#include "engine/lua/Adapter.h"
#include "engine/lua/BindingModule.h"
#include "engine/lua/ByteBuffer.h"
#include "engine/lua/CallFrame.h"
#include "engine/lua/Callback.h"
#include "engine/lua/DelegateTraits.h"
#include "engine/lua/FileSource.h"
#include "engine/lua/FunctionRef.h"
#include "engine/lua/Logger.h"
#include "engine/lua/Module.h"
#include "engine/lua/Profiler.h"
#include "engine/lua/RefTraits.h"
#include "engine/lua/ScriptDelegate.h"
#include "engine/lua/ScriptError.h"
#include "engine/lua/Stack.h"
#include "engine/lua/State.h"
#include "engine/lua/TableRef.h"
#include "engine/lua/ValueTypes.h"
