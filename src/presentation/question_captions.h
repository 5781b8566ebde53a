#pragma once

// The replay question's answers as both editions caption them: "&" marks
// the access key, shown underlined. Oui is the default.
inline constexpr char yesCaption[] = "&Oui";
inline constexpr char noCaption[] = "&Non";
