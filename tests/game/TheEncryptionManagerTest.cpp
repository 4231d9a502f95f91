/*
 * Checks how TheEncryptionManager turns text into one line of Base64 over AES-128-ECB cipher text,
 * turns it back, and refuses short keys and unreadable input. Encrypt and Decrypt call the manager
 * with a shared key, and CipherBytes undoes the Base64 so that whole 16-byte blocks can be
 * compared. One test sets the result against the openssl program, which must be installed. The
 * last one overrides the process-wide key setting and clears it before it ends.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "GameTestSupport.h"
#include "data/StoredNames.h"
#include "data/TheEncryptionManager.h"
#include "engine/platform/Config.h"
#include "engine/platform/Files.h"

namespace {

const std::string kKey = "copperlanterns7391";

std::string Encrypt(const std::string& text, const std::string& key = kKey) {
    std::string error;
    const auto cipher = TheEncryptionManager::EncryptData(text, key, &error);
    EXPECT_TRUE(cipher.has_value()) << error;
    return cipher.value_or("");
}

std::optional<std::string> Decrypt(const std::string& text, const std::string& key = kKey, std::string* error = nullptr) {
    return TheEncryptionManager::DecryptData(text, key, error);
}

/// The raw bytes of Base64 text, through OpenSSL's own decoder.
std::string CipherBytes(const std::string& base64) {
    std::string bytes(base64.size(), '\0');
    const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()), reinterpret_cast<const unsigned char*>(base64.data()),
                                  int(base64.size()));
    // EVP_DecodeBlock counts the fill characters as decoded zero bytes: 24 characters ending in
    // "==" give 18 bytes, and taking off 2 leaves the 16 of one block.
    const size_t fill = base64.ends_with("==") ? 2 : base64.ends_with("=") ? 1 : 0;
    bytes.resize(size_t(n) - fill);
    return bytes;
}

}  // namespace

TEST(TheEncryptionManager, CipherTextSizesFollowTheBlocksAndTheTextComesBack) {
    struct Case {
        std::string text;
        size_t base64Length;
    };
    // Padding adds 1 to 16 bytes, so n bytes of text fill (n / 16 + 1) * 16 bytes, and Base64
    // writes 4 characters for each started group of 3. So 15 bytes give 16 and then 24 characters,
    // while 16 bytes give 32 and then 44.
    const Case cases[] = {
        {"", 24},                                     // one whole padding block
        {std::string(15, 'x'), 24},                   // one byte of padding
        {std::string(16, 'x'), 44},                   // a whole padding block again: 32 bytes
        {std::string(17, 'x'), 44},                   //
        {"Grüße, 火の玉 and a snowman \u2603", 64},  // non-ASCII, 41 bytes
    };
    for (const Case& c : cases) {
        const std::string cipher = Encrypt(c.text);
        EXPECT_EQ(cipher.size(), c.base64Length) << c.text;
        EXPECT_EQ(cipher.find_first_of("\r\n"), std::string::npos);
        EXPECT_EQ(Decrypt(cipher), c.text);
    }
    EXPECT_TRUE(Encrypt("").ends_with("=="));
}

TEST(TheEncryptionManager, EcbAndTheKeyRule) {
    // Two equal block-aligned input blocks give two equal cipher blocks.
    const std::string bytes = CipherBytes(Encrypt("0123456789abcdef0123456789abcdef"));
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(bytes.substr(0, 16), bytes.substr(16, 16));
    EXPECT_NE(bytes.substr(0, 16), bytes.substr(32, 16));

    // These two keys agree in their first 16 bytes and differ only after them; the pair below
    // differs in the 16th byte.
    EXPECT_EQ(Encrypt("the same text", "copperlanterns73"), Encrypt("the same text", "copperlanterns7391 and more"));
    EXPECT_NE(Encrypt("the same text", "copperlanterns73"), Encrypt("the same text", "copperlanterns74"));

    std::string error;
    EXPECT_FALSE(TheEncryptionManager::EncryptData("text", "fifteen-bytes!!", &error).has_value());
    EXPECT_NE(error.find("16"), std::string::npos) << error;
    EXPECT_FALSE(Decrypt(Encrypt("text"), "fifteen-bytes!!").has_value());
}

TEST(TheEncryptionManager, UnreadableCipherTextIsRefused) {
    const std::string good = Encrypt("<ThePlayerData>some record text</ThePlayerData>");
    std::string lastBlockFlipped = good;
    // The 47 bytes of clear text make 48 cipher bytes, or 64 characters without fill. The fourth
    // character from the end therefore belongs to the last block, and changing it spoils the
    // padding found there after decryption.
    lastBlockFlipped[good.size() - 4] = lastBlockFlipped[good.size() - 4] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::string text;
        std::string key;
    };
    // Of the 64 good characters, cutting 3 leaves no whole groups of 4, and cutting 4 leaves 60,
    // which decode to 45 bytes and so to no whole blocks. The wrong key has 17 bytes, so it passes
    // the length rule and is caught later.
    const Case cases[] = {
        {"plain XML", "<?xml version=\"1.0\"?><ThePlayerData />", kKey},
        {"a PEM-style dash", good.substr(0, 8) + "-" + good.substr(8), kKey},
        {"Base64 cut mid-group", good.substr(0, good.size() - 3), kKey},
        {"whole groups but not whole blocks", good.substr(0, good.size() - 4), kKey},
        {"nothing at all", "", kKey},
        {"a wrong key", good, "lanterncopper7391"},
        {"a damaged last block", lastBlockFlipped, kKey},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Decrypt(c.text, c.key, &error).has_value()) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    // Whitespace around the text is allowed, as the platform's Base64 reader allows it.
    EXPECT_TRUE(Decrypt(good + "\n").has_value());
}

TEST(TheEncryptionManager, InvalidUtf8InTheClearTextBecomesTheReplacementCharacter) {
    const std::string replacement = "\xEF\xBF\xBD";
    // E2 82 could begin a character, so the pair is replaced as one; C0 can begin nothing and ED
    // cannot be followed by A0, so there the bytes are replaced one by one. The first literal is
    // split because b would be read as another hex digit.
    const std::pair<std::string, std::string> cases[] = {
        {"a\xFF" "b", "a" + replacement + "b"},
        {"cut \xE2\x82", "cut " + replacement},              // one maximal subpart, one character
        {"overlong \xC0\xAF!", "overlong " + replacement + replacement + "!"},
        {"surrogate \xED\xA0\x80.", "surrogate " + replacement + replacement + replacement + "."},
        {"fine \xE2\x82\xAC", "fine \xE2\x82\xAC"},
    };
    for (const auto& [clear, expected] : cases) EXPECT_EQ(Decrypt(Encrypt(clear)), expected) << clear;
}

TEST(TheEncryptionManager, MatchesTheOpenSslCommandLine) {
    TestHost host;
    const std::string file = host.dataDir() + "/clear.txt";
    const std::string text = "Gr\xC3\xBC\xC3\x9F" "e, an XML record would go here.";
    ASSERT_TRUE(engine::WriteFileAtomically(file, text));
    const std::string fromCommandLine = RunCommand("openssl enc -aes-128-ecb -K " + KeyHex(kKey) + " -a -A -in '" + file + "'");
    EXPECT_EQ(fromCommandLine, Encrypt(text));
}

TEST(TheEncryptionManager, TheKeySettingMustHoldSixteenBytes) {
    std::string error;
    EXPECT_TRUE(TheEncryptionManager::CheckKeySetting(&error)) << error;
    EXPECT_EQ(TheEncryptionManager::KEY_FOR_ENCRYPTION(), "copperlanterns7391");

    engine::Config::Override(StoredNames::kSaveFileKey, "short key");
    EXPECT_FALSE(TheEncryptionManager::CheckKeySetting(&error));
    EXPECT_NE(error.find("\"saveFileKey\""), std::string::npos) << error;
    // Called without a key, the manager falls back on the setting, so the short value makes it
    // fail.
    EXPECT_FALSE(TheEncryptionManager::EncryptData("text").has_value());
    engine::Config::Clear();
}
