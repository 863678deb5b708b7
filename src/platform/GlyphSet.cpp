/*
 * Works out, once per character set, how each of the 256 codes of code page 437 is to be sent to
 * the terminal. The constructor passes each code's Unicode character to glyphFor, which tries the
 * forms from most to least faithful: UTF-8, a single byte of the character set, the terminal's
 * line-drawing set, then plain ASCII. Box-drawing characters are reduced to the directions of
 * their lines, so the last two steps share one classification and treat single and double lines
 * alike. Later lookups need only the filled table.
 */
#include "platform/GlyphSet.hpp"

#include <optional>

#include "platform/Cp437.hpp"
#include "platform/Utf8.hpp"

namespace seiler {
namespace {

// Which way the lines of a box-drawing character go, single or double alike.
enum Arm : unsigned { Up = 1, Down = 2, Left = 4, Right = 8 };

// Both ends are inclusive.
constexpr char32_t FirstBoxDrawing = 0x2500;
constexpr char32_t LastBoxDrawing = 0x256C;
// Half blocks and shades lie in this range; the small square U+25A0 does not, so it has its own
// entry in AsciiForms.
constexpr char32_t FirstBlock = 0x2580;
constexpr char32_t LastBlock = 0x2593;

// The arms of the box-drawing characters that code page 437 has, by code point
// from U+2500; 0 for the ones it lacks.
std::optional<unsigned> boxArms(char32_t glyph) {
  if (glyph < FirstBoxDrawing || glyph > LastBoxDrawing) return std::nullopt;
  switch (glyph) {
    case 0x2500: case 0x2550: return Left | Right;
    case 0x2502: case 0x2551: return Up | Down;
    case 0x250C: case 0x2552: case 0x2553: case 0x2554: return Down | Right;
    case 0x2510: case 0x2555: case 0x2556: case 0x2557: return Down | Left;
    case 0x2514: case 0x2558: case 0x2559: case 0x255A: return Up | Right;
    case 0x2518: case 0x255B: case 0x255C: case 0x255D: return Up | Left;
    case 0x251C: case 0x255E: case 0x255F: case 0x2560: return Up | Down | Right;
    case 0x2524: case 0x2561: case 0x2562: case 0x2563: return Up | Down | Left;
    case 0x252C: case 0x2564: case 0x2565: case 0x2566: return Left | Right | Down;
    case 0x2534: case 0x2567: case 0x2568: case 0x2569: return Left | Right | Up;
    case 0x253C: case 0x256A: case 0x256B: case 0x256C: return Up | Down | Left | Right;
    // A character in the range without a case is treated like one outside it, so callers go on to
    // their tables.
    default: return std::nullopt;
  }
}

struct Form {
  char32_t glyph;
  char form;
};

// The VT100 line-drawing characters (as terminfo acsc names them) beyond the boxes.
constexpr Form LineDrawingForms[] = {
    {U'█', '0'}, {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'►', '+'}, {U'→', '+'},
    {U'◄', ','}, {U'←', ','}, {U'↑', '-'}, {U'▲', '-'}, {U'↓', '.'}, {U'▼', '.'},
    {U'°', 'f'}, {U'±', 'g'}, {U'≤', 'y'}, {U'≥', 'z'}, {U'π', '{'}, {U'£', '}'},
    {U'·', '~'}, {U'∙', '~'}, {U'♦', '`'},
};

// Gives the VT100 name of a character, not yet the byte to send: mapped turns it into that. For
// example, U+2554 has arms Down | Right, 2 + 8 = 10, and so gives 'l', just as U+250C does.
std::optional<char> lineDrawingForm(char32_t glyph) {
  if (const auto arms = boxArms(glyph)) {
    switch (*arms) {
      case Left | Right: return 'q';
      case Up | Down: return 'x';
      case Down | Right: return 'l';
      case Down | Left: return 'k';
      case Up | Right: return 'm';
      case Up | Left: return 'j';
      case Up | Down | Right: return 't';
      case Up | Down | Left: return 'u';
      case Left | Right | Down: return 'w';
      case Left | Right | Up: return 'v';
      // Only the crossing with all four arms is left here. A new arm combination in boxArms would
      // need its own case, or it would be drawn as a crossing.
      default: return 'n';
    }
  }
  for (const Form& form : LineDrawingForms) {
    if (form.glyph == glyph) return form.form;
  }
  return std::nullopt;
}

// What the terminal takes for VT100 character `form` in its line-drawing set.
std::optional<char> mapped(std::string_view lineDrawingMap, char form) {
  // The map is a run of pairs, name then byte to send: in "lAqB", 'q' gives 'B'. Stepping by two
  // keeps a sent byte from being taken for a name, and an odd last character is ignored. An empty
  // map matches nothing.
  for (std::size_t i = 0; i + 1 < lineDrawingMap.size(); i += 2) {
    if (lineDrawingMap[i] == form) return lineDrawingMap[i + 1];
  }
  return std::nullopt;
}

// The closest ASCII for what has no other form: letters without their accents,
// Greek letters by their Latin sound, arrows by their point.
constexpr Form AsciiForms[] = {
    {U'►', '>'}, {U'◄', '<'}, {U'↑', '^'}, {U'↓', 'v'}, {U'→', '>'}, {U'←', '<'},
    {U'▲', '^'}, {U'▼', 'v'}, {U'↕', '|'}, {U'↨', '|'}, {U'↔', '-'}, {U'☺', 'o'},
    {U'☻', 'o'}, {U'♥', '*'}, {U'♦', '*'}, {U'♣', '*'}, {U'♠', '*'}, {U'•', '*'},
    {U'◘', '#'}, {U'○', 'o'}, {U'◙', '#'}, {U'♂', 'o'}, {U'♀', 'o'}, {U'♪', 'd'},
    {U'♫', 'd'}, {U'☼', '*'}, {U'‼', '!'}, {U'¶', 'P'}, {U'§', 'S'}, {U'▬', '-'},
    {U'∟', 'L'}, {U'⌂', '^'}, {U'Ç', 'C'}, {U'ü', 'u'}, {U'é', 'e'}, {U'â', 'a'},
    {U'ä', 'a'}, {U'à', 'a'}, {U'å', 'a'}, {U'ç', 'c'}, {U'ê', 'e'}, {U'ë', 'e'},
    {U'è', 'e'}, {U'ï', 'i'}, {U'î', 'i'}, {U'ì', 'i'}, {U'Ä', 'A'}, {U'Å', 'A'},
    {U'É', 'E'}, {U'æ', 'e'}, {U'Æ', 'E'}, {U'ô', 'o'}, {U'ö', 'o'}, {U'ò', 'o'},
    {U'û', 'u'}, {U'ù', 'u'}, {U'ÿ', 'y'}, {U'Ö', 'O'}, {U'Ü', 'U'}, {U'¢', 'c'},
    {U'£', 'L'}, {U'¥', 'Y'}, {U'₧', 'P'}, {U'ƒ', 'f'}, {U'á', 'a'}, {U'í', 'i'},
    {U'ó', 'o'}, {U'ú', 'u'}, {U'ñ', 'n'}, {U'Ñ', 'N'}, {U'ª', 'a'}, {U'º', 'o'},
    {U'¿', '?'}, {U'⌐', '-'}, {U'¬', '-'}, {U'½', '2'}, {U'¼', '4'}, {U'¡', '!'},
    {U'«', '<'}, {U'»', '>'}, {U'α', 'a'}, {U'ß', 's'}, {U'Γ', 'G'}, {U'π', 'p'},
    {U'Σ', 'S'}, {U'σ', 's'}, {U'µ', 'u'}, {U'τ', 't'}, {U'Φ', 'F'}, {U'Θ', 'O'},
    {U'Ω', 'O'}, {U'δ', 'd'}, {U'∞', '8'}, {U'φ', 'f'}, {U'ε', 'e'}, {U'∩', 'n'},
    {U'≡', '='}, {U'±', '+'}, {U'≥', '>'}, {U'≤', '<'}, {U'⌠', '|'}, {U'⌡', '|'},
    {U'÷', '/'}, {U'≈', '~'}, {U'°', 'o'}, {U'∙', '.'}, {U'·', '.'}, {U'√', 'v'},
    {U'ⁿ', 'n'}, {U'²', '2'}, {U'■', '#'}, {U'\u00A0', ' '},
};

// Always gives a character, so it can end the chain in glyphFor. It has no entries for ASCII
// itself: a letter that got this far would become '?'.
char asciiForm(char32_t glyph) {
  if (const auto arms = boxArms(glyph)) {
    return *arms == (Left | Right) ? '-' : *arms == (Up | Down) ? '|' : '+';
  }
  if (glyph >= FirstBlock && glyph <= LastBlock) return '#';
  for (const Form& form : AsciiForms) {
    if (form.glyph == glyph) return form.form;
  }
  return '?';
}

Glyph singleByte(char byte, bool lineDrawing) { return {{byte, 0, 0}, 1, lineDrawing}; }

Glyph glyphFor(char32_t glyph, Charset charset, std::string_view lineDrawingMap) {
  if (charset == Charset::Utf8) {
    const Utf8Glyph utf8 = encodeUtf8(glyph);
    return {{utf8.bytes[0], utf8.bytes[1], utf8.bytes[2]}, static_cast<std::uint8_t>(utf8.length),
            false};
  }
  if (const auto byte = singleByteOf(charset, glyph)) {
    return singleByte(static_cast<char>(*byte), false);
  }
  if (const auto form = lineDrawingForm(glyph)) {
    // A map without this form is no failure: a full block whose '0' is missing falls through to
    // asciiForm and becomes '#'.
    if (const auto shown = mapped(lineDrawingMap, *form)) return singleByte(*shown, true);
  }
  return singleByte(asciiForm(glyph), false);
}

}  // namespace

GlyphSet::GlyphSet(Charset charset, std::string_view lineDrawingMap) {
  for (int code = 0; code < 256; ++code) {
    glyphs_[code] = glyphFor(Cp437Glyphs[code], charset, lineDrawingMap);
    // Stays true once one code needs the line-drawing set. Under UTF-8 no glyph sets it, whatever
    // the map holds.
    usesLineDrawing_ = usesLineDrawing_ || glyphs_[code].lineDrawing;
  }
}

}  // namespace seiler
