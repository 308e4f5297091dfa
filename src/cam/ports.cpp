// The ports of the cam area.
#include "cam/ports.h"

namespace {

LinkHost gNeutralHost;
// The compiler rejects a constinit port that would need run-time initialization, so LinkHostPort()
// returns a ready port even to another file's static initializer. The neutral object is handed
// over by reference and so is declared first.
constinit Port<LinkHost> gHostPort("LinkHost", gNeutralHost);
LinkMachining gNeutralMachining;
LinkTextLayout gNeutralTextLayout;
constinit Port<LinkMachining> gMachiningPort("LinkMachining", gNeutralMachining);
constinit Port<LinkTextLayout> gTextLayoutPort("LinkTextLayout", gNeutralTextLayout);

}  // namespace

Port<LinkHost>& LinkHostPort() { return gHostPort; }
LinkHost& LinkView() { return gHostPort.Get(); }
Port<LinkMachining>& LinkMachiningPort() { return gMachiningPort; }
Port<LinkTextLayout>& LinkTextLayoutPort() { return gTextLayoutPort; }
LinkMachining& LinkMachiningInForce() { return gMachiningPort.Get(); }
LinkTextLayout& LinkTextLayoutInForce() { return gTextLayoutPort.Get(); }
TextOutlines& TextOutlinesInForce() { return TextOutlinesPort().Get(); }
