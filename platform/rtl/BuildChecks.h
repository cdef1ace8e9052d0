#pragma once
// What the build checks as the program runs, for code that must step aside for it: a block
// kept for reuse would hide a use after it is freed from AddressSanitizer, and memory left
// to the end of the process on purpose would read as a leak to the leak checker.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool AddressesChecked = true;
inline constexpr bool LeaksChecked = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool AddressesChecked = true;
inline constexpr bool LeaksChecked = true;
#else
inline constexpr bool AddressesChecked = false;
#if __has_feature(leak_sanitizer)
inline constexpr bool LeaksChecked = true;
#else
inline constexpr bool LeaksChecked = false;
#endif
#endif
#else
inline constexpr bool AddressesChecked = false;
inline constexpr bool LeaksChecked = false;
#endif
