// Registration of host types into named script modules: classes, enumerations, static
// libraries, plain functions and callback constructors.
//
//   Module(L, "Pelkar").Module("UI")
//       .Class<Tweener, Behaviour>("Tweener")
//           .Func("Play", &Tweener::Play)
//           .Func<&Tweener::Stop>("Stop")                      // no upvalue: for hot calls
//           .Var("duration", &Tweener::duration)               // read-write field
//           .Var("name", &Tweener::GetName, &Tweener::SetName)
//           .Var("id", &Tweener::GetId)                        // read-only
//       .End()
//       .Enum<Style>("Style").Value("Once", Style::Once).Value("Loop", Style::Loop).End()
//       .Module("Tweener").Delegate<void()>("OnFinish");       // Pelkar.UI.Tweener.OnFinish
//   Module(L).Library("LuaHelper").Func("Add", &Add).End();    // the global module
//
// Scripts see a class as a table in its module (functions, statics, "New", nested
// constructors) and its instances as userdata whose members come from the class and its
// registered bases, flattened into one table per class when its first instance is pushed.
#pragma once

#include "engine/lua/ClassBuilder.h"
#include "engine/lua/EnumBuilder.h"
#include "engine/lua/LibraryBuilder.h"
#include "engine/lua/ModuleBuilder.h"
