// Types keys ahead into its console as input records, then runs a program on the same
// console and ends with its exit status. The program finds all of them waiting at its
// first read: no terminal can bring that many at once through wine's console, which
// reads the terminal only as the program reads it, nor send a key's repeat count.
//
// Usage: TypeAhead.exe PROGRAM KEYS...
// Each of KEYS is typed one key per character, except "C*COUNT": the character C held
// down for COUNT repeats (1 to 65535), which the console reports as one event.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A key's press, with its repeats, and its release.
void typeKey(std::vector<INPUT_RECORD>& records, char character, WORD repeats) {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  KEY_EVENT_RECORD& key = record.Event.KeyEvent;
  key.wVirtualKeyCode = static_cast<WORD>(std::toupper(static_cast<unsigned char>(character)));
  key.uChar.UnicodeChar = static_cast<WCHAR>(character);
  key.bKeyDown = TRUE;
  key.wRepeatCount = repeats;
  records.push_back(record);
  key.bKeyDown = FALSE;
  key.wRepeatCount = 1;
  records.push_back(record);
}

void typeArgument(std::vector<INPUT_RECORD>& records, const std::string& keys) {
  if (keys.size() > 2 && keys[1] == '*') {
    const long repeats = std::strtol(keys.c_str() + 2, nullptr, 10);
    if (repeats >= 1 && repeats <= 65535) {
      typeKey(records, keys[0], static_cast<WORD>(repeats));
      return;
    }
  }
  for (char character : keys) typeKey(records, character, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: TypeAhead.exe PROGRAM KEYS...\n", stderr);
    return 2;
  }
  std::vector<INPUT_RECORD> records;
  for (int i = 2; i < argc; ++i) typeArgument(records, argv[i]);
  DWORD written = 0;
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const auto count = static_cast<DWORD>(records.size());
  if (count > 0 &&
      (!WriteConsoleInputW(input, records.data(), count, &written) || written != count)) {
    std::fputs("TypeAhead: cannot write the console's input\n", stderr);
    return 2;
  }
  std::string commandLine = std::string("\"") + argv[1] + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessA(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    std::fprintf(stderr, "TypeAhead: cannot start %s\n", argv[1]);
    return 2;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 2;
  GetExitCodeProcess(process.hProcess, &status);
  return static_cast<int>(status);
}
