// The baseline for startup_time: a program that only enters raw mode, writes one
// byte and leaves raw mode again.
#include <termios.h>
#include <unistd.h>

int main() {
  termios saved{};
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return 2;
  termios raw = saved;
  cfmakeraw(&raw);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw);
  if (write(STDOUT_FILENO, "x", 1) != 1) return 1;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &saved);
  return 0;
}
