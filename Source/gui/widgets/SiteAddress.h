#pragma once

// The maker's web site: opened from the logo; the on-line manual lives at its "/manual".
inline constexpr const char* kSiteAddress = "https://drovane.com";
