#include "content/Game.h"

#include <set>

#include "content/BackgroundTemplates.h"
#include "content/CharacterTemplates.h"
#include "content/EffectTemplates.h"
#include "content/GameplayScene.h"
#include "content/LevelTemplates.h"
#include "content/MenuScene.h"
#include "content/Palette.h"
#include "content/PopupCanvas.h"
#include "content/ProjectileTemplates.h"
#include "content/ReplayDesk.h"
#include "content/StoreOverlay.h"
#include "content/SoundBank.h"
#include "data/GameDataLoader.h"
#include "data/TheEncryptionManager.h"
#include "online/ApiManager.h"
#include "engine/core/Scene.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/FocusNavigator.h"
#include "ui/Setting.h"

std::set<std::string> EnemyTemplates(const TheWeaponManager::Def& catalog) {
    std::set<std::string> templates;
    for (const CharacterData& record : catalog.LIST_CHARACTER_DATA) {
        if (record.eKindOfCharacter == TheEnumManager::KIND_OF_CHARACTER::character) continue;
        templates.insert(record.LIST_PREFAB.begin(), record.LIST_PREFAB.end());
    }
    return templates;
}

bool InstallGame(engine::Scene& scene, std::string* error) {
    // A key the cipher cannot use would make every save fail, so it stops the start instead.
    if (!TheEncryptionManager::CheckKeySetting(error)) return false;
    GameData data;
    if (!GameDataLoader::Load(engine::Paths::AssetsDir(), data, error)) return false;
    if (!RegisterLevelTemplates(engine::Paths::AssetsDir(), EnemyTemplates(data.catalog), error)) return false;
    // The art ships beside the data; every sprite of the game comes through the one library.
    engine::SpriteLibrary::SetRoot(engine::Paths::AssetsDir());

    // The data root first: it loads the player record as it is created, and the catalog's first
    // frame reads that record.
    scene.CreateObject("TheDataManager").AddComponent<TheDataManager>(std::move(data.dataRoot));
    scene.CreateObject("TheWeaponManager").AddComponent<TheWeaponManager>(std::move(data.catalog));
    CreateSoundManagers(scene);
    Setting::ApplyStoredFullscreen();
    CreatePopupManager(scene);
    // Keys and the d-pad work every menu and popup; a battle lends them to aiming while no popup shows.
    scene.GetService<engine::FocusNavigator>().frameColor = Palette::gold;
    InstallMonetization(scene);
    scene.CreateObject("ApiManager").AddComponent<ApiManager>();

    RegisterEffectTemplates();
    RegisterBackgroundTemplates();
    RegisterCharacterTemplates();
    InstallProjectileContent(scene);
    RegisterShopTrackTemplates();
    scene.RegisterSceneBuilder("Menu", BuildMenuScene);
    // Every battle is recorded, or played back from a replay, from the moment its scene is built.
    ReplayDesk& replays = scene.GetService<ReplayDesk>();
    scene.RegisterSceneBuilder("Gameplay", [&replays](engine::Scene& battle) {
        replays.BeginBattle();
        BuildGameplayScene(battle);
    });
    return true;
}
