// The controller peer as a program: opens a pseudo-terminal, prints the path
// of its slave side and answers as a controller until standard input closes.
//   controller_peer [version-a version-b flags] [--speed 9600]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "controller_peer.h"

int main(int argc, char** argv) {
  PeerConfig config;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--speed") == 0 && i + 1 < argc) {
      config.answerSpeed = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (positional == 0) {
      config.versionA = static_cast<uint8_t>(std::atoi(argv[i])), ++positional;
    } else if (positional == 1) {
      config.versionB = static_cast<uint8_t>(std::atoi(argv[i])), ++positional;
    } else if (positional == 2) {
      config.flags = static_cast<int32_t>(std::strtol(argv[i], nullptr, 0)), ++positional;
    }
  }
  PtyWire wire;
  if (!wire.ok()) {
    std::perror("openpty");
    return 1;
  }
  ControllerPeer peer(config);
  peer.Start(wire);
  std::printf("%s\n", wire.SlavePath().c_str());
  std::fflush(stdout);
  char buf[64];
  while (read(STDIN_FILENO, buf, sizeof buf) > 0) {
  }
  peer.Stop();
  std::fputs(peer.Transcript().c_str(), stderr);
  for (const std::string& v : peer.Violations()) std::fprintf(stderr, "violation: %s\n", v.c_str());
  return 0;
}
