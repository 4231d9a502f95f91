#pragma once
#include "engine/render/Color.h"

/// The colours of the art (assets/sprites/PALETTE.md) that code draws with, by their palette names,
/// so text and tints stay in the art's palette.
namespace Palette {
/// Outline of every foreground shape: the lettering on light panels and skies.
inline constexpr engine::Color ink = engine::Color::FromBytes(0x24, 0x1a, 0x2b);
/// Red button edge: titles on the parchment panels.
inline constexpr engine::Color ui_red_dark = engine::Color::FromBytes(0xb1, 0x33, 0x2a);
/// Flame edge: floating damage numbers, readable on every sky and ground.
inline constexpr engine::Color fire_red = engine::Color::FromBytes(0xe8, 0x45, 0x2c);
/// Gold trim: the frame round the button the keys or the d-pad have focused.
inline constexpr engine::Color gold = engine::Color::FromBytes(0xf2, 0xc2, 0x30);
/// The ice block's colour: frozen combatants are tinted with it.
inline constexpr engine::Color ice = engine::Color::FromBytes(0xbf, 0xef, 0xff);
/// Soft highlight: counts on the dark support buttons.
inline constexpr engine::Color cream = engine::Color::FromBytes(0xff, 0xf4, 0xdc);
/// The loading overlay at its darkest, shown through every change of scene; the window shows it
/// from the moment it opens until the menu is ready.
inline constexpr engine::Color loading = engine::Color{0.06f, 0.06f, 0.09f, 1.0f};
}  // namespace Palette
