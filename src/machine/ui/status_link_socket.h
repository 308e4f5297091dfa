// The status link's socket on Qt Network, and the link as the program runs
// it: made on its first message from the settings read by then.
#pragma once
#include <memory>

#include "machine/link/status_link.h"

std::unique_ptr<StatusLinkSocket> MakeQtStatusLinkSocket();
// The settings of the status link as start-up read them.
StatusLinkSettings CurrentStatusLinkSettings();
