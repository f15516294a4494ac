#pragma once

// The game keeps some of its state in statics, for the rest of the process: the switch of the log, tuning values, the
// typed tables, the records of the save, the scripts' state on the C++ side. A test that boots the game, or sets them
// itself, changes them for every test after it in the same process. So do the environment and the working folder. They
// are taken as a fresh process has them before the first test, and put back after each test, once its fixture has
// ended: FreshStatics.cpp does it for every test, fixture or not.
//
// A public static or a hook that one test changes and another reads belongs in the list there. What the game keeps of a
// run in a static starts again at `Engine::ShuttingDown()` (`StartsAgainEachRun`, or a subscription of its own),
// whichever test ran before, and since the list here would hide a reset that went missing, the tests in
// tests/app/RunAgainTest.cpp run the engine twice with nothing put back between:
// `EveryStaticOfARunStartsAgainInTheNext` for the board, the scenes and the settings,
// `WhatARunsServicesKeptOfItStartsAgainInTheNext` for the services that read something once in a run; the updater's,
// which need a server, are seen by `UpdaterTest.TheNextRunIsAFirstStartWhereverTheLastEnded`. A new static of a run
// joins one of them: one that a test can read, or that has an accessor, goes in `RunStatics` and is dirtied there
// through the game; one that is private to its file is seen by what the next run does with it. Taking its reset out
// must fail the test. Four resets no run can see, as the end of a run leaves nothing for them to undo or nothing reads
// what they undo: the texture art height, which the game sets back as it ends; the panels' refresh flag, which every
// frame clears before it draws; the script handlers that `_Internal_InsertEvent` keeps, which nothing reads; and the
// touch handlers, which leave their lists as the scene is destroyed. They stay, so that no run depends on how the last
// one ended.
