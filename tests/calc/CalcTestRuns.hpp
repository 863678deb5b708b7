#pragma once

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ScreenDigits.hpp"

namespace seiler::testing {

// A successful run's CSV of one row as numbers and words by heading.
struct CsvRecord {
  std::map<std::string, std::string> cells;

  double number(const std::string& heading) const { return std::stod(cells.at(heading)); }
};

inline CsvRecord csvRecord(std::vector<std::string> arguments) {
  arguments.insert(arguments.end(), {"--format", "csv"});
  const calc::CalcOutcome outcome = runCalc(arguments);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  std::istringstream lines(outcome.out);
  std::string header;
  std::string row;
  std::getline(lines, header);
  std::getline(lines, row);
  std::istringstream headings(header);
  std::istringstream values(row);
  CsvRecord record;
  for (std::string heading, value;
       std::getline(headings, heading, ',') && std::getline(values, value, ',');) {
    record.cells[heading] = value;
  }
  return record;
}

// The options of a design from its values in the design entry's order: C2, C3, C4,
// CP, CS, CGS, CDS, MINCV, MAXCV, FMIN and FMAX (left out where the list stops short).
inline std::vector<std::string> designOptions(const std::string& command,
                                              const std::vector<std::string>& values) {
  static const char* const Names[] = {"C2",  "C3",    "C4",    "CP",   "CS",  "CGS",
                                      "CDS", "MINCV", "MAXCV", "FMIN", "FMAX"};
  std::vector<std::string> arguments = {command};
  for (std::size_t i = 0; i < values.size(); ++i) {
    arguments.insert(arguments.end(), {std::string("--") + Names[i], values[i]});
  }
  return arguments;
}

}  // namespace seiler::testing
