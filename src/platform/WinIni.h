#pragma once
// WIN.INI: a real file in the program directory, read with the profile-file code. Where the file
// lacks a key, the value comes from the Linux desktop instead, so that the program follows the
// user's desktop until the user writes the key into WIN.INI. Every WIN.INI value goes through
// GetWinIniString or GetWinIniInt with the desktop's answer as a function, which is asked only
// when the key is missing.

#include <functional>
#include <string>

namespace shelfmap {

std::string GetWinIniString(const std::string& section, const std::string& key,
                            const std::function<std::string()>& desktopValue, size_t maxChars = 255);
int GetWinIniInt(const std::string& section, const std::string& key,
                 const std::function<int()>& desktopValue);

// [intl] iDate as WIN.INI gives it (not range-checked): 0 month-day-year, 1 day-month-year,
// 2 year-month-day. Without the key: the order of the locale's date format.
int GetWinIniDateOrder();

// The date order of a strftime date format such as nl_langinfo(D_FMT) gives: day first 1, year
// first 2, anything else (month first, or no date fields) 0.
int DateOrderOfFormat(const std::string& format);

// The date order of the user's locale (LC_ALL, LC_TIME, LANG of the environment), whatever
// locale the program itself has set.
int LocaleDateOrder();

} // namespace shelfmap
