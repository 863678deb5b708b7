#include <cstdio>
#include <string_view>
#include <vector>

#include "calc/CalcProcess.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  return seiler::calc::runCalcProcess(arguments, stdout, stderr);
}
