// While the section window is open, the shared editing operations (delete,
// select, move, copy, mirror, rotate, symbols) reach its picture and prompt
// through the view hooks: these layers lie over the hooks the ports hold
// (ViewHooksOverlay(), GeometryViewOverlay()), answer the section window's
// calls and pass every other call on.
#pragma once

class SurfSchnittHost;

// Installs the layers for host (once; a second call only changes the host).
void InstallSurfSchnittHooks(SurfSchnittHost& host);
// Takes the layers off again.
void RemoveSurfSchnittHooks();
