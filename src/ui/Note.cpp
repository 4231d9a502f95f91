#include "ui/Note.h"

#include <array>
#include <cctype>
#include <set>
#include <utility>

#include "battle/flow/MainCode_Gameplay.h"
#include "battle/flow/TheEventManager.h"
#include "battle/flow/TheSoundManager.h"
#include "data/StoredNames.h"
#include "data/TheDataManager.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideText.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/PopupButtons.h"
#include "ui/TheUiManager.h"

using SOUND = TheSoundManager::SOUND;
using SUPPORT = TheEnumManager::SUPPORT;
using POP_UP = TheUiManager::POP_UP;

namespace {

constexpr std::string_view kGiftText = "Congratulations! \n You have received a gift!";

std::string FreeGemText() {
    TheDataManager* data = TheDataManager::Instance;
    const IAPdata* pack = data ? data->m_IapMananger.GetIapPack(TheEnumManager::IAP_PACKAGE::pack_FreeCoin) : nullptr;
    if (!pack) {
        engine::Log::Warning("NOTE: no pack_FreeCoin coin pack; the free-coin notice names no amount");
        return "You got + coins.";
    }
    return "You got +" + std::to_string(pack->iCoinToAdd) + " coins.";
}

/// Raises each support's stock by one, then saves once and tells the screens. A support the record
/// has no stock entry for is skipped (logged once per support).
void GiveSupports(std::initializer_list<SUPPORT> supports) {
    if (!TheDataManager::Instance) return;
    ThePlayerData& player = TheDataManager::Instance->THE_DATA_PLAYER;
    static std::set<SUPPORT> reportedMissing;
    for (SUPPORT support : supports) {
        if (const ThePlayerData::Support* stock = player.GetSupport(support)) {
            player.SetSupport(support, stock->iValue + 1);
        } else if (reportedMissing.insert(support).second) {
            engine::Log::Warning("NOTE: the player record has no stock of " + std::string(TheEnumManager::ToName(support)) +
                                 "; the gift skips it");
        }
    }
    TheDataManager::Instance->SaveDataPlayer();
    TheEventManager::PostGameEvent_OnUpdateInfo();
}

void OpenMarketplace() {
    const std::string link = engine::PlayerPrefs::GetString(StoredNames::kMarketplaceLink);
    engine::Log::Info("MARKETPLACE link " + engine::LogText(link));
    if (link.empty()) return;
    if (!Note::IsMarketplaceLink(link)) {
        engine::Log::Warning("MARKETPLACE link is not an https address with a host; not opened");
        return;
    }
    engine::Application::OpenURL(link);
}

void GiveFreeCoins() {
    TheDataManager* data = TheDataManager::Instance;
    if (IAPdata* pack = data ? data->m_IapMananger.GetIapPack(TheEnumManager::IAP_PACKAGE::pack_FreeCoin) : nullptr) pack->Get();
}

/// The revive; without a battle going on there is nobody to bring back.
/// The revive belongs to the battle that was lost: a reward that lands after the player has moved on
/// (the notice opens half a second after the video) must not swap a living character for a fresh one.
void ContinueBattle() {
    MainCode_Gameplay* battle = MainCode_Gameplay::Instance;
    if (!battle) return;
    if (!battle->GAME_MANAGER.IsCurrent(GameManager::GAME_STATUS::gameover)) {
        engine::Log::Info("continue_game: no lost battle to continue");
        return;
    }
    battle->ContinueGame();
}

/// Why saving fails, for the save-problem notice.
std::string g_saveProblem;

std::string SaveProblemText() { return "Your progress cannot be saved: " + g_saveProblem + ". It is kept until you quit."; }

void HideNote() {
    if (TheUiManager::Instance) TheUiManager::Instance->HidePopup(POP_UP::note);
}

/// One notice: the text it shows and what its OK button grants (nothing when the action is empty).
struct Notice {
    std::string_view id;
    std::string (*text)();
    void (*onDone)();
};

template <const std::string_view& Text>
std::string Fixed() {
    return std::string(Text);
}

constexpr std::string_view kNotEnoughCoin = "You don't have enough coins.";
constexpr std::string_view kContinueGame = "Click OK button to continue!";
constexpr std::string_view kNotEnoughLevel = "Reach higher level to unlock this item!";
constexpr std::string_view kBuyNft = "Go to marketplace!";

const std::array<Notice, 11> kNotices = {{
    // Hiding here as well as after the action posts OnHidePopup twice, as this notice always has.
    {"not_enough_coin", Fixed<kNotEnoughCoin>, HideNote},
    {"free_gem", FreeGemText, GiveFreeCoins},
    {"continue_game", Fixed<kContinueGame>, ContinueBattle},
    {"gift_1", Fixed<kGiftText>, [] { GiveSupports({SUPPORT::supper_arrow, SUPPORT::freeze}); }},
    {"gift_2", Fixed<kGiftText>, [] { GiveSupports({SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp}); }},
    {"gift_3", Fixed<kGiftText>,
     [] { GiveSupports({SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield}); }},
    {"gift_4", Fixed<kGiftText>,
     [] { GiveSupports({SUPPORT::supper_arrow, SUPPORT::freeze, SUPPORT::more_hp, SUPPORT::shield}); }},
    {"x2_giftcoin", Fixed<kGiftText>, TheEventManager::PostGameEvent_OnX2Coin},
    {"not_enough_level_to_unlock", Fixed<kNotEnoughLevel>, nullptr},
    {"buy_nft", Fixed<kBuyNft>, OpenMarketplace},
    {Note::kSaveProblemId, SaveProblemText, nullptr},
}};

const Notice* FindNotice(std::string_view id) {
    for (const Notice& notice : kNotices) {
        if (notice.id == id) return &notice;
    }
    return nullptr;
}

/// The notice component; the popup object is built inactive, so before its first showing only the
/// popup manager can reach it.
Note* LiveNote() {
    if (Note::Instance) return Note::Instance;
    if (!TheUiManager::Instance) return nullptr;
    const auto& entries = TheUiManager::Instance->LIST_POP_UP;
    const size_t index = size_t(POP_UP::note);
    if (index >= entries.size() || !entries[index].objPopup) return nullptr;
    return entries[index].objPopup->GetComponent<Note>();
}

}  // namespace

std::string_view Note::NameOf(NOTE note) {
    switch (note) {
        case NOTE::not_enough_coin: return "not_enough_coin";
        case NOTE::not_enough_level_to_unlock: return "not_enough_level_to_unlock";
        case NOTE::buy_nft: return "buy_nft";
    }
    return {};
}

std::string Note::TextOf(std::string_view _id) {
    const Notice* notice = FindNotice(_id);
    return notice ? notice->text() : std::string();
}

void Note::SetNote(std::string_view _id) {
    NOTE_CONTENT = std::string(_id);
    Note* note = LiveNote();
    if (!note) {
        engine::Log::Warning("NOTE: no notice popup to show '" + NOTE_CONTENT + "'");
        return;
    }
    if (note->buBack) note->buBack->gameObject().SetActive(true);
    const Notice* notice = FindNotice(_id);
    if (notice && note->txtContent) note->txtContent->text = notice->text();
}

void Note::SetSaveProblem(std::string_view reason) {
    g_saveProblem = std::string(reason);
    SetNote(kSaveProblemId);
}

bool Note::IsMarketplaceLink(std::string_view link) {
    constexpr std::string_view scheme = "https://";
    if (link.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower((unsigned char)link[i]) != scheme[i]) return false;
    }
    for (char c : link) {
        if (std::isspace((unsigned char)c) || std::iscntrl((unsigned char)c)) return false;
    }
    const std::string_view rest = link.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Credentials in front of the host would let the link name one site and open another.
    if (authority.find('@') != std::string_view::npos) return false;
    const std::string_view host = authority.substr(0, authority.rfind(':'));
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
        if (!std::isalnum((unsigned char)c) && c != '.' && c != '-') return false;
    }
    if (host.size() < authority.size()) {
        const std::string_view port = authority.substr(host.size() + 1);
        if (port.empty()) return false;
        for (char c : port) {
            if (!std::isdigit((unsigned char)c)) return false;
        }
    }
    return true;
}

void Note::ActOnNote(std::string_view id) {
    const Notice* notice = FindNotice(id);
    if (notice && notice->onDone) notice->onDone();
}

void Note::Awake() {
    if (!Instance) Instance = this;
}

void Note::OnDisable() { NOTE_CONTENT.clear(); }

void Note::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Note::Start() { WireButtons(*this, {buBack, buDone}); }

void Note::SetButton(engine::Button& _bu) {
    if (&_bu == buBack.get()) {
        TheSoundManager::Play(SOUND::ui_click_back);
        HideNote();
    } else if (&_bu == buDone.get()) {
        TheSoundManager::Play(SOUND::ui_click_next);
        // Spent before the action runs, so nothing the action triggers can grant it a second time.
        const std::string id = std::exchange(NOTE_CONTENT, std::string());
        ActOnNote(id);
        HideNote();
    }
}
