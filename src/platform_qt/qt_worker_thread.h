// The workers of the plain modules as Qt threads: a QThread has the event
// dispatcher that the socket notifiers of a serial port or a socket made on
// it register with (a plain thread has none, and Qt refuses them there).
#pragma once

// Installs the Qt threads as the starter of every later worker.
void InstallQtWorkerThreads();
