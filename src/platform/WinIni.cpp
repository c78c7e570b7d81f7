/*
 * Takes a setting from WIN.INI when the key is there and otherwise from a callback, which runs
 * only in that case. The date order follows this path with LocaleDateOrder as its callback, which
 * passes the locale's date format on to DateOrderOfFormat. Nothing is remembered here between
 * calls.
 */
#include "platform/WinIni.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramDirectory.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace shelfmap {

std::string GetWinIniString(const std::string& section, const std::string& key,
                            const std::function<std::string()>& desktopValue, size_t maxChars) {
    const auto file = WinIniPath();
    // Presence is tested apart from the value, so that an empty text in the file still wins over
    // the desktop's answer.
    if (HasPrivateProfileKey(section, key, file))
        return GetPrivateProfileString(section, key, "", file, maxChars);
    std::string value = desktopValue();
    if (value.size() > maxChars) value.resize(maxChars);
    return value;
}

int GetWinIniInt(const std::string& section, const std::string& key,
                 const std::function<int()>& desktopValue) {
    const auto file = WinIniPath();
    if (HasPrivateProfileKey(section, key, file)) return GetPrivateProfileInt(section, key, 0, file);
    return desktopValue();
}

int GetWinIniDateOrder() {
    return GetWinIniInt("intl", "iDate", LocaleDateOrder);
}

// The first conversion naming a day, month or year decides: "%a %-d.%m." passes over %a, skips the
// "-" and gives 1 at "d".
int DateOrderOfFormat(const std::string& format) {
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        // Stepping past the "%" also consumes the second one of "%%", so the "d" of "%%d" is plain
        // text.
        ++i;
        // Flags, field width and the E and O modifiers come between % and the conversion.
        while (i < format.size() &&
               std::string_view("-_0^#123456789EO").find(format[i]) != std::string_view::npos)
            ++i;
        if (i >= format.size()) break;
        switch (format[i]) {
        case 'd':
        case 'e':
            return 1;
        case 'y':
        case 'Y':
        case 'C':
        case 'g':
        case 'G':
        case 'F':
            return 2;
        case 'm':
        case 'b':
        case 'B':
        case 'h':
        case 'D':
            return 0;
        default:
            break; // %%, %a and the like name no part of the date order
        }
    }
    return 0;
}

int LocaleDateOrder() {
    locale_t locale = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) {
        // An environment naming a locale that is not installed: glibc's C locale order.
        return 0;
    }
    // The format string belongs to the locale object, so it is read before freelocale.
    int order = DateOrderOfFormat(nl_langinfo_l(D_FMT, locale));
    freelocale(locale);
    return order;
}

} // namespace shelfmap
