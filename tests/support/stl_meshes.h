// Triangle meshes for the STL tests, in millimetres with outward normals: a
// box whose faces are two triangles each, a stepped block, a closed cylinder
// along X, a sphere-like mesh and an open flat sheet; and their STL files.
#pragma once
#include <string>
#include <vector>

#include "core/records/store_records.h"

using Mesh = std::vector<TriangleRecord>;

Mesh BoxMesh(float x0, float y0, float z0, float x1, float y1, float z1);
// Two boxes: the lower one full size, the upper one over its left half.
Mesh SteppedBlockMesh(float length, float width, float lowHeight, float highHeight);
// Closed, along X from 0 to length, axis on y = z = 0.
Mesh CylinderMesh(float radius, float length, int segments);
Mesh SphereMesh(float radius, int rings, int segments);
// A flat sheet at z = 0 of nx by ny cells: open, no walls.
Mesh OpenSheetMesh(float width, float height, int nx, int ny);

void WriteBinaryStlFile(const std::string& path, const Mesh& mesh);
void WriteAsciiStlFile(const std::string& path, const Mesh& mesh);
