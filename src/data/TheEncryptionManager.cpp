/*
 * Encrypts save text into Base64 and turns it back, with a length-checked key and every failure
 * reported as an empty optional plus an optional error message. Encryption runs the cipher first
 * and Base64 second; decryption goes the other way, checks for whole blocks in between and repairs
 * invalid UTF-8 last. RunCipher serves both directions, so the key check and size limit are the
 * same for each. The overloads without a key text read it from the configuration and forward to
 * those that take one.
 */
#include "data/TheEncryptionManager.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>

#include "data/StoredNames.h"
#include "engine/platform/Config.h"

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Copies the first kKeyBytes bytes as they are, so an 18-byte text and its first 16 bytes alone
// give the same key. A shorter text is refused rather than padded, and key is then left unfilled.
bool KeyFrom(std::string_view keyText, unsigned char (&key)[TheEncryptionManager::kKeyBytes], std::string* error) {
    if (keyText.size() < TheEncryptionManager::kKeyBytes) {
        SetError(error, "the key text has " + std::to_string(keyText.size()) + " bytes; the cipher needs at least " +
                            std::to_string(TheEncryptionManager::kKeyBytes));
        return false;
    }
    for (std::size_t i = 0; i < TheEncryptionManager::kKeyBytes; ++i) key[i] = static_cast<unsigned char>(keyText[i]);
    return true;
}

/// One whole AES-128-ECB pass with PKCS#7 padding, in either direction.
std::optional<std::string> RunCipher(std::string_view input, std::string_view keyText, bool encrypt, std::string* error) {
    unsigned char key[TheEncryptionManager::kKeyBytes];
    if (!KeyFrom(keyText, key, error)) return std::nullopt;
    // OpenSSL takes and returns lengths as int. The margin of 32 leaves room for the extra block,
    // so neither the cast of the input size nor written + last can overflow.
    if (input.size() > std::size_t(INT_MAX) - 32) {
        SetError(error, "the text is too long to encrypt");
        return std::nullopt;
    }
    // The smart pointer frees the context on every return path below.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // ECB uses no initialisation vector, hence the last null pointer. PKCS#7 padding is OpenSSL's
    // default and is not switched on explicitly here.
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, key, nullptr, encrypt ? 1 : 0) != 1) {
        SetError(error, "the AES cipher could not be set up");
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes: 5 bytes of input become 16, while 16 become 32. One spare block
    // therefore covers the largest result.
    std::string output(input.size() + 16, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    int last = 0;
    // The update step handles the blocks it can finish, and the final step appends after them,
    // hence out + written. When encrypting, the final step writes the padded last block; when
    // decrypting, it checks and strips the padding, which is where a wrong key normally shows.
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(input.data()), int(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), out + written, &last) != 1) {
        SetError(error, "the padding does not check out (a wrong key or a damaged file)");
        return std::nullopt;
    }
    // Cuts the buffer to the bytes really produced; otherwise spare zero bytes would end up in the
    // Base64 or in the decrypted text.
    output.resize(std::size_t(written + last));
    return output;
}

std::string ToBase64(std::string_view bytes) {
    // Each started group of 3 bytes gives 4 characters, and EVP_EncodeBlock also writes a closing
    // NUL, hence the + 1. For 16 bytes that is 4 * 6 + 1 = 25, cut to the returned length of 24
    // below.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                       reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    text.resize(std::size_t(length));
    return text;
}

/// Only the Base64 alphabet, its '=' fill and whitespace. OpenSSL's decoder treats '-' as the end of
/// a PEM body and stops there without complaint, so everything else is refused before it gets there.
bool HasOnlyBase64Characters(std::string_view text) {
    // Built once, on the first call. The cast to unsigned char keeps bytes above 127 from becoming
    // negative indexes.
    static const std::array<bool, 256> allowed = [] {
        std::array<bool, 256> table{};
        for (char c : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/= \t\r\n")) {
            table[static_cast<unsigned char>(c)] = true;
        }
        return table;
    }();
    return std::all_of(text.begin(), text.end(), [](char c) { return allowed[static_cast<unsigned char>(c)]; });
}

std::optional<std::string> FromBase64(std::string_view text, std::string* error) {
    if (!HasOnlyBase64Characters(text) || text.size() > std::size_t(INT_MAX)) {
        SetError(error, "the text is not Base64");
        return std::nullopt;
    }
    // Four characters decode to at most 3 bytes, and the extra 3 leave slack for an incomplete
    // group. 24 characters get 21 bytes of room, and at most 18 are used.
    std::string bytes(3 * (text.size() / 4) + 3, '\0');
    const std::unique_ptr<EVP_ENCODE_CTX, decltype(&EVP_ENCODE_CTX_free)> context(EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
    if (!context) {
        SetError(error, "the Base64 decoder could not be set up");
        return std::nullopt;
    }
    EVP_DecodeInit(context.get());
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    int written = 0;
    int last = 0;
    // Only a negative result is an error: the update step returns 0, not 1, when it has met the
    // end of the data, as it does after '=' fill. A test for != 1 would refuse good text.
    if (EVP_DecodeUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char*>(text.data()), int(text.size())) < 0 ||
        EVP_DecodeFinal(context.get(), out + written, &last) < 0) {
        SetError(error, "the text is not Base64");
        return std::nullopt;
    }
    bytes.resize(std::size_t(written + last));
    return bytes;
}

/// Each maximal ill-formed subsequence becomes one U+FFFD, the usual decoder practice.
std::string ReplaceInvalidUtf8(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    std::size_t i = 0;
    while (i < in.size()) {
        const auto lead = static_cast<unsigned char>(in[i]);
        if (lead < 0x80) {
            out += char(lead);
            ++i;
            continue;
        }
        // Stays 0 for a byte that cannot start a sequence: a stray continuation byte, C0, C1, or
        // F5 and above. Such a byte is replaced on its own.
        int needed = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            if (lead == 0xE0) low = 0xA0;   // no overlong forms
            if (lead == 0xED) high = 0x9F;  // no surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
        }
        // Takes continuation bytes for as long as they fit. For E2 82 41 it accepts 82 and stops
        // at 41, so the first two bytes become one replacement and the 'A' is kept.
        std::size_t next = i + 1;
        int found = 0;
        while (found < needed && next < in.size()) {
            const auto c = static_cast<unsigned char>(in[next]);
            if (c < low || c > high) break;
            // The narrowed range applies to the second byte only; later ones may be anything from
            // 80 to BF.
            low = 0x80;
            high = 0xBF;
            ++next;
            ++found;
        }
        if (needed > 0 && found == needed) {
            out.append(in.substr(i, next - i));
        } else {
            out.append(kReplacementCharacter);
        }
        // next is at least i + 1, so the loop always moves on, and the byte that broke a sequence
        // is examined again as a possible lead.
        i = next;
    }
    return out;
}

}  // namespace

std::string TheEncryptionManager::KEY_FOR_ENCRYPTION() { return engine::Config::GetString(StoredNames::kSaveFileKey, kDefaultKeyText); }

// Applies the same minimum length as KeyFrom, so a bad setting can be reported before any text is
// encrypted or decrypted. Both must change together.
bool TheEncryptionManager::CheckKeySetting(std::string* error) {
    const std::string key = KEY_FOR_ENCRYPTION();
    if (key.size() >= kKeyBytes) return true;
    SetError(error, "the setting \"" + std::string(StoredNames::kSaveFileKey) + "\" (the save file's key text) has " + std::to_string(key.size()) +
                        " bytes; it must hold at least " + std::to_string(kKeyBytes) +
                        " (set in assets/config.json, or in the config.json of the settings folder)");
    return false;
}

std::optional<std::string> TheEncryptionManager::EncryptData(std::string_view toEncrypt, std::string* error) {
    return EncryptData(toEncrypt, KEY_FOR_ENCRYPTION(), error);
}

std::optional<std::string> TheEncryptionManager::DecryptData(std::string_view toDecrypt, std::string* error) {
    return DecryptData(toDecrypt, KEY_FOR_ENCRYPTION(), error);
}

std::optional<std::string> TheEncryptionManager::EncryptData(std::string_view toEncrypt, std::string_view keyText, std::string* error) {
    auto cipherBytes = RunCipher(toEncrypt, keyText, true, error);
    if (!cipherBytes) return std::nullopt;
    return ToBase64(*cipherBytes);
}

std::optional<std::string> TheEncryptionManager::DecryptData(std::string_view toDecrypt, std::string_view keyText, std::string* error) {
    const auto cipherBytes = FromBase64(toDecrypt, error);
    if (!cipherBytes) return std::nullopt;
    // Padding makes even an empty text one full block, so real cipher text is never empty and is
    // always a multiple of 16 bytes.
    if (cipherBytes->empty() || cipherBytes->size() % 16 != 0) {
        SetError(error, "the cipher text is " + std::to_string(cipherBytes->size()) + " bytes, not whole 16-byte blocks");
        return std::nullopt;
    }
    const auto plain = RunCipher(*cipherBytes, keyText, false, error);
    if (!plain) return std::nullopt;
    return ReplaceInvalidUtf8(*plain);
}
