#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace seiler {

// Which characters of outside text a message may repeat besides the controls, which
// never pass.
enum class PrintableCharacters {
  Ascii,  // for a name that its own rules keep to ASCII, in a locale nobody checked
  Utf8,
};

// Text from outside (the environment, an argument, a file) as a one-line message
// repeats it: every byte of a control character (C0, DEL, C1), of a broken UTF-8
// sequence or of a character that `printable` leaves out becomes '?', so that nothing
// in it ends the line, moves the cursor or speaks to the terminal. After `longest`
// characters it is cut and "..." ends it.
std::string printableText(std::string_view text, std::size_t longest,
                          PrintableCharacters printable);

}  // namespace seiler
