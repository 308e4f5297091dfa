// The composition root: builds the program's services and windows and
// installs every area's ports, in one place.
#pragma once
#include <memory>

class ComposedProgram;

// The program as main() runs it. Construction builds everything and installs
// the ports; destruction uninstalls them before the windows and services go.
class Program {
 public:
  Program();
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The start window's checks, then the main window's event loop; the exit
  // code of the event loop, 0 when the start window ended the program.
  int Run();

 private:
  std::unique_ptr<ComposedProgram> parts_;
};
