#pragma once

#include <span>
#include <variant>

#include "analysis/AnalysisScreens.hpp"
#include "app/ScreenId.hpp"
#include "app/Screens.hpp"
#include "app/Session.hpp"
#include "data/DataScreens.hpp"
#include "design/DesignScreens.hpp"

namespace seiler {

// How a screen ended, in the screen's own terms. A screen with one way out returns
// nothing, which the driver takes as Finished.
using Finished = std::monostate;
using ScreenOutcome = std::variant<Finished, TitleChoice, AnalysisPhaseChoice, DesignPhaseChoice,
                                   DataVerdict, AnalysisMenuChoice, CircuitScreenEnd,
                                   VaricapScreenEnd, DesignScreenEnd, CalculatorChoice>;

// One way through the program: the screen `from`, ended with `outcome`, leads to `to`.
struct Transition {
  ScreenId from;
  ScreenOutcome outcome;
  ScreenId to;
};

// The whole flow of the program, every way out of every screen.
std::span<const Transition> flowTable();

// Runs the screen named `id` on its part of the session and returns how it ended.
ScreenOutcome runScreen(ScreenId id, Session& session);

// Where the flow table sends screen `id` after `outcome`.
ScreenId nextScreen(ScreenId id, const ScreenOutcome& outcome);

// The driver: one screen at a time, each followed by the one the table names, so
// transitions never nest however long the run. Returns when the table leads to
// exitProgram.
void runScreens(ScreenId first, Session& session);

}  // namespace seiler
