#pragma once

/// Every name the game stores under or reads back from outside itself: the save file, the replays,
/// the keys of the stored settings and the keys of config.json. A stored name outlives the code that
/// wrote it, so each is written here once and nowhere else; renaming one strands what players already have.
/// The engine keeps its own names (the settings file, the log, the window size, the store and advert
/// providers) beside the code that uses them.
namespace StoredNames {

/// The encrypted player record in the data folder.
inline constexpr const char* kSaveFile = "PlayerData.xml";
/// The folder of the newest battles' replays in the data folder, and how their files are named
/// (prefix, a time stamp, mode and level, extension); only files named so are ever pruned.
inline constexpr const char* kReplaysFolder = "replays";
inline constexpr const char* kReplayPrefix = "battle-";
inline constexpr const char* kReplayExtension = ".arcreplay";

// Stored settings.
/// Whether the first launch has run (1) or not (0, absent).
inline constexpr const char* kFirstTime = "firsttime";
/// The effects' and the music's mute switches, "on" or "off"; absent reads as "on".
inline constexpr const char* kSound = "Sound";
inline constexpr const char* kMusic = "Music";
/// The full-screen choice, "on" or "off"; absent reads as "off".
inline constexpr const char* kFullscreen = "Fullscreen";
/// The linked account id; empty or absent means no account is linked.
inline constexpr const char* kWallet = "Wallet";
/// The marketplace page of the last successful marketplace query.
inline constexpr const char* kMarketplaceLink = "MarketplaceLink";
/// The store transactions already credited, so none is credited twice.
inline constexpr const char* kProcessedTransactions = "ProcessedTransactions";

// Settings of config.json (a flag can override some of them).
/// The save file's key text.
inline constexpr const char* kSaveFileKey = "saveFileKey";
/// "Release" or "Debug".
inline constexpr const char* kBuildMode = "buildMode";
/// The account service's base URL, ending in /api/v1.
inline constexpr const char* kAccountServiceUrl = "accountServiceUrl";
/// Longest waits of an account exchange, in seconds: for the connection, and for the whole exchange.
inline constexpr const char* kAccountConnectTimeoutSeconds = "accountConnectTimeoutSeconds";
inline constexpr const char* kAccountTimeoutSeconds = "accountTimeoutSeconds";
/// The largest account-service reply read, in bytes; a longer one fails as a network error.
inline constexpr const char* kAccountReplyLimitBytes = "accountReplyLimitBytes";

}  // namespace StoredNames
