// Line speed of a terminal through termios2, which also carries the rates
// that have no B constant (28,800 baud). Kept apart from <termios.h>, whose
// struct clashes with the kernel's.
#include <asm/ioctls.h>
#include <asm/termbits.h>
#include <sys/ioctl.h>

unsigned TerminalSpeed(int fd) {
  struct termios2 t {};
  if (fd < 0 || ioctl(fd, TCGETS2, &t) != 0) return 0;
  return t.c_ospeed;
}
