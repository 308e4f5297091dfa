// The text area's ports.
#include "text/ports.h"

namespace {
TextWindowHost gNeutralHost;
constinit Port<TextWindowHost> gHostPort("TextWindowHost", gNeutralHost);
}  // namespace

Port<TextWindowHost>& TextWindowHostPort() { return gHostPort; }
