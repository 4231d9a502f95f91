#include "FuzzTargets.h"

#include "data/PlayerDataSerializer.h"
#include "data/TheEncryptionManager.h"

namespace fuzz {
namespace {

/// What a load does with a save file's text; a record that loads must save and load back to the
/// very same document, or the next save would change the player's progress.
void LoadSaveText(std::string_view text) {
    std::string error;
    const auto xml = TheEncryptionManager::DecryptData(text, &error);
    Require(xml || !error.empty(), "a save file that does not decrypt says why");
    if (!xml) return;
    const auto record = PlayerDataSerializer::FromXml(*xml, &error);
    Require(record || !error.empty(), "a save file that does not parse says why");
    if (!record) return;
    const auto saved = PlayerDataSerializer::ToXml(*record, &error);
    Require(saved.has_value(), "a record read from a save file can be written again");
    const auto reloaded = PlayerDataSerializer::FromXml(*saved, &error);
    Require(reloaded.has_value(), "a written record reads back");
    Require(PlayerDataSerializer::ToXml(*reloaded) == saved, "saving a reloaded record writes the same document");
}

}  // namespace

void SaveFile(Input input) {
    QuietLog();
    const std::string_view text = TextOf(input);
    LoadSaveText(text);
    const auto asSaved = TheEncryptionManager::EncryptData(text);
    Require(asSaved.has_value(), "any text encrypts under the default key");
    LoadSaveText(*asSaved);
}

}  // namespace fuzz
