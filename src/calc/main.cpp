#include <cstdio>
#include <string_view>
#include <vector>

#include "calc/Calc.hpp"
#include "calc/CalcError.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const seiler::calc::CalcOutcome outcome = seiler::calc::runCalc(arguments);
  std::fwrite(outcome.out.data(), 1, outcome.out.size(), stdout);
  if (std::fflush(stdout) != 0) {
    std::perror("seiler-calc: standard output");
    return seiler::calc::FailureStatus;
  }
  std::fputs(outcome.err.c_str(), stderr);
  return outcome.status;
}
