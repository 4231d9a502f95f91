/*
 * Enters each renderer in its scene's Renderer while enabled, and gives it a serial that rises in
 * construction order.
 */
#include "engine/render/WorldRenderer.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {
std::uint64_t g_nextSerial = 1;
}  // namespace

WorldRenderer::WorldRenderer() : m_serial(g_nextSerial++) {}

void WorldRenderer::OnEnable() { scene().GetService<Renderer>().Add(*this); }

void WorldRenderer::OnDisable() { scene().GetService<Renderer>().Remove(*this); }

}  // namespace engine
