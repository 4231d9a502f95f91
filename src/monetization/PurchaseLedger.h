#pragma once
#include <string>
#include <string_view>

/// The store transactions whose coins have been credited, kept in the stored settings (never in the
/// save file, whose format stays as it is) so that a notification the store repeats, now or after a
/// restart, credits nothing. A progress reset keeps them: a reset must not let an old purchase pay
/// out again.
class PurchaseLedger {
public:
    static bool Contains(std::string_view transactionId);
    /// Adds the id and writes the settings at once. False (logged) if the settings could not be written.
    static bool Record(std::string_view transactionId);
};
