#pragma once
#include <atomic>
#include <memory>
#include <vector>

#include "battle/flow/TheEnumManager.h"

class CharacterBase;
class Arrow;
class Fireball;

/// The game's static publish/subscribe hub: components tell each other what happened without holding
/// references to each other. There is no instance; each event is one handler list that lives for the
/// whole run, across scene loads.
///
/// A handler is a (target, member operation) pair. Components subscribe when they become active and
/// unsubscribe the same handlers when they become inactive, so a handler never runs on an inactive or
/// destroyed component:
///
///     void OnEnable() override { TheEventManager::OnGameWin.Subscribe<&MainCode_Gameplay::HandleGameWin>(this); }
///     void OnDisable() override { TheEventManager::OnGameWin.Unsubscribe<&MainCode_Gameplay::HandleGameWin>(this); }
///
/// Posts are synchronous, on the main thread, in subscription order. Each list is an immutable value
/// swapped in by compare-and-swap, so subscribing is safe from any thread, and a handler that
/// subscribes or unsubscribes during a post changes only later posts.
class TheEventManager {
public:
    template <class... Args>
    class Event {
    public:
        /// Appends the handler; subscribing it twice makes it run twice per post. Virtual operations
        /// dispatch to the target's override.
        template <auto Operation, class T>
        void Subscribe(T* target) {
            Replace([&](std::vector<Handler>& list) { list.push_back(HandlerOf<Operation>(target)); });
        }
        /// Removes one occurrence of the same (target, operation), the last one if there are several;
        /// a handler that is not subscribed is ignored. Use the same T as when subscribing.
        template <auto Operation, class T>
        void Unsubscribe(T* target) {
            const Handler handler = HandlerOf<Operation>(target);
            Replace([&](std::vector<Handler>& list) {
                for (auto it = list.rbegin(); it != list.rend(); ++it) {
                    if (*it == handler) {
                        list.erase(std::next(it).base());
                        return;
                    }
                }
            });
        }
        /// Number of handlers subscribed now.
        std::size_t Count() const {
            const auto list = m_handlers.load();
            return list ? list->size() : 0;
        }

    private:
        friend class TheEventManager;

        struct Handler {
            void* target;
            void (*call)(void* target, Args... args);
            bool operator==(const Handler&) const = default;
        };
        using List = std::vector<Handler>;

        template <class T, auto Operation>
        static void Call(void* target, Args... args) {
            (static_cast<T*>(target)->*Operation)(args...);
        }
        template <auto Operation, class T>
        static Handler HandlerOf(T* target) {
            return Handler{static_cast<void*>(target), &Call<T, Operation>};
        }

        template <class Edit>
        void Replace(Edit edit) {
            std::shared_ptr<const List> current = m_handlers.load();
            for (;;) {
                auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
                edit(*next);
                if (m_handlers.compare_exchange_weak(current, std::shared_ptr<const List>(std::move(next)))) return;
            }
        }

        void Post(Args... args) const {
            // The list taken here is the one this post runs, whatever handlers do to the event meanwhile.
            const std::shared_ptr<const List> list = m_handlers.load();
            if (!list) return;
            for (const Handler& handler : *list) handler.call(handler.target, args...);
        }

        /// Empty until the first subscription.
        std::atomic<std::shared_ptr<const List>> m_handlers;
    };

    // The six handler kinds.
    using GameEvent = Event<>;
    /// The combatant concerned.
    using CharacterEvent = Event<CharacterBase&>;
    /// The combatant that was hit and the projectile that hit it.
    using CharacterHitEvent = Event<CharacterBase&, Arrow&>;
    using ArrowEvent = Event<Arrow&>;
    /// The fireball that exploded.
    using FireballEvent = Event<Fireball&>;
    /// The support that was activated.
    using SupportEvent = Event<TheEnumManager::SUPPORT>;

    static inline GameEvent OnPlayerShot;
    static inline GameEvent OnStartLevel;
    static inline GameEvent OnGameWin;
    static inline GameEvent OnGameOver;
    static inline GameEvent OnShowPopup;
    static inline GameEvent OnHidePopup;
    static inline GameEvent OnSoundOnOff;
    static inline GameEvent OnMusicOnOff;
    static inline GameEvent OnUpdateInfo;
    static inline GameEvent OnHighScore;
    static inline GameEvent OnChangeOutfit;
    static inline GameEvent OnHeadshot;
    static inline GameEvent OnUpdatePlayerHealth;
    static inline GameEvent OnX2Coin;
    static inline GameEvent OnLoadLevelDone;
    static inline GameEvent OnGetWeaponFromAds;
    static inline CharacterEvent OnCharacterDie;
    static inline CharacterEvent OnCharacterBorn;
    static inline CharacterHitEvent OnWeaponHitHat;
    static inline CharacterHitEvent OnWeaponHitShield;
    static inline CharacterHitEvent OnWeaponHitHeadshot;
    static inline CharacterHitEvent OnWeaponHitBody;
    static inline ArrowEvent OnNewArrow;
    static inline ArrowEvent OnDestroyArrow;
    static inline FireballEvent OnFireballExplosion;
    static inline SupportEvent OnActivedSupport;

    static void PostGameEvent_OnPLayerShot();
    static void PostGameEvent_OnStartLevel();
    static void PostGameEvent_OnGameWin();
    static void PostGameEvent_OnGameOver();
    static void PostGameEvent_OnShowPopup();
    static void PostGameEvent_OnHidePopup();
    static void PostGameEvent_OnSoundOnOff();
    static void PostGameEvent_OnMusicOnOff();
    static void PostGameEvent_OnUpdateInfo();
    static void PostGameEvent_OnHighScore();
    static void PostGameEvent_OnChangeOutfit();
    static void PostGameEvent_OnHeadshot();
    static void PostGameEvent_OnUpdatePlayerHealth();
    static void PostGameEvent_OnX2Coin();
    static void PostGameEvent_OnLoadLevelDone();
    static void PostGameEvent_OnGetWeaponFromAds();
    // The character posts serve the player's character as well as the enemies.
    static void PostEnemy_OnCharacterDie(CharacterBase& _character);
    static void PostEnemy_OnCharacterBorn(CharacterBase& _character);
    static void PostEnemy_OnWeaponHitHat(CharacterBase& _character, Arrow& _arrow);
    static void PostEnemy_OnWeaponHitShield(CharacterBase& _character, Arrow& _arrow);
    static void PostEnemy_OnWeaponHitHeadshot(CharacterBase& _character, Arrow& _arrow);
    static void PostEnemy_OnWeaponHitBody(CharacterBase& _character, Arrow& _arrow);
    static void PostEvent_OnNewArrow(Arrow& _arrow);
    static void PostEvent_OnDestroyArrow(Arrow& _arrow);
    static void PostEvent_FireballExplosion(Fireball& _arrow);
    /// Also writes "POST SUPPORT: <member name>" after the handlers, even when there are none.
    static void PostSupportEvent_OnActivedSupport(TheEnumManager::SUPPORT _support);
};
