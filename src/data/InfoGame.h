#pragma once
#include <string>

/// Game-wide links, addresses and advert identifiers, one asset held by the data root as GAME_INFO.
/// Every text comes from the asset; none is built into the code.
struct InfoGame {
    /// The game's name; nothing reads it.
    std::string NAME_GAME;
    /// The maker's other games (about popup).
    std::string strLinkMoreGame;
    /// The game's store page, opened to rate or like it.
    std::string strLinkLike;
    /// Social page link.
    std::string strFacebook;
    /// Privacy policy link; nothing reads it.
    std::string strPolicy;
    /// Asset path of the logo sprite of the about popup.
    std::string sprLogoPNG;
    /// Postal address shown in the about popup.
    std::string strAddress;
    /// Recipient of the problem-report mail.
    std::string strEmailReport;
    /// Contact address shown in the about popup.
    std::string strEmailContact;
    /// Application id at the banner/interstitial/rewarded ad network.
    std::string strNetwork_IdPublisher;
    std::string strNetwork_Id_Banner;
    std::string strNetwork_Id_Interstitial;
    std::string strNetwork_Id_VideoReward;
    /// Test device id for the ad network.
    std::string strTestDevicesId;
    /// Game id at the second rewarded-video service.
    std::string strVideoServiceId;
};
