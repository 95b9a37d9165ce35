#pragma once

#include <functional>
#include <ostream>
#include <span>

#include "tests/present/presenter_fixture.h"

// What each command of the menu does, seen from one window state: the game's Data folder
// assigned and opened in the tree, two rows in the list and one line in the texture error
// list. Questions and dialogs are answered with the fakes' defaults (Yes, cancel).
struct c_commandEffect {
    const char* name;
    int command;
    std::function<void(c_presenterTest&)> expect;
};

std::span<const c_commandEffect> CommandEffects();
const c_commandEffect& EffectOf(int command);
void PrintTo(const c_commandEffect& effect, std::ostream* out);

// Brings a started window into the state the effects are seen from.
void PrepareCommandState(c_presenterTest& test);
