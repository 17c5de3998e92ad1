#pragma once
// Which translation of the text table the player gets, from the locale variables
// as the desktop sets them: LANGUAGE (a colon list of preferences) first, then the
// first of LC_ALL, LC_MESSAGES and LANG that is set. "de_DE.UTF-8" asks for
// texts_de_DE.xml, then texts_de.xml; English, C, POSIX, an unknown language or a
// missing table leave the English table alone.
#include <functional>
#include <string>

struct TEXT_TABLE_CHOICE {
    // "" for English; otherwise the table is "texts/texts_" + language + ".xml".
    std::string language;
    // Why, in a few words for the log: the variable and its value.
    std::string reason;
};

// variable(name) gives the value of one locale variable ("" when unset);
// tableLoads(language) loads "texts/texts_<language>.xml" and says whether it could.
// Tables are tried in the order above, and the first that loads is chosen.
TEXT_TABLE_CHOICE chooseTextTable(const std::function<std::string(const char*)>& variable,
                                  const std::function<bool(const std::string&)>& tableLoads);
