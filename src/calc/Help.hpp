#pragma once

#include <string>

#include "calc/Commands.hpp"

namespace seiler::calc {

std::string programHelp();
std::string commandHelp(const Command& command);
std::string versionText();

}  // namespace seiler::calc
