// Test meshes.
#include "support/stl_meshes.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "files/legacy/old_records.h"

namespace {

// Builds test meshes from corner points and writes them out as STL files. Each shape sends its
// corners through Tri, directly or by way of Quad, and the order of the corners decides which way
// a facet faces. Triangles share no vertices: each record holds its own copies. The two writers
// take any such mesh and store its facets in order.
struct V {
  float x, y, z;
};

void Tri(Mesh& m, V a, V b, V c) {
  TriangleRecord t;
  t.x1 = a.x, t.y1 = a.y, t.z1 = a.z;
  t.x2 = b.x, t.y2 = b.y, t.z2 = b.z;
  t.x3 = c.x, t.y3 = c.y, t.z3 = c.z;
  // The corners must be set by now, as the normal is worked out from them.
  CalcTriangleNormal(t);
  m.push_back(t);
}

// The quad a b c d (counter-clockwise seen from outside) as two triangles.
void Quad(Mesh& m, V a, V b, V c, V d) {
  // Both halves keep the quad's turning direction along the diagonal a to c, so their normals
  // agree.
  Tri(m, a, b, c);
  Tri(m, a, c, d);
}

}  // namespace

Mesh BoxMesh(float x0, float y0, float z0, float x1, float y1, float z1) {
  Mesh m;
  Quad(m, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});  // bottom
  Quad(m, {x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1});  // top
  Quad(m, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1});  // front
  Quad(m, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});  // right
  Quad(m, {x1, y1, z0}, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1});  // back
  Quad(m, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1});  // left
  return m;
}

Mesh SteppedBlockMesh(float length, float width, float lowHeight, float highHeight) {
  Mesh m = BoxMesh(0, 0, 0, length, width, lowHeight);
  // highHeight is measured from z = 0, not from the step: heights 10 and 25 make the upper box 15
  // thick. It must exceed lowHeight, or the upper box turns inside out. The touching faces at the
  // step stay in the mesh, giving 24 triangles.
  const Mesh top = BoxMesh(0, 0, lowHeight, length / 2, width, highHeight);
  m.insert(m.end(), top.begin(), top.end());
  return m;
}

Mesh CylinderMesh(float radius, float length, int segments) {
  Mesh m;
  const double step = 2 * M_PI / segments;
  for (int i = 0; i < segments; ++i) {
    const float y0 = static_cast<float>(radius * std::cos(i * step)), z0 = static_cast<float>(radius * std::sin(i * step));
    const float y1 = static_cast<float>(radius * std::cos((i + 1) * step));
    const float z1 = static_cast<float>(radius * std::sin((i + 1) * step));
    Quad(m, {0, y0, z0}, {0, y1, z1}, {length, y1, z1}, {length, y0, z0});
    // The two caps turn opposite ways so that one faces -X and the other +X. Each segment adds
    // four triangles, so 8 segments give 32.
    Tri(m, {0, 0, 0}, {0, y1, z1}, {0, y0, z0});
    Tri(m, {length, 0, 0}, {length, y0, z0}, {length, y1, z1});
  }
  return m;
}

Mesh SphereMesh(float radius, int rings, int segments) {
  Mesh m;
  auto at = [&](int r, int s) {
    const double theta = M_PI * r / rings, phi = 2 * M_PI * s / segments;
    return V{static_cast<float>(radius * std::sin(theta) * std::cos(phi)),
             static_cast<float>(radius * std::sin(theta) * std::sin(phi)),
             static_cast<float>(radius * std::cos(theta))};
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const V a = at(r, s), b = at(r + 1, s), c = at(r + 1, s + 1), d = at(r, s + 1);
      // At a pole two corners of the patch fall together, so the triangle using both is left out.
      // With 4 rings and 8 segments that leaves 48 triangles; a single ring would give none.
      if (r != 0) Tri(m, a, b, d);
      if (r != rings - 1) Tri(m, b, c, d);
    }
  return m;
}

Mesh OpenSheetMesh(float width, float height, int nx, int ny) {
  Mesh m;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      // Edges come from the index, not from a running sum, so neighbouring cells get identical
      // floats: width 10 in 4 cells puts cell 1 at 2.5 to 5.
      const float x0 = width * i / nx, x1 = width * (i + 1) / nx, y0 = height * j / ny, y1 = height * (j + 1) / ny;
      Quad(m, {x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0});
    }
  return m;
}

void WriteBinaryStlFile(const std::string& path, const Mesh& mesh) {
  std::ofstream f(path, std::ios::binary);
  char header[80] = "test mesh";
  f.write(header, sizeof header);
  const uint32_t n = static_cast<uint32_t>(mesh.size());
  // Numbers go out in the machine's own byte order, which must be little-endian for STL.
  f.write(reinterpret_cast<const char*>(&n), 4);
  for (const TriangleRecord& t : mesh) {
    const float v[12] = {t.nx, t.ny, t.nz, t.x1, t.y1, t.z1, t.x2, t.y2, t.z2, t.x3, t.y3, t.z3};
    f.write(reinterpret_cast<const char*>(v), sizeof v);
    // Written apart from the floats, since a struct of both would be padded from 50 bytes to 52. A
    // box of 12 triangles makes 84 + 12 * 50 = 684 bytes.
    const uint16_t attribute = 0;
    f.write(reinterpret_cast<const char*>(&attribute), 2);
  }
}

void WriteAsciiStlFile(const std::string& path, const Mesh& mesh) {
  // The stream's default six significant digits apply, so 123.4567 is written as 123.457 and
  // coordinates may differ slightly from the binary file's.
  std::ofstream f(path);
  f << "solid test\n";
  for (const TriangleRecord& t : mesh) {
    f << "  facet normal " << t.nx << ' ' << t.ny << ' ' << t.nz << "\n    outer loop\n";
    f << "      vertex " << t.x1 << ' ' << t.y1 << ' ' << t.z1 << '\n';
    f << "      vertex " << t.x2 << ' ' << t.y2 << ' ' << t.z2 << '\n';
    f << "      vertex " << t.x3 << ' ' << t.y3 << ' ' << t.z3 << '\n';
    f << "    endloop\n  endfacet\n";
  }
  f << "endsolid test\n";
}
