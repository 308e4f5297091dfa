// The neighbours' port and its neutral answers.
#include "drawing/mainwindow/neighbours.h"

#include "drawing/mainwindow/main_services.h"

// Answers Neighbours() through a port built on the neutral object, whose service dialog only
// reports that it is not available yet.
void MainNeighbours::ShowServiceFunctions() { ShowNotAvailableYet("frmServiceFunctions"); }

namespace {
MainNeighbours gNeutral;
// constinit has the port initialised before any dynamic initialiser runs.
constinit Port<MainNeighbours> gPort("MainNeighbours", gNeutral);
}  // namespace

Port<MainNeighbours>& MainNeighboursPort() { return gPort; }
MainNeighbours& Neighbours() { return gPort.Get(); }
