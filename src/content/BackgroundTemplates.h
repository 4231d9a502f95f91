#pragma once

/// Registers the battle backgrounds "Bgs/bg_0" … "Bgs/bg_9": a full-view scene with drifting clouds.
void RegisterBackgroundTemplates();
