// Linked into every bench program: its temporary folder is made before main,
// so no bench writes its stores straight into the system's temp folder.
#include "../bench_temp.h"

namespace {

const std::string gBenchFolder = bench_support::MakeBenchFolder("zarn-bench");

}  // namespace
