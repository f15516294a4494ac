#pragma once

namespace kw::FreshStatics {

// The game keeps some of its state in statics, for the rest of the process: flags of the app, tuning values, the
// typed tables, the scripts' globals on the C++ side. A test that boots the game, or sets them itself, changes them for
// every test after it in the same process. `EngineTest` takes them as a fresh process has them, before its first test,
// and puts them back after each test, once the engine has ended.
//
// A static that one test changes and another reads belongs in the list in FreshStatics.cpp.
void Take();
void Restore();

}  // namespace kw::FreshStatics
