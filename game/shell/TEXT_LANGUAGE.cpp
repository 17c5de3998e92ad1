/*
 * Picks the translation table from locale variables, with the environment and the table loader
 * passed in as functions. LANGUAGE is tried entry by entry first, then only the first set one of
 * LC_ALL, LC_MESSAGES and LANG. Each entry is parsed strictly: English and the C locale end the
 * search with no table, and otherwise the territory table is tried before the bare language. When
 * nothing matches, the game stays English and the reason lists every variable that was looked at.
 */
#include "game/shell/TEXT_LANGUAGE.h"

#include <vector>

namespace {
// True when the length lies within least and most and every character passes fits.
bool allOf(const std::string& text, size_t least, size_t most, bool (*fits)(char)) {
    if (text.size() < least || text.size() > most) return false;
    for (char c : text)
        if (!fits(c)) return false;
    return true;
}
bool lower(char c) { return c >= 'a' && c <= 'z'; }
bool upper(char c) { return c >= 'A' && c <= 'Z'; }
bool digit(char c) { return c >= '0' && c <= '9'; }

// "C", "POSIX" and "C.UTF-8" are the untranslated locale.
bool untranslated(const std::string& entry) {
    return entry == "C" || entry == "POSIX" || entry.rfind("C.", 0) == 0;
}

// "pt_BR.UTF-8@euro" -> pt and BR. Only names of this form are taken: a value is
// joined into a file name, so nothing else (no "/", no "..") may reach it.
bool parseLocale(const std::string& entry, std::string& language, std::string& territory) {
    // Cuts at the first '.' or '@': "pt_BR.UTF-8@euro" gives language "pt" and territory "BR",
    // "es_419" gives a three-digit territory, and "../x" gives an empty language and is refused.
    const std::string name = entry.substr(0, entry.find_first_of(".@"));
    const size_t bar = name.find('_');
    language = name.substr(0, bar);
    territory = bar == std::string::npos ? "" : name.substr(bar + 1);
    const bool territoryFits = territory.empty() || allOf(territory, 2, 2, upper) || allOf(territory, 3, 3, digit);
    return allOf(language, 2, 3, lower) && territoryFits;
}

// Decides on one locale entry: true when it names English or a table that loads.
bool decide(const std::string& entry, const std::string& reason,
            const std::function<bool(const std::string&)>& tableLoads, TEXT_TABLE_CHOICE& choice) {
    if (untranslated(entry)) {
        choice = {"", reason};
        return true;
    }
    std::string language, territory;
    if (!parseLocale(entry, language, territory)) return false;
    if (language == "en") {
        choice = {"", reason};
        return true;
    }
    // Tries "de_AT" before "de"; with no territory only the bare language is tried.
    for (const std::string& candidate : {territory.empty() ? std::string() : language + "_" + territory, language}) {
        if (!candidate.empty() && tableLoads(candidate)) {
            choice = {candidate, reason};
            return true;
        }
    }
    return false;
}
}  // namespace

TEXT_TABLE_CHOICE chooseTextTable(const std::function<std::string(const char*)>& variable,
                                  const std::function<bool(const std::string&)>& tableLoads) {
    TEXT_TABLE_CHOICE choice;
    std::vector<std::string> looked;

    const std::string preferences = variable("LANGUAGE");
    if (!preferences.empty()) {
        const std::string reason = "LANGUAGE is " + preferences;
        looked.push_back(reason);
        size_t start = 0;
        // Using <= lets the piece after the last colon be read; "de::fr" yields "de", an empty
        // entry that is skipped, then "fr".
        while (start <= preferences.size()) {
            size_t colon = preferences.find(':', start);
            if (colon == std::string::npos) colon = preferences.size();
            const std::string entry = preferences.substr(start, colon - start);
            if (!entry.empty() && decide(entry, reason, tableLoads, choice)) return choice;
            start = colon + 1;
        }
    }
    // The first of these that is set is the locale of messages.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = variable(name);
        if (value.empty()) continue;
        const std::string reason = std::string(name) + " is " + value;
        looked.push_back(reason);
        if (decide(value, reason, tableLoads, choice)) return choice;
        // Only the first non-empty variable is decided; when it names no usable table the later
        // ones are not consulted.
        break;
    }

    // For example, LANG "xx_YY" with no table leaves an empty language, meaning English, and the
    // reason "no table for LANG is xx_YY".
    if (looked.empty()) {
        choice.reason = "no locale variable is set";
    } else {
        choice.reason = "no table for ";
        for (size_t i = 0; i < looked.size(); ++i) choice.reason += (i ? ", " : "") + looked[i];
    }
    return choice;
}
