#pragma once
// Texts of the catalog shown in windows. Labels, names and comments are bytes as the catalog file
// holds them: UTF-8 when they were catalogued on Linux, the Windows character set when the file
// comes from the old program. Valid UTF-8 is shown as such, anything else byte for byte as
// Latin-1, so that no text ever turns into replacement marks.

#include <QString>

#include <string>

namespace shelfmap {

QString DisplayText(const std::string& bytes);

} // namespace shelfmap
