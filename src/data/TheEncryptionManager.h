#pragma once
#include <optional>
#include <string>
#include <string_view>

/// Turns the save file's XML text into the text stored on disk and back: AES-128-ECB with PKCS#7
/// padding over the UTF-8 bytes, stored as standard Base64 (no line breaks). The key is the first 16
/// bytes of the key text setting; later bytes are ignored and nothing is hashed. Holds no state.
class TheEncryptionManager {
public:
    static constexpr std::string_view kDefaultKeyText = "copperlanterns7391";
    /// Bytes of key text the cipher needs.
    static constexpr std::size_t kKeyBytes = 16;

    /// The key text from the configuration (kDefaultKeyText when the setting is absent).
    static std::string KEY_FOR_ENCRYPTION();
    /// Whether the configured key text can be used; otherwise error names the setting and what is wrong.
    static bool CheckKeySetting(std::string* error);

    /// Base64 of the cipher bytes of toEncrypt, under the configured key; none if the key is too short.
    static std::optional<std::string> EncryptData(std::string_view toEncrypt, std::string* error = nullptr);
    /// The text back; none when the input is not Base64, its cipher bytes are not whole blocks, the
    /// padding does not check out (a wrong key or a damaged file) or the key is too short. Invalid
    /// UTF-8 in the result becomes U+FFFD.
    static std::optional<std::string> DecryptData(std::string_view toDecrypt, std::string* error = nullptr);

    // The same under an explicit key text.
    static std::optional<std::string> EncryptData(std::string_view toEncrypt, std::string_view keyText, std::string* error);
    static std::optional<std::string> DecryptData(std::string_view toDecrypt, std::string_view keyText, std::string* error);
};
