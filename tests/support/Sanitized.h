#pragma once

// Whether this build runs under AddressSanitizer (and so do the server binaries it starts): it keeps
// freed memory aside and runs several times slower, so memory and speed figures mean less there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool IS_SANITIZED = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool IS_SANITIZED = true;
#else
inline constexpr bool IS_SANITIZED = false;
#endif
#else
inline constexpr bool IS_SANITIZED = false;
#endif
