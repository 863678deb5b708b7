#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/KeyDecoder.hpp"

namespace seiler {
namespace {

using namespace std::string_literals;
using Millis = KeyDecoder::Millis;

KeyText code(int c) { return KeyText(1, static_cast<char>(c)); }
KeyText ext(int scanCode) { return extendedKey(scanCode); }

struct Piece {
  Millis at;
  std::string bytes;
};

struct Case {
  std::string name;
  std::vector<Piece> pieces;
  std::vector<KeyText> keys;
  // The outcome depends on the wait running out; otherwise every byte must be
  // decoded as soon as the last piece arrives.
  bool waits = false;
};

std::vector<Piece> at0(std::string bytes) { return {{0, std::move(bytes)}}; }

const std::string overLong = "\x1b[" + std::string(40, '1');

const std::vector<Case> cases = {
    // Single bytes
    {"Printable", at0("aZ7 ~"), {code('a'), code('Z'), code('7'), code(' '), code('~')}},
    {"EnterAndCtrlJ", at0("\r\n"), {code(13), code(10)}},
    {"Tab", at0("\t"), {code(9)}},
    {"BackspaceEitherWay", at0("\x7f\b"), {code(8), code(8)}},
    {"CtrlLetters", at0("\x01\x03\x11\x13\x1a"), {code(1), code(3), code(17), code(19), code(26)}},
    {"CtrlPunctuation", at0("\x1c\x1d\x1e\x1f"), {code(28), code(29), code(30), code(31)}},
    {"Nul", at0("\0"s), {ext(3)}},
    {"LoneEsc", at0("\x1b"), {code(27)}, true},

    // xterm and VTE
    {"CursorNormalMode",
     at0("\x1b[A\x1b[B\x1b[C\x1b[D\x1b[H\x1b[F"),
     {ext(72), ext(80), ext(77), ext(75), ext(71), ext(79)}},
    {"CursorApplicationMode",
     at0("\x1bOA\x1bOB\x1bOC\x1bOD\x1bOH\x1bOF"),
     {ext(72), ext(80), ext(77), ext(75), ext(71), ext(79)}},
    {"F1ToF4Ss3", at0("\x1bOP\x1bOQ\x1bOR\x1bOS"), {ext(59), ext(60), ext(61), ext(62)}},
    {"TildeEditingKeys",
     at0("\x1b[1~\x1b[2~\x1b[3~\x1b[4~\x1b[5~\x1b[6~\x1b[7~\x1b[8~"),
     {ext(71), ext(82), ext(83), ext(79), ext(73), ext(81), ext(71), ext(79)}},
    {"TildeFunctionKeys",
     at0("\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~"
         "\x1b[23~\x1b[24~"),
     {ext(59), ext(60), ext(61), ext(62), ext(63), ext(64), ext(65), ext(66), ext(67), ext(68),
      ext(133), ext(134)}},
    {"F13ToF20AreShiftF3ToF10",
     at0("\x1b[25~\x1b[26~\x1b[28~\x1b[29~\x1b[31~\x1b[32~\x1b[33~\x1b[34~"),
     {ext(86), ext(87), ext(88), ext(89), ext(90), ext(91), ext(92), ext(93)}},
    {"CtrlEditingKeys",
     at0("\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~\x1b[1;5A\x1b[1;5B\x1b[2;5~"
         "\x1b[3;5~"),
     {ext(115), ext(116), ext(119), ext(117), ext(132), ext(118), ext(141), ext(145), ext(146),
      ext(147)}},
    {"AltEditingKeys",
     at0("\x1b[1;3H\x1b[1;3A\x1b[5;3~\x1b[1;3D\x1b[1;3C\x1b[1;3F\x1b[1;3B\x1b[6;3~\x1b[2;3~"
         "\x1b[3;3~"),
     {ext(151), ext(152), ext(153), ext(155), ext(157), ext(159), ext(160), ext(161), ext(162),
      ext(163)}},
    {"ShiftEditingKeysArePlain",
     at0("\x1b[1;2A\x1b[1;2D\x1b[1;2H\x1b[3;2~\x1b[6;2~"),
     {ext(72), ext(75), ext(71), ext(83), ext(81)}},
    {"ModifiedFunctionKeys",
     at0("\x1b[1;2P\x1b[15;2~\x1b[23;2~\x1b[24;2~\x1b[1;5Q\x1b[21;5~\x1b[23;5~\x1b[24;5~"
         "\x1b[1;3S\x1b[21;3~\x1b[23;3~\x1b[24;3~"),
     {ext(84), ext(88), ext(135), ext(136), ext(95), ext(103), ext(137), ext(138), ext(107),
      ext(113), ext(139), ext(140)}},
    // Alt outranks Ctrl, Ctrl outranks Shift; Meta counts as Alt.
    {"CombinedModifiers",
     at0("\x1b[1;7D\x1b[1;6D\x1b[1;9D\x1b[1;13C\x1b[15;6~\x1b[1;8P"),
     {ext(155), ext(115), ext(155), ext(157), ext(98), ext(104)}},
    {"Ss3WithModifiers", at0("\x1bO1;5P\x1bO1;2R"), {ext(94), ext(86)}},
    {"OldModifierForms",
     at0("\x1b[5D\x1bO5D\x1bO5C\x1b[3A\x1bO2P"),
     {ext(115), ext(115), ext(116), ext(152), ext(84)}},
    {"ShiftTab", at0("\x1b[Z"), {ext(15)}},
    {"KeypadApplicationMode",
     at0("\x1bOM\x1bOp\x1bOy\x1bOk\x1bOm\x1bOn\x1bOX"),
     {code(13), code('0'), code('9'), code('+'), code('-'), code('.'), code('=')}},

    // rxvt and urxvt
    {"RxvtCtrl",
     at0("\x1b[7^\x1b[8^\x1b[5^\x1b[6^\x1b[2^\x1b[3^\x1b[11^\x1b[24^"),
     {ext(119), ext(117), ext(132), ext(118), ext(146), ext(147), ext(94), ext(138)}},
    {"RxvtShift",
     at0("\x1b[3$\x1b[7$\x1b[15$\x1b[23$\x1b[24$"),
     {ext(83), ext(71), ext(88), ext(135), ext(136)}},
    {"RxvtCtrlShift", at0("\x1b[3@\x1b[23@\x1b[25^"), {ext(147), ext(137), ext(96)}},
    {"RxvtShiftEndsTheSequence", at0("\x1b[3$a"), {ext(83), code('a')}},
    {"RxvtShiftArrows", at0("\x1b[a\x1b[b\x1b[c\x1b[d"), {ext(72), ext(80), ext(77), ext(75)}},
    {"RxvtCtrlArrows", at0("\x1bOa\x1bOb\x1bOc\x1bOd"), {ext(141), ext(145), ext(116), ext(115)}},

    // Linux console
    {"LinuxF1ToF5",
     at0("\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"),
     {ext(59), ext(60), ext(61), ext(62), ext(63)}},
    {"LinuxShiftTab", at0("\x1b\t"), {ext(15)}},

    // Alt as an ESC prefix
    {"AltLettersEitherCase",
     at0("\x1b"
         "a\x1bQ\x1bm\x1bZ"),
     {ext(30), ext(16), ext(50), ext(44)}},
    {"AltDigitsMinusEquals",
     at0("\x1b"
         "1\x1b"
         "9\x1b"
         "0\x1b-\x1b="),
     {ext(120), ext(128), ext(129), ext(130), ext(131)}},
    {"AltWithoutCodeDropped", at0("\x1b!\x1b\x7f\x1b\r\x1b\x01x"), {code('x')}},
    {"AltTypedCharacterDropped", at0("\x1b\xc3\xa1z"), {code('z')}},
    {"AltSequences",
     at0("\x1b\x1b[A\x1b\x1bOP\x1b\x1b[5~\x1b\x1b[1;5D\x1b\x1b[[A"),
     {ext(152), ext(104), ext(153), ext(155), ext(104)}},
    {"EscEscIsTwoEscKeys", at0("\x1b\x1b"), {code(27), code(27)}, true},
    {"EscThenAltLetter", at0("\x1b\x1bx"), {code(27), ext(45)}},
    {"EscBracketAloneIsDroppedAltBracket", at0("\x1b["), {}, true},
    {"EscOAloneIsAltO", at0("\x1bO"), {ext(24)}, true},

    // modifyOtherKeys and the CSI u form
    {"ModifyOtherKeysCtrl",
     at0("\x1b[27;5;97~\x1b[27;6;65~\x1b[27;5;32~\x1b[27;5;93~"),
     {code(1), code(1), ext(3), code(29)}},
    {"ModifyOtherKeysAlt",
     at0("\x1b[27;3;120~\x1b[27;3;49~\x1b[27;7;113~"),
     {ext(45), ext(120), ext(16)}},
    {"ModifyOtherKeysEditingKeys",
     at0("\x1b[27;5;13~\x1b[27;2;9~\x1b[27;5;9~\x1b[27;5;127~\x1b[27;1;27~"),
     {code(13), ext(15), code(9), code(8), code(27)}},
    {"AltTabAndAltEscDropped", at0("\x1b[27;3;9~\x1b[27;3;27~\x1b[9;3uk"), {code('k')}},
    {"CsiU",
     at0("\x1b[97;5u\x1b[99;5u\x1b[13u\x1b[9;2u\x1b[127u\x1b[27u\x1b[97;3u\x1b[97;2u\x1b[225u"
         "\x1b[97;5:1u"),
     {code(1), code(3), code(13), ext(15), code(8), code(27), ext(30), code('A'), code(160),
      code(1)}},
    // Ctrl+Alt is how AltGr often arrives: with Meta, the character stands when
    // Alt gives it no code; with Alt alone it is dropped.
    {"CtrlAltOrMetaFallBackToCharacter",
     at0("\x1b[33;7u\x1b[35;9u\x1b[33;3u"),
     {code('!'), code('#')}},

    // Sequences that are no keys vanish whole, and the next key is intact.
    {"UnknownFinalDropped", at0("\x1b[99za"), {code('a')}},
    {"SgrMouseDropped", at0("\x1b[<0;3;4Mb"), {code('b')}},
    {"X10MouseDropped", at0("\x1b[M !!c"), {code('c')}},
    {"FocusReportsDropped", at0("\x1b[I\x1b[Od"), {code('d')}},
    {"PrivateReplyDropped", at0("\x1b[?1;2ce"), {code('e')}},
    {"IntermediateBytesDropped", at0("\x1b[2;1$yf"), {code('f')}},
    {"CursorReportDropped", at0("\x1b[24;80Rg"), {code('g')}},
    {"PasteBracketsDropped", at0("\x1b[200~x\x1b[201~"), {code('x')}},
    {"ControlByteInsideDropped", at0("\x1b[1;\x01h"), {code('h')}},
    {"InterruptedByEsc", at0("\x1b[1;\x1b[B"), {ext(80)}},
    {"OverLongDropped", at0(overLong + "Di"), {code('i')}},
    {"OverLongAcrossReadsDropped", {{0, overLong}, {10, "2;3Dj"}}, {code('j')}},
    {"UnknownSs3Dropped", at0("\x1bOEk"), {code('k')}},
    {"UnknownLinuxFormDropped", at0("\x1b[[Zl"), {code('l')}},
    {"UnfinishedDroppedAfterWait", at0("\x1b[1;5"), {}, true},

    // Reads split as over a slow link
    {"SplitInThree", {{0, "\x1b"}, {10, "[1;5"}, {20, "D"}}, {ext(115)}},
    {"SplitAfterCsi", {{0, "\x1b["}, {30, "A"}}, {ext(72)}},
    {"SplitAlt", {{0, "\x1b"}, {20, "a"}}, {ext(30)}},
    {"SplitAltSequence", {{0, "\x1b\x1b"}, {20, "[A"}}, {ext(152)}},
    {"SplitUtf8", {{0, "\xc3"}, {10, "\xb1"}}, {code(164)}},
    {"SplitX10Mouse", {{0, "\x1b[M "}, {10, "!!x"}}, {code('x')}},
    {"WaitCountsFromLatestByte", {{0, "\x1b["}, {40, "1;5"}, {80, "D"}}, {ext(115)}},
    {"LateByteStartsAfresh", {{0, "\x1b"}, {60, "a"}}, {code(27), code('a')}},
    {"LateEndOfSequenceIsTyping", {{0, "\x1b[1;5"}, {100, "D"}}, {code('D')}},

    // Typed characters in UTF-8
    {"Utf8ToCp437",
     at0("\xc3\xa1\xc3\xb1\xc2\xb5\xc3\xbc\xc3\x9f\xce\xbc"),
     {code(160), code(164), code(230), code(129), code(225), code(230)}},
    {"Utf8WithoutCodeDropped",
     at0("\xe2\x82\xac"
         "a\xf0\x9f\x98\x80"
         "b"),
     {code('a'), code('b')}},
    {"InvalidUtf8Dropped",
     // stray bytes, a broken sequence, overlong forms, a surrogate, a cut-off one
     at0("\xff\x80\xc3(\xc0\xaf\xe0\x83\xa1\xf0\x80\x83\xa1\xed\xa0\x80\xe2\x82"
         "c"),
     {code('('), code('c')}},
    {"IncompleteUtf8DroppedAfterWait", at0("\xe2\x82"), {}, true},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class KeyDecoderCases : public ::testing::TestWithParam<Case> {};

TEST_P(KeyDecoderCases, DecodesToKeys) {
  const Case& c = GetParam();
  KeyDecoder decoder;
  std::vector<KeyText> keys;
  const auto take = [&](Millis now) {
    while (auto key = decoder.next(now)) {
      keys.push_back(*key);
    }
  };
  for (const Piece& piece : c.pieces) {
    decoder.feed(piece.bytes, piece.at);
    take(piece.at);
  }
  if (!c.waits) {
    EXPECT_EQ(decoder.deadline(), std::nullopt) << "bytes left waiting";
  }
  const Millis last = c.pieces.back().at;
  take(last + KeyDecoder::escapeWait);
  EXPECT_EQ(keys, c.keys);
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoderCases, ::testing::ValuesIn(cases),
                         [](const auto& info) { return info.param.name; });

TEST(KeyDecoder, DeadlineFollowsTheLatestByte) {
  KeyDecoder decoder;
  EXPECT_EQ(decoder.deadline(), std::nullopt);

  decoder.feed("\x1b", 100);
  EXPECT_EQ(decoder.next(100), std::nullopt);
  EXPECT_EQ(decoder.deadline(), 150);
  EXPECT_EQ(decoder.next(149), std::nullopt);

  decoder.feed("[1;5", 130);
  EXPECT_EQ(decoder.deadline(), 180);
  EXPECT_EQ(decoder.next(170), std::nullopt);

  decoder.feed("D", 175);
  EXPECT_EQ(decoder.next(175), ext(115));
  EXPECT_EQ(decoder.deadline(), std::nullopt);

  decoder.feed("\x1b", 200);
  EXPECT_EQ(decoder.next(249), std::nullopt);
  EXPECT_EQ(decoder.next(250), code(27));
  EXPECT_EQ(decoder.deadline(), std::nullopt);
  EXPECT_EQ(decoder.next(1000), std::nullopt);
}

// Line noise must never wedge the decoder or produce anything but key texts.
TEST(KeyDecoder, NoiseLeavesNothingBehind) {
  std::mt19937 random(20240601);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> escapeOrByte(0, 5);
  std::uniform_int_distribution<std::size_t> chunkLength(1, 40);
  KeyDecoder decoder;
  Millis now = 0;
  for (int chunk = 0; chunk < 2000; ++chunk) {
    std::string bytes;
    for (std::size_t i = chunkLength(random); i > 0; --i) {
      bytes += escapeOrByte(random) == 0 ? '\x1b' : static_cast<char>(byte(random));
    }
    now += chunk % 7 == 0 ? KeyDecoder::escapeWait : 5;
    decoder.feed(bytes, now);
    while (auto key = decoder.next(now)) {
      ASSERT_TRUE(key->size() == 1 || isExtendedKey(*key)) << chunk;
    }
  }
  while (decoder.next(now + KeyDecoder::escapeWait)) {
  }
  EXPECT_EQ(decoder.deadline(), std::nullopt);
}

}  // namespace
}  // namespace seiler
