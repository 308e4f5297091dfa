// The display list of the STL model for the 3D view: every triangle of the
// zone's model with its stored normal and one diffuse material, centred on
// the origin and scaled into the cube from -1 to 1. The list goes through a
// small sink so its content does not need a rendering context; the 3D view
// implements the sink on OpenGL.
#pragma once
#include <cstdint>

// The OpenGL values the list uses.
constexpr uint32_t kGlCompile = 0x1300, kGlLighting = 0x0B50, kGlTriangles = 4, kGlFront = 0x0404,
                   kGlDiffuse = 0x1201;
constexpr int32_t kModelDisplayList = 1;

class GlSink {
 public:
  virtual ~GlSink() = default;
  virtual void NewList(int32_t list, uint32_t mode) = 0;
  virtual void Enable(uint32_t capability) = 0;
  virtual void Begin(uint32_t mode) = 0;
  virtual void Material(uint32_t face, uint32_t parameter, const float rgba[4]) = 0;
  virtual void Normal(float x, float y, float z) = 0;
  virtual void Vertex(float x, float y, float z) = 0;
  virtual void End() = 0;
  virtual void EndList() = 0;
};

// Replaces display list 1 with the model of gCurrentZoneElement. A model
// without extent in any direction is refused with a message; false then and
// the sink is not touched.
bool BuildModelDisplayList(GlSink& gl);
