/*
 * Links the audio source's mute flag to a stored string in which "off" means muted.
 */
#include "battle/flow/MuteSetting.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/PlayerPrefs.h"

bool MuteSetting::StoredMute() const { return engine::PlayerPrefs::GetString(key, "on") == "off"; }

void MuteSetting::Apply(engine::AudioSource* source, bool mute) const {
    if (source) source->SetMute(mute);
    // Read back from the source, not taken from the argument.
    engine::PlayerPrefs::SetString(key, source && source->mute() ? "off" : "on");
    engine::PlayerPrefs::Save();
}
